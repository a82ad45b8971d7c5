// The host's undo manager: sequences of changes, undo and redo checked against the
// states each step left, ownership of removed and added elements, the step limit, the
// clean mark and the image-store file.
#include "undo/kvhostundomanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "docobject/kvdocedit.h"
#include "docobject/kvdocnumber.h"
#include "undo/recording.h"
#include "undo_fixtures.h"

namespace kelvra {
namespace {

using test::SampleSheet;
using test::State;

// Drags an element by a handle over three mouse steps, recording before each step as
// the document view does.
void Drag(SampleSheet& s, KvDocElement* e, std::uint8_t handle, int dx, int dy) {
  const int x = handle == TrackHandle::Move ? e->Left : e->Right;
  const int y = handle == TrackHandle::Move ? e->Top : e->Bottom;
  e->Handle = handle;
  e->BeginTrack({}, x, y);
  for (int k = 1; k <= 3; ++k) {
    RecordState(&s.sheet, e);
    e->MoveHandle(x + dx * k / 3, y + dy * k / 3);
  }
  e->EndTrack();
  e->Handle = TrackHandle::None;
}

// Takes elements off the sheet as the view's removal does: the sheet's state first, then
// each element's removal before it leaves the list.
void Remove(SampleSheet& s, std::initializer_list<KvDocElement*> elements) {
  RecordState(&s.sheet, &s.sheet);
  for (KvDocElement* e : elements) {
    RecordRemoval(&s.sheet, e);
    s.sheet.Elements.Remove(e);
  }
}

// A model of the history: the state after every done step, and the elements each step
// added (gone once the step is dropped undone).
struct Model {
  std::vector<State> states;
  std::vector<std::vector<KvDocElement*>> added;
  std::size_t position = 0;
  long clean = 0;  // the position marked clean, or -1 once it is dropped
};

struct History {
  SampleSheet s;
  KvHostUndoManager manager;
  Model model;
  int addedCount = 0;
  int pictures = 10;

  History() {
    s.sheet.Undo = &manager;
    model.states.push_back(s.Snapshot());
    model.added.emplace_back();
  }

  // One user action, as a short word.
  void Do(const std::string& action) {
    if (action == "U" || action == "R") {
      const bool undo = action == "U";
      const bool possible = undo ? model.position > 0 : model.position + 1 < model.states.size();
      EXPECT_EQ(undo ? manager.Undo() : manager.Redo(), possible ? UndoResult::Done : UndoResult::NothingToDo);
      if (possible) model.position += undo ? -1 : 1;
    } else if (action == "C") {
      manager.MarkClean();
      model.clean = static_cast<long>(model.position);
    } else {
      std::vector<KvDocElement*> added;
      manager.BeginStep();
      Change(action, added);
      manager.EndStep();
      for (std::size_t i = model.position + 1; i < model.states.size(); ++i) {
        for (KvDocElement* e : model.added[i]) s.names.Forget(e);  // freed with the redo tail
      }
      if (model.clean > static_cast<long>(model.position)) model.clean = -1;
      model.states.resize(model.position + 1);
      model.added.resize(model.position + 1);
      model.states.push_back(s.Snapshot());
      model.added.push_back(added);
      ++model.position;
    }
    // Elements added after a state was taken are left out of the comparison with it; the
    // sheet's list shows whether they are on the sheet.
    State now = s.Snapshot();
    const State& then = model.states[model.position];
    std::erase_if(now, [&](const auto& field) { return !then.contains(field.first); });
    EXPECT_EQ(test::Differences(now, then), "");
    EXPECT_EQ(manager.UndoCount(), static_cast<int>(model.position));
    EXPECT_EQ(manager.RedoCount(), static_cast<int>(model.states.size() - 1 - model.position));
    EXPECT_EQ(manager.Modified(), model.clean != static_cast<long>(model.position));
  }

  void Change(const std::string& action, std::vector<KvDocElement*>& added) {
    if (action == "move") {
      Drag(s, s.line, TrackHandle::Move, 17, -4);
    } else if (action == "resize") {
      Drag(s, s.box, TrackHandle::BottomRight, -50, 9);  // across the left edge: flips
    } else if (action == "remove2") {
      Remove(s, {s.label, s.chip});
    } else if (action == "removeChart") {
      Remove(s, {s.chart});
    } else if (action == "cell") {
      // The chart's highlighted cell moves from none to the first, then to the second.
      RecordState(&s.sheet, s.cellChip);
      RecordState(&s.sheet, s.cellLabel);
      s.cellChip->Highlight = !s.cellChip->Highlight;
      s.cellLabel->Highlight = !s.cellChip->Highlight;
    } else if (action == "picture" || action == "movePicture") {
      // A picture edit, alone or after a drag of the field in the same step.
      if (action == "movePicture") Drag(s, s.image, TrackHandle::Move, 4, 4);
      manager.RecordPictureChange(&s.sheet, s.image);
      s.image->Image = test::Picture(5, 4, static_cast<std::uint8_t>(++pictures));
      s.image->ImageChanged = true;
    } else if (action == "pictures") {
      // The sheaf image and the text image get new pictures in one step.
      manager.RecordPictureChange(&s.sheet, s.sheafImage);
      manager.RecordPictureChange(&s.sheet, s.textImage);
      s.sheafImage->Image = test::Picture(3, 3, static_cast<std::uint8_t>(++pictures));
      s.textImage->Image.reset();
    } else if (action == "sign") {
      RecordState(&s.sheet, s.signature);
      s.signature->Image = test::Picture(3, 2, static_cast<std::uint8_t>(++pictures));
    } else if (action == "value") {
      RecordState(&s.sheet, s.number);
      RecordState(&s.sheet, s.date);
      s.number->SetValue(s.number->GetValue() + "1");
      s.date->SetValue("31.12.2026");
    } else if (action == "inner") {
      // The input's inner number gets a new value, and then the input a new inner field.
      RecordState(&s.sheet, s.input);
      if (auto* number = dynamic_cast<KvDocNumber*>(s.input->Inner())) {
        number->SetValue(number->GetValue() + "0");
      } else {
        s.input->SetInner(std::make_unique<KvDocNumber>(s.input, 5, vcl::TRect(0, 8, 140, 20), 0, false, ""));
      }
    } else if (action == "innerEdit") {
      RecordState(&s.sheet, s.input);
      s.input->SetInner(std::make_unique<KvDocEdit>(s.input, 4, "", 0, 8, 140, 20));
    } else if (action == "text") {
      RecordState(&s.sheet, s.sheafLabel);
      s.sheafLabel->ModeTexts[1] = s.sheafLabel->ModeTexts[1] + "!";
      s.sheafLabel->SetFont(nullptr);
    } else if (action == "add") {
      auto* label = new KvDocLabel(&s.sheet, 200, 200 + 10 * addedCount, 260, 208 + 10 * addedCount);
      label->Text = "new";
      manager.RecordAddition(&s.sheet, label);
      s.sheet.Elements.Add(label);
      s.names.Add(label, "added" + std::to_string(addedCount++));
      added.push_back(label);
    } else {
      FAIL() << "no action " << action;
    }
  }
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A sheet recording into a manager, destroyed before the sheet.
class UndoManagerTest : public ::testing::Test {
 protected:
  UndoManagerTest() { s.sheet.Undo = &manager; }
  // One step of changes.
  template <typename Change>
  void Step(Change change) {
    manager.BeginStep();
    change();
    manager.EndStep();
  }

  SampleSheet s;
  KvHostUndoManager manager;
};

TEST(UndoManager, SequencesOfChangesUndoAndRedo) {
  const char* sequences[] = {
      "move resize remove2 cell U U R U U U U R R R R R",
      "move U move U R",                  // a new step after undo drops the redo tail
      "remove2 U R U move R U R",         // the removed elements come and go
      "cell cell U U R R",
      "add U R add U move add remove2 U U U U R R R",
      "text U R C move U C R U C remove2 U R",  // with the clean mark
      "removeChart cell U U R R",
      "C move C U R U resize R",
      "picture move picture U U U R R R",
      "movePicture picture U R U U R",
      "sign remove2 picture U U U R R R",
      "value move value U U R U R R",
      "pictures move pictures U U U R R U R",
      "inner innerEdit inner U U U R R R U",
  };
  for (const char* sequence : sequences) {
    SCOPED_TRACE(sequence);
    History run;
    for (const std::string& action : Words(sequence)) {
      SCOPED_TRACE(action);
      run.Do(action);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST_F(UndoManagerTest, EmptyStepsLeaveNoTraceAndKeepTheRedoTail) {
  Step([&] { Drag(s, s.line, TrackHandle::Move, 5, 5); });
  manager.Undo();
  manager.BeginStep();
  EXPECT_TRUE(manager.StepOpen());
  manager.EndStep();
  EXPECT_EQ(manager.UndoCount(), 0);
  EXPECT_EQ(manager.RedoCount(), 1);
  EXPECT_FALSE(manager.Modified());
  EXPECT_EQ(manager.Undo(), UndoResult::NothingToDo);
  EXPECT_EQ(manager.Redo(), UndoResult::Done);
}

// Beyond the limit the oldest step goes, freeing what its records took away for good;
// the clean mark survives at the position the dropped step led to.
TEST(UndoManager, StepLimitDropsTheOldest) {
  SampleSheet s;
  KvHostUndoManager manager(2);
  s.sheet.Undo = &manager;
  const State start = s.Snapshot();
  auto step = [&](auto change) {
    manager.BeginStep();
    change();
    manager.EndStep();
  };
  step([&] { Remove(s, {s.box}); });
  s.names.Forget(s.box);  // freed when its step is dropped below
  const State afterFirst = s.Snapshot();
  manager.MarkClean();
  step([&] { Drag(s, s.line, TrackHandle::Move, 3, 0); });
  step([&] { Drag(s, s.line, TrackHandle::Move, 3, 0); });
  EXPECT_EQ(manager.UndoCount(), 2);
  EXPECT_TRUE(manager.Modified());
  manager.Undo();
  manager.Undo();
  EXPECT_EQ(manager.Undo(), UndoResult::NothingToDo);
  EXPECT_EQ(test::Differences(s.Snapshot(), afterFirst), "");
  EXPECT_NE(s.Snapshot(), start);
  EXPECT_FALSE(manager.Modified());
  EXPECT_EQ(KvHostUndoManager(0).StepLimit(), 1);
}

// An element taken off the sheet and put back in the same step stays the sheet's: the
// removal record does not own it (the sanitizers catch a second free).
TEST(UndoManager, RemovedAndPutBackInOneStepIsFreedOnce) {
  SampleSheet s;
  {
    KvHostUndoManager manager;
    s.sheet.Undo = &manager;
    manager.BeginStep();
    Remove(s, {s.box, s.line});
    s.sheet.Elements.Add(s.box);
    manager.EndStep();
    manager.Undo();
    manager.Redo();
  }
  EXPECT_GE(s.sheet.Elements.IndexOf(s.box), 0);
  EXPECT_LT(s.sheet.Elements.IndexOf(s.line), 0);  // freed with the manager
}

// The removal record owns a removed element while its step is done; the sheet owns it
// again once the step is undone, and an undone addition's record owns the added element.
TEST_F(UndoManagerTest, OwnershipFollowsTheElement) {
  manager.BeginStep();
  Remove(s, {s.box});
  KvDocUndoStep* step = manager.CurrentStep;
  manager.EndStep();
  auto removal = [&] { return StepRecord(*step, 1); };
  ASSERT_EQ(step->Records.Count(), 2);
  EXPECT_TRUE(removal()->Removed && removal()->OwnsRemoved);
  EXPECT_FALSE(StepRecord(*step, 0)->OwnsElement());
  manager.Undo();
  EXPECT_TRUE(removal()->Removed);
  EXPECT_FALSE(removal()->OwnsRemoved);
  manager.Redo();
  EXPECT_TRUE(removal()->OwnsRemoved);

  auto* label = new KvDocLabel(&s.sheet, 0, 0, 5, 5);
  manager.BeginStep();
  manager.RecordAddition(&s.sheet, label);
  s.sheet.Elements.Add(label);
  step = manager.CurrentStep;
  manager.EndStep();
  ASSERT_EQ(step->Records.Count(), 2);
  EXPECT_TRUE(StepRecord(*step, 1)->Added);
  EXPECT_FALSE(StepRecord(*step, 1)->OwnsAdded);
  manager.Undo();
  EXPECT_LT(s.sheet.Elements.IndexOf(label), 0);
  EXPECT_TRUE(StepRecord(*step, 1)->OwnsAdded);
  // Dropping the redo tail frees the label; the box's removal stays.
  manager.BeginStep();
  Drag(s, s.line, TrackHandle::Move, 2, 2);
  manager.EndStep();
  EXPECT_EQ(manager.RedoCount(), 0);
}

// A step whose picture cannot be had back is refused whole: nothing changes, and the step
// can still be undone once the picture is there again.
TEST(UndoManager, MissingOrDamagedStoreRefusesTheUndo) {
  for (const char* damage : {"missing", "cut short"}) {
    SCOPED_TRACE(damage);
    SampleSheet s;
    KvHostUndoManager manager;
    s.sheet.Undo = &manager;
    manager.BeginStep();
    Drag(s, s.line, TrackHandle::Move, 7, 7);
    manager.RecordPictureChange(&s.sheet, s.image);
    s.image->Image = test::Picture(2, 2, 3);
    manager.EndStep();
    const State edited = s.Snapshot(true);
    const std::filesystem::path store(manager.StorePath.str());
    if (std::string(damage) == "missing") {
      std::filesystem::remove(store);
    } else {
      std::filesystem::resize_file(store, std::filesystem::file_size(store) - 1);
    }
    EXPECT_EQ(manager.Undo(), UndoResult::PictureUnavailable);
    EXPECT_EQ(test::Differences(s.Snapshot(true), edited), "");
    EXPECT_EQ(manager.UndoCount(), 1);
    EXPECT_EQ(manager.RedoCount(), 0);
  }
}

// A host's own record that cannot put everything back: the undo still happens (the state
// stays consistent) and says so.
TEST_F(UndoManagerTest, PartlyRestoredStepIsStillUndone) {
  struct Failing : KvDocElementUndoData {
    explicit Failing(KvDocElement& e) : KvDocElementUndoData(e) {}
    bool Restore() override { return KvDocElementUndoData::Restore() && false; }
  };
  manager.BeginStep();
  RecordState(&s.sheet, s.line);
  manager.CurrentStep->Records.Add(new Failing(*s.box));
  s.line->Left = s.box->Left = 0;
  manager.EndStep();
  EXPECT_EQ(manager.Undo(), UndoResult::PartlyRestored);
  EXPECT_EQ(manager.UndoCount(), 0);
  EXPECT_EQ(s.line->Left, 10);
  EXPECT_EQ(s.box->Left, 20);
  EXPECT_EQ(manager.Redo(), UndoResult::Done);
  EXPECT_EQ(s.line->Left, 0);
}

// When a step's pictures take the image store past 2^31 and back to its beginning, the
// pictures of the other steps would be written over next: those steps go, the new one
// stays good.
TEST_F(UndoManagerTest, PicturesWrappingDropTheOtherSteps) {
  Step([&] { Drag(s, s.line, TrackHandle::Move, 5, 0); });
  Step([&] {
    manager.RecordPictureChange(&s.sheet, s.image);
    s.image->Image = test::Picture(2, 2, 1);
  });
  manager.Undo();  // parks the new picture for the way back
  manager.Redo();
  EXPECT_EQ(manager.UndoCount(), 2);

  manager.StoreOffset = (1u << 31) - 10;  // the next picture wraps
  const State before = s.Snapshot();
  Step([&] {
    manager.RecordPictureChange(&s.sheet, s.image);
    s.image->Image = test::Picture(3, 3, 2);
  });
  EXPECT_LT(manager.StoreOffset, 1000u);
  EXPECT_EQ(manager.UndoCount(), 1);
  EXPECT_EQ(manager.Undo(), UndoResult::Done);
  EXPECT_EQ(test::Differences(s.Snapshot(), before), "");
  EXPECT_EQ(manager.Undo(), UndoResult::NothingToDo);
  EXPECT_EQ(manager.Redo(), UndoResult::Done);
  EXPECT_TRUE(manager.Modified());
}

TEST(UndoManager, StoreFileLivesWithTheManager) {
  std::filesystem::path path;
  {
    KvHostUndoManager manager;
    ASSERT_TRUE(manager.HasStore());
    path = std::filesystem::path(manager.StorePath.str());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    // (Joined with a name first: on Windows the temporary folder's name ends in a separator.)
    EXPECT_EQ(path.parent_path(), (std::filesystem::temp_directory_path() / "store").parent_path());
    KvHostUndoManager other;
    EXPECT_NE(other.StorePath, manager.StorePath);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kelvra

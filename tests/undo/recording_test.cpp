// Recording: when a record is made and kept, one per element and step.
#include "undo/recording.h"

#include <gtest/gtest.h>

#include "undo_fixtures.h"

namespace kelvra {
namespace {

using test::SampleSheet;

// A sheet whose recorder has a step open; the test frees the records.
struct Recording : ::testing::Test {
  Recording() {
    recorder.CurrentStep = &step;
    s.sheet.Undo = &recorder;
  }
  ~Recording() override {
    for (int i = 0; i < step.Records.Count(); ++i) Discard(StepRecord(step, i));
  }
  int Count() const { return step.Records.Count(); }
  KvDocObjectUndoData* At(int i) const { return StepRecord(step, i); }

  SampleSheet s;
  KvDocUndoStep step;
  KvDocUndoRecorder recorder;
};

TEST_F(Recording, FirstStateOfAnElementInAStepIsTheOneKept) {
  EXPECT_TRUE(RecordState(&s.sheet, s.box));
  s.box->Left = 33;
  EXPECT_TRUE(RecordState(&s.sheet, s.box));
  EXPECT_TRUE(RecordState(&s.sheet, s.line));
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(At(0)->Element, s.box);
  EXPECT_EQ(At(0)->Rect.left, 20);
  EXPECT_EQ(At(1)->Element, s.line);
  EXPECT_FALSE(At(0)->Removed);
}

TEST_F(Recording, ARemovalStandsBesideAStateRecordButNotBesideAnotherRemoval) {
  EXPECT_TRUE(RecordState(&s.sheet, s.box));
  EXPECT_TRUE(RecordRemoval(&s.sheet, s.box));
  EXPECT_TRUE(RecordRemoval(&s.sheet, s.box));
  EXPECT_TRUE(RecordState(&s.sheet, s.box));  // any record of the element counts for a state
  ASSERT_EQ(Count(), 2);
  EXPECT_FALSE(At(0)->Removed);
  EXPECT_TRUE(At(1)->Removed);
  for (int i = 0; i < Count(); ++i) {
    EXPECT_FALSE(At(i)->Added || At(i)->OwnsAdded || At(i)->OwnsRemoved);  // the manager's to set
  }
}

TEST_F(Recording, NothingIsRecordedWhenLockedForNoElementOrWithoutAnOpenStep) {
  s.sheet.UndoLocked = true;
  EXPECT_FALSE(RecordState(&s.sheet, s.box));
  EXPECT_FALSE(RecordRemoval(&s.sheet, s.box));
  s.sheet.UndoLocked = false;
  EXPECT_FALSE(RecordState(&s.sheet, nullptr));
  EXPECT_FALSE(RecordState(nullptr, s.box));
  recorder.CurrentStep = nullptr;
  EXPECT_FALSE(RecordState(&s.sheet, s.box));
  s.sheet.Undo = nullptr;
  EXPECT_FALSE(RecordRemoval(&s.sheet, s.box));
  EXPECT_EQ(Count(), 0);
}

// An element of a kind without a record class, and one whose class is not the one its
// kind code names: reported as recorded, nothing added.
TEST_F(Recording, KindsWithoutARecordClassAddNothing) {
  KvDocBox odd(&s.sheet, 0, 0, 5, 5);
  for (std::uint8_t kind : {0, 20, 22, 255, int(ElementKind::Label)}) {
    SCOPED_TRACE(int(kind));
    odd.Kind = kind;
    EXPECT_TRUE(RecordState(&s.sheet, &odd));
    EXPECT_TRUE(RecordRemoval(&s.sheet, &odd));
  }
  EXPECT_EQ(Count(), 0);
}

// A host's own record class, of a kind the library has no class for.
class HostRecord : public KvDocElementUndoData {
 public:
  HostRecord(KvDocElement& element, bool& destroyed) : KvDocElementUndoData(element), destroyed_(destroyed) {}
  ~HostRecord() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

// Discarding goes through the record's own destructor whatever its kind, and frees the
// element it owns exactly once (the sanitizers see a leak or a second free), except a
// chart or a sheet.
TEST(Discard, FreesWhatTheRecordOwnsWhateverItsKind) {
  bool destroyed = false;
  auto* odd = new KvDocBox(nullptr, 0, 0, 4, 4);
  odd->Kind = 20;
  auto* record = new HostRecord(*odd, destroyed);
  record->Removed = record->OwnsRemoved = true;
  Discard(record);
  EXPECT_TRUE(destroyed);

  KvHostChart chart(nullptr, 0, 0, 10, 10);
  KvDocUndoRecorder recorder;
  std::unique_ptr<KvDocObjectUndoData> chartRecord = CaptureUndoData(chart, recorder);
  chartRecord->Added = chartRecord->OwnsAdded = true;
  Discard(chartRecord.release());  // the chart on the stack is left alone
  EXPECT_EQ(chart.Kind, ElementKind::Chart);
}

}  // namespace
}  // namespace kelvra

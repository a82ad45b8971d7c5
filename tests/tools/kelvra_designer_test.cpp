// The designer host: sheets read from text through the element classes' property tables
// (and the errors that name the line), the shipped form and sample sheet with the
// pickers wired to the colour chip, and the headless showcase run as a user runs it.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../imagefile/imagefile_fixtures.h"
#include "docobject/kvdocobject.h"
#include "host.h"
#include "host/kvhostarrow.h"
#include "host/kvhostchart.h"
#include "platform/win32/gdi.h"
#include "session.h"
#include "sheettext.h"
#include "support/sanitizer.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

std::string Designer(const char* name) { return std::string(KELVRA_DESIGNER_SOURCE_DIR) + "/" + name; }

// The cast is unchecked and relies on the list holding KvDocElement objects. Tests that need the
// concrete class apply dynamic_cast to the result.
KvDocElement* At(const KvDocSheet& sheet, int i) { return static_cast<KvDocElement*>(sheet.Elements.Items(i)); }

TEST(DesignerSheetText, ReadsElementsIntoTheSheetChartsAndInputs) {
  std::string error;
  auto sheet = designer::ReadSheetText(
      "object S: TSheet\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  object A: TNumberField\n"
      "    Width = 50\n"  // a size before the place: the place moves the whole rectangle
      "    Left = 10\n"
      "    Top = 20\n"
      "    Height = 24\n"
      "    Serial = 7\n"
      "    Value = '2.5'\n"
      "    BackColor = clYellow\n"
      "  end\n"
      "  object C: TChart\n"
      "    Left = 100\n"
      "    object C1: TFormulaField\n"
      "      Formula = 'N7*2'\n"
      "    end\n"
      "  end\n"
      "  object I: TInputField\n"
      "    Caption = 'q' + #233\n"
      "    object I1: TDateField\n"
      "    end\n"
      "  end\n"
      "  object P: TArrow\n"
      "    StartX = 5\n"
      "    EndX = 40\n"
      "    EndY = 30\n"
      "  end\n"
      "end\n",
      error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_EQ(sheet->Right, 300);
  EXPECT_EQ(sheet->Bottom, 200);
  ASSERT_EQ(sheet->Elements.Count(), 4);
  auto* a = dynamic_cast<KvDocNumber*>(At(*sheet, 0));
  ASSERT_NE(a, nullptr);
  // Width = 50 gives 0..50, and Left = 10 then shifts both edges to 10..60. Had Left moved only
  // the one edge, Right would have stayed 50. Top 20 plus Height 24 gives the bottom, 44.
  EXPECT_EQ(vcl::TRect(a->Left, a->Top, a->Right, a->Bottom), vcl::TRect(10, 20, 60, 44));
  EXPECT_EQ(a->Serial, 7);
  EXPECT_EQ(vcl::AnsiString(a->GetValue()).str(), "2.5");
  EXPECT_TRUE(a->Back.Used);
  EXPECT_EQ(a->Owner, sheet.get());

  auto* chart = dynamic_cast<KvHostChart*>(At(*sheet, 1));
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->Cells.Count(), 1);
  auto* cell = static_cast<KvDocFormula*>(chart->Cells.Items(0));
  // A cell is owned by its chart, not by the sheet, unlike the elements placed directly on the
  // sheet.
  EXPECT_EQ(cell->Owner, chart);
  EXPECT_EQ(vcl::AnsiString(cell->Formula).str(), "N7*2");

  auto* input = dynamic_cast<KvDocInput*>(At(*sheet, 2));
  ASSERT_NE(input, nullptr);
  // #233 is a character code joined to the quoted text: 233 is E9 in hexadecimal, the letter after
  // q.
  EXPECT_EQ(input->Caption, vcl::WideString(u"q\u00e9"));
  ASSERT_NE(input->Inner(), nullptr);
  EXPECT_EQ(input->Inner()->Kind, ElementKind::Date);

  auto* arrow = dynamic_cast<KvHostArrow*>(At(*sheet, 3));
  ASSERT_NE(arrow, nullptr);
  // The text sets no StartY, so the top edge is expected at 0.
  EXPECT_EQ(vcl::TRect(arrow->Left, arrow->Top, arrow->Right, arrow->Bottom), vcl::TRect(5, 0, 40, 30));
}

TEST(DesignerSheetText, ErrorsNameTheLine) {
  struct Case {
    const char* body;  // the lines after "object S: TSheet"
    const char* error;
  };
  const std::vector<Case> cases = {
      {"  object A: TNoSuch\n  end\n", "line 2: class TNoSuch not found"},
      {"  object A: TNumberField\n    Colour = 3\n  end\n", "line 3: "},
      {"  object A: TNumberField\n    Decimals = 99\n  end\n", "line 3: Decimals: must lie in 0..15"},
      {"  object A: TNumberField\n    Left = 'x'\n  end\n", "line 3: "},
      {"  Width = 0\n", "line 2: Width: must lie in 1..1048576"},
      {"  object A: TImageField\n    Picture = 'plaid'\n  end\n", "line 3: Picture: no picture named plaid"},
      {"  object A: TArrow\n    object B: TNumberField\n      Value = '1'\n    end\n  end\n",
       "line 4: Value: TNumberField B cannot be placed there"},
      {"  object A: TArrow\n    object B: TNumberField\n    end\n  end\n", "line 3: TNumberField B cannot be placed"},
      {"  object C: TChart\n    object D: TChart\n    end\n  end\n", "line 3: TChart D cannot be placed"},
      {"  object I: TInputField\n    object J: TNumberField\n    end\n    object K: TDateField\n    end\n  end\n",
       "line 5: TDateField K cannot be placed"},
      {"  object A: TNumberField\n", "missing 'end'"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The sheet's closing "end" is left off for the one case whose message starts with 'm',
    // "missing 'end'"; the other messages start with "line". A new case whose message starts with
    // 'm' would lose its "end" too.
    const std::string text = std::string("object S: TSheet\n") + c.body + (c.error[0] == 'm' ? "" : "end\n");
    EXPECT_FALSE(designer::ReadSheetText(text, error)) << c.body;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.body << " gave: " << error;
  }
}

TEST(DesignerHost, TheSampleHoldsEveryKindAndItsFormulasFollowTheValues) {
  designer::DesignerHost host;
  std::string error;
  ASSERT_TRUE(host.Load(Designer("designer-form.txt"), Designer("sample-sheet.txt"), error)) << error;
  // Kinds are gathered first and then looked up, so the order of the sample's elements and
  // repeated kinds do not matter. A kind is a byte and is printed through int, as it would
  // otherwise show as a character.
  std::vector<std::uint8_t> kinds;
  for (int i = 0; i < host.Sheet().Elements.Count(); ++i) kinds.push_back(At(host.Sheet(), i)->Kind);
  for (std::uint8_t kind : {ElementKind::Number, ElementKind::Formula, ElementKind::Date, ElementKind::Edit,
                            ElementKind::Label, ElementKind::Line, ElementKind::Box, ElementKind::ColorChip,
                            ElementKind::Image, ElementKind::Input, ElementKind::Chart, ElementKind::Arrow,
                            ElementKind::Signature, ElementKind::SheafImage, ElementKind::TextImage,
                            ElementKind::ComboBox, ElementKind::SheafLine, ElementKind::Memo, ElementKind::SheafLabel}) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << int(kind);
  }
  // Run mode paints the formulas' results into their values.
  host.SetDesign(false);
  // The results arrive with the paint, so the messages have to be processed before GetValue is
  // read below.
  host.Form().ProcessMessages();
  KvDocFormula* ends = nullptr;
  for (int i = 0; i < host.Sheet().Elements.Count(); ++i) {
    // The formula is found by its Serial, so elements may be added to the sample or moved. If two
    // formulas had serial 1, the later one would be taken.
    if (auto* f = dynamic_cast<KvDocFormula*>(At(host.Sheet(), i)); f && f->Serial == 1) ends = f;
  }
  ASSERT_NE(ends, nullptr);
  // This number comes from the values in sample-sheet.txt; a change to the inputs of that formula
  // there has to be matched here.
  EXPECT_EQ(vcl::AnsiString(ends->GetValue()).str(), "4200");
}

TEST(DesignerHost, ThePickersColourTheChip) {
  designer::DesignerHost host;
  std::string error;
  ASSERT_TRUE(host.Load(Designer("designer-form.txt"), Designer("sample-sheet.txt"), error)) << error;
  KvDocColorChip* chip = nullptr;
  for (int i = 0; i < host.Sheet().Elements.Count() && !chip; ++i) chip = dynamic_cast<KvDocColorChip*>(At(host.Sheet(), i));
  ASSERT_NE(chip, nullptr);
  auto* cmy = dynamic_cast<KvCMY*>(host.Form().FindComponent("CMY"));
  ASSERT_NE(cmy, nullptr);
  cmy->SetCyan(255);
  // Compared with the picker's own colour instead of a constant, so the check holds whatever the
  // magenta and yellow parts are.
  EXPECT_EQ(chip->ColorCell.Get(), cmy->Color());
  auto* grid = dynamic_cast<KvColorGrid*>(host.Form().FindComponent("Grid"));
  ASSERT_NE(grid, nullptr);
  // The first cell of the grid is red; a click on it through the form's input.
  host.Form().ProcessMessages();
  // The mouse is fed in the form's coordinates, so the grid's place is added; four pixels in from
  // its corner lies within the first cell.
  const int x = grid->Left() + 4, y = grid->Top() + 4;
  host.Form().FeedMouseDown(vcl::mbLeft, x, y);
  host.Form().FeedMouseUp(vcl::mbLeft, x, y);
  EXPECT_EQ(chip->ColorCell.Get(), vcl::clRed);
}

TEST(KelvraDesigner, ShowcaseWritesBothModesAndNamesTheBadLine) {
  test::ScratchDir dir;
  // Runs the tool through the shell and returns its exit status with what it wrote to standard
  // error. Paths are put in single quotes so that spaces in them survive the shell. The status is
  // -1 when the shell itself did not exit normally.
  auto run = [&dir](const std::string& args) {
    const std::string command = test::ToolPath("kelvra-designer") + " " + args + " 2>'" + dir.File("err.txt") + "'";
    const int status = std::system(command.c_str());
    const test::ByteVector e = test::ReadWholeFile(dir.File("err.txt"));
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(e.begin(), e.end()));
  };
  auto [exit, err] = run("--showcase '" + dir.Path().string() + "'");
  ASSERT_EQ(exit, 0) << err;
  for (const char* name : {"designer-design.png", "designer-run.png"}) {
    const test::ByteVector png = test::ReadWholeFile(dir.File(name));
    ASSERT_GT(png.size(), 24u) << name;
    // The second byte of the PNG signature is 'P'; the first is not a letter.
    EXPECT_EQ(png[1], 'P');
  }
  test::WriteWholeFile(dir.File("bad.txt"), test::ByteVector{'o', 'b', 'j', 'e', 'c', 't', ' ', 'S', ':', ' ', 'T',
                                                             'S', 'h', 'e', 'e', 't', '\n', ' ', 'W', 'i', 'd', 't',
                                                             'h', ' ', '=', ' ', '0', '\n', 'e', 'n', 'd', '\n'});
  // The structured bindings of the first run are assigned again through std::tie. A sheet that
  // cannot be read ends with 1, an unknown option with 2.
  std::tie(exit, err) = run("--showcase '" + dir.Path().string() + "' --sheet '" + dir.File("bad.txt") + "'");
  EXPECT_EQ(exit, 1);
  EXPECT_NE(err.find("bad.txt: line 2: Width: must lie in"), std::string::npos) << err;
  std::tie(exit, err) = run("--bogus");
  EXPECT_EQ(exit, 2);
}

// A scripted session: `events` mouse, keyboard and file events spread over the form,
// the same for the same seed, with a paint after each as the window's loop does.
void ScriptedSession(int events, const std::string& savePath) {
  designer::DesignerSession s;
  std::string error;
  ASSERT_TRUE(s.Open(Designer("designer-form.txt"), Designer("sample-sheet.txt"), error)) << error;
  std::uint32_t seed = 12345;
  // A linear congruential step that wraps modulo 2^32. The low eight bits are dropped because they
  // repeat with short periods: the lowest one simply alternates.
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  const int w = s.Form().Width(), h = s.Form().Height();
  for (int done = 0; done < events;) {
    // Declarators are initialised from left to right, so each round draws x, then y, then what.
    // Changing that order, or adding a draw, changes the whole script after it.
    const int x = next(w), y = next(h), what = next(100);
    // The thresholds are shares of 100: 55 moves, 15 clicks, 10 drags, 7 undo or redo, 5 typed
    // digits, and 2 each for mode, zoom, scroll and save with reopen.
    if (what < 55) {
      s.MouseMove(x, y, {});
      ++done;
    } else if (what < 70) {
      s.MouseMove(x, y, {});
      s.MouseDown(vcl::mbLeft, x, y, {});
      s.MouseUp(vcl::mbLeft, x, y, {});
      // Every event of a group counts, so the loop can pass its limit slightly: a drag begun at
      // 999 ends at 1004.
      done += 3;
    } else if (what < 80) {
      s.MouseDown(vcl::mbLeft, x, y, {});
      // Three moves of (8, 5) end at (x + 24, y + 15), where the button is then released.
      for (int step = 1; step <= 3; ++step) s.MouseMove(x + 8 * step, y + 5 * step, {});
      s.MouseUp(vcl::mbLeft, x + 24, y + 15, {});
      done += 5;
    } else if (what < 87) {
      // Of the values 80 to 86, four are even and undo, three are odd and redo, so undo runs
      // somewhat ahead.
      if (what % 2 == 0) {
        s.Undo();
      } else {
        s.Redo();
      }
      ++done;
    } else if (what < 92) {
      // Here what is 87 to 91, which gives the digits 7, 8, 9, 0 and 1.
      s.Type(static_cast<char>('0' + what % 10));
      ++done;
    } else if (what < 94) {
      s.ToggleDesign();
      ++done;
    } else if (what < 96) {
      s.Zoom(what % 2 == 0 ? 1 : -1);
      ++done;
    } else if (what < 98) {
      s.Scroll(8 * (next(5) - 2), 8 * (next(5) - 2));
      ++done;
    } else {
      ASSERT_TRUE(s.Save(savePath, error)) << error;
      ASSERT_TRUE(s.Reopen(savePath, error)) << error;
      done += 2;
    }
    s.Paint();
  }
}

// The iterator's own descriptor for the folder can be among the entries, so the result means
// something only when compared with another call's.
int OpenFiles() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) n += entry.exists() ? 1 : 0;
  return n;
}

constexpr bool kPlainHeap = !test::kUnderSanitizer;

TEST(DesignerSession, AThousandEventsLeaveNoGdiObjectsHeapOrFilesBehind) {
  test::ScratchDir dir;
  ScriptedSession(1000, dir.File("warm.kvsheet"));  // fills the caches that live on
  // An ASSERT inside ScriptedSession returns from that function alone, so the test has to stop
  // itself.
  if (HasFatalFailure()) return;
  // The baselines are taken after the first session has been destroyed. The second one replays the
  // same script from the same seed, so it should need no cache entry that the first did not fill.
  const int gdi = win32::GdiLiveObjectCount(), files = OpenFiles();
  const std::size_t heap = mallinfo2().uordblks;
  ScriptedSession(1000, dir.File("s.kvsheet"));
  if (HasFatalFailure()) return;
  EXPECT_EQ(win32::GdiLiveObjectCount(), gdi);
  EXPECT_EQ(OpenFiles(), files);
  // The heap in use is back where it was, give or take what the allocator keeps in its
  // own lists (the sanitizer tree counts leaks itself).
  if (kPlainHeap) {
    // Only growth fails, with 16 KiB of slack; a smaller heap passes.
    EXPECT_LE(mallinfo2().uordblks, heap + 16 * 1024);
  }
}

TEST(DesignerSession, SavingAndReopeningKeepsTheRecordsAndValues) {
  test::ScratchDir dir;
  designer::DesignerSession s;
  std::string error;
  ASSERT_TRUE(s.Open(Designer("designer-form.txt"), Designer("sample-sheet.txt"), error)) << error;
  s.ToggleDesign();
  s.Paint();
  std::vector<std::uint32_t> before;
  // The rows are copied, as later paints change the form's pixels. Width() pixels are taken from
  // each row, top to bottom.
  for (int y = 0; y < s.Form().Height(); ++y) before.insert(before.end(), s.Form().ScanLine(y), s.Form().ScanLine(y) + s.Form().Width());
  const int count = s.Host().Sheet().Elements.Count();
  ASSERT_TRUE(s.Save(dir.File("s.kvsheet"), error)) << error;
  ASSERT_TRUE(s.Reopen(dir.File("s.kvsheet"), error)) << error;
  // Asks for a full repaint, so that the second picture comes from the reopened sheet and not from
  // pixels left from before.
  s.Form().Invalidate();
  s.Paint();
  std::vector<std::uint32_t> after;
  for (int y = 0; y < s.Form().Height(); ++y) after.insert(after.end(), s.Form().ScanLine(y), s.Form().ScanLine(y) + s.Form().Width());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would try to print both pixel vectors on a
  // failure.
  EXPECT_TRUE(before == after) << "the reopened sheet paints otherwise";
  EXPECT_EQ(s.Host().Sheet().Elements.Count(), count);

  // A file cut short or of another kind is refused with the reason, the sheet kept.
  test::ByteVector bytes = test::ReadWholeFile(dir.File("s.kvsheet"));
  bytes.resize(bytes.size() / 2);
  test::WriteWholeFile(dir.File("short.kvsheet"), bytes);
  EXPECT_FALSE(s.Reopen(dir.File("short.kvsheet"), error));
  EXPECT_NE(error.find("short.kvsheet: "), std::string::npos) << error;
  EXPECT_FALSE(s.Reopen(Designer("sample-sheet.txt"), error));
  EXPECT_NE(error.find("not a designer sheet file"), std::string::npos) << error;
  EXPECT_EQ(s.Host().Sheet().Elements.Count(), count);
}

}  // namespace
}  // namespace kelvra

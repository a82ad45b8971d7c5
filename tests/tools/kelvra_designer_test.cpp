// The designer host: sheets read from text through the element classes' property tables
// (and the errors that name the line), the shipped form and sample sheet with the
// pickers wired to the colour chip, and the headless showcase run as a user runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../imagefile/imagefile_fixtures.h"
#include "docobject/kvdocobject.h"
#include "host.h"
#include "host/kvhostarrow.h"
#include "host/kvhostchart.h"
#include "sheettext.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

std::string Designer(const char* name) { return std::string(KELVRA_DESIGNER_SOURCE_DIR) + "/" + name; }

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
  EXPECT_EQ(vcl::TRect(a->Left, a->Top, a->Right, a->Bottom), vcl::TRect(10, 20, 60, 44));
  EXPECT_EQ(a->Serial, 7);
  EXPECT_EQ(vcl::AnsiString(a->GetValue()).str(), "2.5");
  EXPECT_TRUE(a->Back.Used);
  EXPECT_EQ(a->Owner, sheet.get());

  auto* chart = dynamic_cast<KvHostChart*>(At(*sheet, 1));
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->Cells.Count(), 1);
  auto* cell = static_cast<KvDocFormula*>(chart->Cells.Items(0));
  EXPECT_EQ(cell->Owner, chart);
  EXPECT_EQ(vcl::AnsiString(cell->Formula).str(), "N7*2");

  auto* input = dynamic_cast<KvDocInput*>(At(*sheet, 2));
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->Caption, vcl::WideString(u"q\u00e9"));
  ASSERT_NE(input->Inner(), nullptr);
  EXPECT_EQ(input->Inner()->Kind, ElementKind::Date);

  auto* arrow = dynamic_cast<KvHostArrow*>(At(*sheet, 3));
  ASSERT_NE(arrow, nullptr);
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
    const std::string text = std::string("object S: TSheet\n") + c.body + (c.error[0] == 'm' ? "" : "end\n");
    EXPECT_FALSE(designer::ReadSheetText(text, error)) << c.body;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.body << " gave: " << error;
  }
}

TEST(DesignerHost, TheSampleHoldsEveryKindAndItsFormulasFollowTheValues) {
  designer::DesignerHost host;
  std::string error;
  ASSERT_TRUE(host.Load(Designer("designer-form.txt"), Designer("sample-sheet.txt"), error)) << error;
  std::vector<std::uint8_t> kinds;
  for (int i = 0; i < host.Sheet().Elements.Count(); ++i) kinds.push_back(At(host.Sheet(), i)->Kind);
  for (std::uint8_t kind : {ElementKind::Number, ElementKind::Formula, ElementKind::Date, ElementKind::Edit,
                            ElementKind::Label, ElementKind::Line, ElementKind::Box, ElementKind::ColorChip,
                            ElementKind::Image, ElementKind::Input, ElementKind::Chart, ElementKind::Arrow}) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << int(kind);
  }
  // Run mode paints the formulas' results into their values.
  host.SetDesign(false);
  host.Form().ProcessMessages();
  KvDocFormula* ends = nullptr;
  for (int i = 0; i < host.Sheet().Elements.Count(); ++i) {
    if (auto* f = dynamic_cast<KvDocFormula*>(At(host.Sheet(), i)); f && f->Serial == 1) ends = f;
  }
  ASSERT_NE(ends, nullptr);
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
  EXPECT_EQ(chip->ColorCell.Get(), cmy->Color());
  auto* grid = dynamic_cast<KvColorGrid*>(host.Form().FindComponent("Grid"));
  ASSERT_NE(grid, nullptr);
  // The first cell of the grid is red; a click on it through the form's input.
  host.Form().ProcessMessages();
  const int x = grid->Left() + 4, y = grid->Top() + 4;
  host.Form().FeedMouseDown(vcl::mbLeft, x, y);
  host.Form().FeedMouseUp(vcl::mbLeft, x, y);
  EXPECT_EQ(chip->ColorCell.Get(), vcl::clRed);
}

TEST(KelvraDesigner, ShowcaseWritesBothModesAndNamesTheBadLine) {
  test::ScratchDir dir;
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
    EXPECT_EQ(png[1], 'P');
  }
  test::WriteWholeFile(dir.File("bad.txt"), test::ByteVector{'o', 'b', 'j', 'e', 'c', 't', ' ', 'S', ':', ' ', 'T',
                                                             'S', 'h', 'e', 'e', 't', '\n', ' ', 'W', 'i', 'd', 't',
                                                             'h', ' ', '=', ' ', '0', '\n', 'e', 'n', 'd', '\n'});
  std::tie(exit, err) = run("--showcase '" + dir.Path().string() + "' --sheet '" + dir.File("bad.txt") + "'");
  EXPECT_EQ(exit, 1);
  EXPECT_NE(err.find("bad.txt: line 2: Width: must lie in"), std::string::npos) << err;
  std::tie(exit, err) = run("--bogus");
  EXPECT_EQ(exit, 2);
}

}  // namespace
}  // namespace kelvra

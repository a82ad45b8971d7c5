// The document view's painting: the layers and the calls each makes, which elements take
// part, the host events and their rectangles, the dot grid, the partial repaint, the
// pixels on the form, and GDI objects on every path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "docobject/kvdoccolorchip.h"
#include "docobject/kvdocsheafimage.h"
#include "host/kvdocbox.h"
#include "host/kvdoclabel.h"
#include "host/kvhostarrow.h"
#include "kvdocument_fixture.h"
#include "support/gdi_canvas.h"

namespace kelvra {
namespace {

using test::ProbeElement;
using test::ViewFixture;

std::string RectText(const win32::RECT& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "]";
}

class PaintTest : public ViewFixture {
 protected:
  PaintTest() {
    doc->OnPaintVector = [this](win32::HDC, win32::RECT rc) { log.Add("Vector" + RectText(rc)); };
    doc->OnPaintGuideLine = [this](win32::HDC, win32::RECT rc) { log.Add("Guide" + RectText(rc)); };
  }
  // A number field, a selected arrow, a label, and a field outside the 200 x 150 view;
  // the number field is selected.
  void AddLayerSheet() {
    AddProbe("a", ElementKind::Number, 10, 10, 40, 30);
    AddArrow("r", 50, 10, 80, 30, true);
    AddProbe("b", ElementKind::Label, 90, 10, 120, 30);
    AddProbe("far", ElementKind::Number, 500, 500, 520, 520);
    doc->SetSheet(&sheet);
    ASSERT_TRUE(doc->Select(win32::POINT{20, 20}, false, false));
  }
  std::string Repaint() {
    log.calls.clear();
    doc->Refresh();
    return log.Joined();
  }
};

TEST_F(PaintTest, LayersAndTheirCalls) {
  AddLayerSheet();
  EXPECT_EQ(Repaint(), "a.DesignPaint* r.DesignPaint b.DesignPaint Guide[0,0,0,0]");
  doc->SetDesign(false);
  EXPECT_EQ(Repaint(),
            "a.Paint a.PaintValue* r.Paint b.Paint b.PaintValue Vector[0,0,0,0] "
            "r.Paint r.Paint r.PaintValue* Guide[0,0,0,0]");
}

// A sheaf image is painted with its own selection flag, in both modes.
TEST_F(PaintTest, SheafImagesPaintWithTheirOwnFlag) {
  auto* sheaf = new test::Probe<KvDocSheafImage>(&log, "s", &sheet, 10, 10, 40, 30);
  sheaf->SheafSelected = true;
  sheet.AddElement(sheaf);
  AddProbe("a", ElementKind::Number, 50, 10, 80, 30);
  doc->SetSheet(&sheet);
  ASSERT_TRUE(doc->Select(win32::POINT{60, 20}, false, false));
  sheaf->SheafSelected = true;  // the pick's hit test cleared it
  EXPECT_EQ(Repaint(), "s.DesignPaint* a.DesignPaint* Guide[0,0,0,0]");
  sheaf->SheafSelected = false;
  doc->SetDesign(false);
  EXPECT_EQ(Repaint(), "s.Paint s.PaintValue a.Paint a.PaintValue* Vector[0,0,0,0] Guide[0,0,0,0]");
}

TEST_F(PaintTest, WithoutASheetOnlyTheEventsRun) {
  EXPECT_EQ(Repaint(), "Guide[0,0,0,0]");
  doc->SetDesign(false);
  EXPECT_EQ(Repaint(), "Vector[0,0,0,0] Guide[0,0,0,0]");
}

// Elements are tested against the visible area by their control rectangles: scrolled and
// zoomed, and moved by their owner's position.
TEST_F(PaintTest, ElementsOutsideTheViewGetNoCalls) {
  AddProbe("left", ElementKind::Number, 0, 0, 99, 10);
  AddProbe("right", ElementKind::Number, 290, 0, 320, 10);
  AddProbe("below", ElementKind::Number, 100, 200, 120, 210);
  doc->SetSheet(&sheet);
  doc->SetPosition(100, 0);
  EXPECT_EQ(Repaint(), "right.DesignPaint Guide[0,0,0,0]");
  doc->SetZoom(1, 2);
  EXPECT_EQ(Repaint(), "right.DesignPaint below.DesignPaint Guide[0,0,0,0]");
  sheet.Left = -400;  // the owner's position moves every element
  EXPECT_EQ(Repaint(), "Guide[0,0,0,0]");
}

TEST_F(PaintTest, RectPaintWidensOntoTheLatticeAndPaintsThatPartOnly) {
  AddLayerSheet();
  doc->SetDesign(false);
  log.calls.clear();
  doc->RectPaint(win32::RECT{10, 10, 20, 20});
  EXPECT_EQ(log.Joined(), "a.Paint a.PaintValue* Vector[8,8,24,24] Guide[8,8,24,24]");

  // Scrolled and zoomed: the lattice is anchored at the view position, the vector layer
  // gets the bitmap's control position with the widened right and bottom unchanged, and
  // elements get the local view of the bitmap.
  doc->SetPosition(4, 0);
  doc->SetZoom(2, 1);
  log.calls.clear();
  doc->RectPaint(win32::RECT{10, 10, 20, 20});
  EXPECT_EQ(log.Joined(), "a.Paint a.PaintValue* Vector[8,16,24,24] Guide[8,8,24,24]");
  auto* a = static_cast<ProbeElement*>(sheet.Elements.Items(0));
  EXPECT_EQ(a->lastView.PosX, 8);
  EXPECT_EQ(a->lastView.PosY, 8);
  EXPECT_EQ(a->lastView.ZoomNum, 2);

  // Design mode: the elements only, no event.
  doc->SetDesign(true);
  log.calls.clear();
  doc->RectPaint(win32::RECT{10, 10, 20, 20});
  EXPECT_EQ(log.Joined(), "a.DesignPaint*");
}

TEST_F(PaintTest, RectPaintUsesDocumentRectanglesAndPaintsChartCellsOnly) {
  auto* chart = new test::Probe<KvDocChart>(&log, "chart", 100, 100, 200, 200);
  sheet.AddElement(chart);
  std::vector<std::unique_ptr<ProbeElement>> cells;
  for (int i = 0; i < 2; ++i) {
    cells.push_back(std::make_unique<ProbeElement>(&log, "cell" + std::to_string(i), ElementKind::Number, 0, i * 50,
                                                   100, i * 50 + 40));
    cells.back()->Owner = chart;
    chart->Cells.Add(cells.back().get());
  }
  doc->SetSheet(&sheet);
  doc->SetDesign(false);
  doc->SetPosition(90, 90);  // the chart's own rectangle is what counts, not the view
  ASSERT_TRUE(doc->Select(win32::POINT{150, 150}, false, false));

  log.calls.clear();
  doc->RectPaint(win32::RECT{120, 160, 130, 170});
  EXPECT_EQ(log.Joined(), "cell1.Paint cell1.PaintValue* Vector[28,68,134,174] Guide[118,158,134,174]");
  log.calls.clear();
  doc->Refresh();
  EXPECT_EQ(log.Joined(), "chart.Paint chart.PaintValue* Vector[0,0,0,0] Guide[0,0,0,0]");
}

// Paints the form once, covers it with a colour, and tells which pixels the view drew
// white afterwards.
class PixelTest : public PaintTest {
 protected:
  void CoverForm(vcl::TColor c) {
    form.Canvas()->Brush()->SetColor(c);
    form.Canvas()->FillRect(form.ClientRect());
  }
};

TEST_F(PixelTest, RectPaintCoversTheWidenedRectangle) {
  doc->Refresh();
  CoverForm(vcl::clRed);
  doc->RectPaint(win32::RECT{10, 10, 20, 20});
  int white = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
      if (Pixel(x, y) == vcl::clWhite) ++white;
      ASSERT_EQ(Pixel(x, y), inside ? vcl::clWhite : vcl::clRed) << x << "," << y;
    }
  }
  EXPECT_EQ(white, 16 * 16);
}

// The dot grid: one black pixel per step in each row from x = 0, rows from the 4-unit
// lattice of PosY scaled by the zoom, drawn only with a sheet and a step above 4 pixels.
TEST_F(PixelTest, DotGrid) {
  struct Case {
    const char* name;
    bool sheet;
    std::int32_t posY, num, den, grid;
    int firstRow, step;  // step 0: no grid
  };
  const Case cases[] = {
      {"no sheet", false, 0, 1, 1, 8, 0, 0},  {"1/1", true, 0, 1, 1, 8, 0, 8},  {"1/2", true, 0, 1, 2, 8, 0, 0},
      {"PosY 1", true, 1, 1, 1, 8, 3, 8},     {"2/1 PosY 1", true, 1, 2, 1, 8, 6, 16},
      {"PosY 6", true, 6, 1, 1, 10, 2, 10},   {"step 5", true, 0, 1, 1, 5, 0, 5},  {"step 4", true, 0, 1, 1, 4, 0, 0},
      {"negative", true, 0, 1, 1, -8, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->SetSheet(c.sheet ? &sheet : nullptr);
    doc->SetDGridSpace(1);
    doc->SetPosition(0, c.posY);
    doc->SetZoom(c.num, c.den);
    doc->SetDGridSpace(c.grid);
    doc->SetPosition(0, c.posY);
    int wrong = 0;
    for (int y = 0; y < 150; ++y) {
      for (int x = 0; x < 200; ++x) {
        bool dot = c.step > 0 && x % c.step == 0 && y >= c.firstRow && (y - c.firstRow) % c.step == 0;
        wrong += Pixel(x, y) != (dot ? vcl::clBlack : vcl::clWhite);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(PixelTest, RectPaintGridFollowsTheWidenedTop) {
  doc->SetSheet(&sheet);
  doc->SetPosition(0, 1);  // grid rows at 3, 11, 19, ...
  CoverForm(vcl::clRed);
  doc->RectPaint(win32::RECT{10, 10, 20, 20});  // widened to (8, 9)-(24, 21): control (8, 8)-(24, 20)
  for (int y = 8; y < 20; ++y) {
    for (int x = 8; x < 24; ++x) {
      bool dot = (x == 8 || x == 16) && (y == 11 || y == 19);
      ASSERT_EQ(Pixel(x, y), dot ? vcl::clBlack : vcl::clWhite) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixel(7, 11), vcl::clRed);
  EXPECT_EQ(Pixel(8, 20), vcl::clRed);
}

TEST_F(PixelTest, AtDesignTimeOnlyADashedOutline) {
  doc->SetSheet(&sheet);
  AddProbe("a", ElementKind::Number, 10, 10, 40, 30);
  doc->SetDesigning(true);
  log.calls.clear();
  form.Repaint();
  EXPECT_EQ(log.Joined(), "");
  EXPECT_EQ(Pixel(100, 75), vcl::ColorToRGB(vcl::clBtnFace));  // the form shows through
  // Each edge of the control is a dashed line: black dashes with gaps.
  int top = 0, bottom = 0, left = 0, right = 0;
  for (int x = 0; x < 200; ++x) top += Pixel(x, 0) == vcl::clBlack, bottom += Pixel(x, 149) == vcl::clBlack;
  for (int y = 0; y < 150; ++y) left += Pixel(0, y) == vcl::clBlack, right += Pixel(199, y) == vcl::clBlack;
  for (auto [n, length] : {std::pair{top, 200}, {bottom, 200}, {left, 150}, {right, 150}}) {
    EXPECT_GT(n, length / 2);
    EXPECT_LT(n, length);
  }
  log.calls.clear();
  doc->RectPaint(win32::RECT{0, 0, 10, 10});
  EXPECT_EQ(log.Joined(), "");
}

// A small sheet of real elements: the form shows exactly what the elements draw on white
// (and over the grid) with the view, in both modes at zoom 1/1 and 1/2.
TEST_F(PixelTest, ShowsExactlyWhatTheElementsDraw) {
  auto* chip = new KvDocColorChip(&sheet, 3, vcl::clRed, u"", 12, 8, 60, 40);
  sheet.AddElement(chip);
  auto* box = new KvDocBox(&sheet, 70, 20, 150, 90);
  box->FrameSides = {2, 2, 2, 2};
  sheet.AddElement(box);
  auto* label = new KvDocLabel(&sheet, 20, 60, 120, 100);
  label->Text = u"Kelvra";
  sheet.AddElement(label);
  auto* arrow = new KvHostArrow(&sheet, 30, 130, 170, 110);
  sheet.AddElement(arrow);
  doc->SetSheet(&sheet);
  ASSERT_TRUE(doc->Select(win32::POINT{100, 25}, false, false));
  ASSERT_EQ(doc->Selected(), box);
  arrow->ArrowSelected = true;  // the pick's hit test cleared it

  for (bool design : {true, false}) {
    for (int den : {1, 2}) {
      SCOPED_TRACE(testing::Message() << (design ? "design " : "run ") << "1/" << den);
      doc->SetDesign(design);
      doc->SetZoom(1, den);
      doc->Refresh();
      TViewStatus v = doc->GetViewStatus();
      test::GdiCanvas expected(200, 150);
      expected.Fill(test::GdiCanvas::RGB_WHITE);
      win32::HDC dc = expected.dc();
      if (design) {
        for (int y = 0; y < 150 && den == 1; y += 8) {
          for (int x = 0; x < 200; x += 8) win32::SetPixelV(dc, x, y, 0);
        }
        for (KvDocElement* e : {static_cast<KvDocElement*>(chip), static_cast<KvDocElement*>(box),
                                static_cast<KvDocElement*>(label), static_cast<KvDocElement*>(arrow)}) {
          e->DesignPaint(&sheet, dc, v, false, e == box, 0, true);
        }
      } else {
        for (KvDocElement* e : {static_cast<KvDocElement*>(chip), static_cast<KvDocElement*>(box),
                                static_cast<KvDocElement*>(label), static_cast<KvDocElement*>(arrow)}) {
          e->Paint(dc, v, 0);
          if (e != arrow) e->PaintValue(&sheet, dc, v, false, e == box, 0, 0);
        }
        arrow->Paint(dc, v, 0);
        arrow->Paint(dc, v, 0);
        arrow->PaintValue(&sheet, dc, v, false, true, 0, 0);
      }
      int differ = 0;
      for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 200; ++x) {
          win32::COLORREF want = expected.At(x, y);
          differ += static_cast<win32::COLORREF>(Pixel(x, y)) != want;
        }
      }
      EXPECT_EQ(differ, 0);
    }
  }
}

// A colour chip (4, 2)-(36, 22) at zoom 1/2 in run mode, pixel by pixel: the frame at the
// mapped corners (2, 1)-(18, 11), right and bottom included, and the colour inset by
// 4 x 0.5 pixels, outlined in black.
TEST_F(PixelTest, ChipPictureAtHalfZoom) {
  sheet.AddElement(new KvDocColorChip(&sheet, 4, vcl::clRed, u"", 4, 2, 36, 22));
  doc->SetSheet(&sheet);
  doc->SetDesign(false);
  doc->SetZoom(1, 2);
  std::string picture;
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 22; ++x) {
      vcl::TColor c = Pixel(x, y);
      picture += c == vcl::clWhite ? '.' : c == vcl::clBlack ? '#' : c == vcl::clRed ? 'r' : '?';
    }
    picture += '\n';
  }
  EXPECT_EQ(picture,
            "......................\n"
            "..#################...\n"
            "..#...............#...\n"
            "..#.#############.#...\n"
            "..#.#rrrrrrrrrrr#.#...\n"
            "..#.#rrrrrrrrrrr#.#...\n"
            "..#.#rrrrrrrrrrr#.#...\n"
            "..#.#rrrrrrrrrrr#.#...\n"
            "..#.#rrrrrrrrrrr#.#...\n"
            "..#.#############.#...\n"
            "..#...............#...\n"
            "..#################...\n"
            "......................\n"
            "......................\n")
      << picture;
}

// GDI objects made for painting are released on every path, a raising element paint
// included; the raise reaches the caller.
TEST_F(PixelTest, NoGdiObjectOutlivesAPaint) {
  sheet.AddElement(new KvDocColorChip(&sheet, 3, vcl::clRed, u"", 12, 8, 60, 40));
  auto* label = new KvDocLabel(&sheet, 20, 60, 120, 100);
  label->Text = u"Kelvra";
  sheet.AddElement(label);
  sheet.AddElement(new KvHostArrow(&sheet, 30, 130, 170, 110));
  doc->SetSheet(&sheet);
  doc->Refresh();
  doc->SetDesign(false);
  doc->Refresh();
  const int live = win32::GdiLiveObjectCount();
  for (int i = 0; i < 10000; ++i) {
    doc->SetDesign(i % 2 == 0);
    if (i % 3 == 0) doc->RectPaint(win32::RECT{10, 10, 70, 50});
  }
  EXPECT_EQ(win32::GdiLiveObjectCount(), live);

  auto* failing = AddProbe("failing", ElementKind::Number, 0, 0, 10, 10);
  failing->raiseInPaint = true;
  doc->SetDesign(false);
  EXPECT_THROW(doc->Refresh(), std::runtime_error);
  EXPECT_THROW(doc->RectPaint(win32::RECT{0, 0, 10, 10}), std::runtime_error);
  EXPECT_EQ(win32::GdiLiveObjectCount(), live);
}

// A view whose element raises leaves the form sound: a view painted after it draws at its
// own place, not with the failed one's origin or clip.
TEST_F(PixelTest, ARaisingPaintLeavesTheFormSound) {
  ProbeElement* failing = AddProbe("failing", ElementKind::Number, 0, 0, 10, 10);
  doc->SetSheet(&sheet);
  doc->SetDesign(false);
  doc->SetBounds(50, 0, 60, 150);
  failing->raiseInPaint = true;
  KvHostSheet empty(0, 0, 100, 100);
  auto* other = new KvDocument(&form);
  other->SetParent(&form);
  other->SetBounds(120, 0, 80, 150);
  other->SetSheet(&empty);
  EXPECT_THROW(form.Repaint(), std::runtime_error);
  other->Refresh();
  EXPECT_EQ(Pixel(120, 0), vcl::clBlack);  // the other view's first grid dot
  EXPECT_EQ(Pixel(128, 8), vcl::clBlack);
  EXPECT_EQ(Pixel(121, 0), vcl::clWhite);
  EXPECT_EQ(Pixel(50, 0), vcl::ColorToRGB(vcl::clBtnFace));  // the failed view drew nothing
  other->SetSheet(nullptr);
}

}  // namespace
}  // namespace kelvra

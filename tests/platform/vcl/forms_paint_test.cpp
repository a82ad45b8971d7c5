// Painting on the form: a graphic control's canvas is moved to its origin and clipped to
// its bounds; Invalidate waits for Update while Refresh paints at once; children paint in
// order; no GDI object outlives the form.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/forms.h"
#include "platform/win32/gdi.h"

namespace vcl {
namespace {

// Paints itself in one colour over a far larger area than its own, and marks its (0, 0).
class Blot : public TGraphicControl {
 public:
  Blot(TComponent* owner, TColor color) : TGraphicControl(owner), color_(color) {}
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(color_);
    Canvas()->FillRect(Rect(-100, -100, 1000, 1000));
    Canvas()->SetPixels(0, 0, clBlack);
  }

 private:
  TColor color_;
};

// The form as rows: '.' background, 'r' red, 'b' blue, '#' black.
std::vector<std::string> Picture(const TForm& f) {
  std::vector<std::string> rows;
  for (int y = 0; y < f.Height(); ++y) {
    std::string row;
    for (int x = 0; x < f.Width(); ++x) {
      TColor c = f.Pixel(x, y);
      row += c == 0xC0C0C0 ? '.' : c == clRed ? 'r' : c == clBlue ? 'b' : c == clBlack ? '#' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct FormPaint : ::testing::Test {
  TForm form{nullptr};
  Blot* red = new Blot(&form, clRed);
  Blot* blue = new Blot(&form, clBlue);
  void SetUp() override {
    form.SetBounds(0, 0, 8, 5);
    red->SetBounds(1, 1, 4, 3);
    blue->SetBounds(3, 2, 4, 2);
    red->SetParent(&form);
    blue->SetParent(&form);
    form.Update();
  }
};

TEST_F(FormPaint, ChildrenPaintInOrderClippedAndOffset) {
  EXPECT_EQ(Picture(form), (std::vector<std::string>{"........",  //
                                                     ".#rrr...",  //
                                                     ".rr#bbb.",  //
                                                     ".rrbbbb.",  //
                                                     "........"}));
}

TEST_F(FormPaint, InvalidateWaitsForUpdateWhileRefreshPaintsAtOnce) {
  int redPaints = red->paints;
  red->Invalidate();
  EXPECT_EQ(red->paints, redPaints);
  EXPECT_EQ(form.InvalidRect(), red->BoundsRect());
  form.Update();
  EXPECT_EQ(red->paints, redPaints + 1);
  EXPECT_TRUE(form.InvalidRect().IsEmpty());

  red->Refresh();  // not opaque: marks and updates
  EXPECT_EQ(red->paints, redPaints + 2);
  EXPECT_EQ(Picture(form)[2], ".rr#bbb.");  // blue, above it, was painted again too
}

TEST_F(FormPaint, AnOpaqueControlRepaintsItselfAndWhatLiesAbove) {
  red->SetControlStyle(red->ControlStyle() + TControlStyle{csOpaque});
  int bluePaints = blue->paints;
  red->Refresh();
  EXPECT_EQ(blue->paints, bluePaints + 1);
  EXPECT_TRUE(form.InvalidRect().IsEmpty());
  blue->SetControlStyle(blue->ControlStyle() + TControlStyle{csOpaque});
  int redPaints = red->paints;
  blue->Refresh();  // red lies below blue: not painted again
  EXPECT_EQ(red->paints, redPaints);
}

TEST_F(FormPaint, OutsidePaintTheCanvasDrawsOnTheSurfaceToo) {
  blue->Canvas()->Pen()->SetColor(clBlack);
  blue->Canvas()->MoveTo(-5, 1);
  blue->Canvas()->LineTo(20, 1);
  EXPECT_EQ(Picture(form)[3], ".rr####.");
  // Another canvas taking the device context does not inherit blue's origin or clip.
  red->Canvas()->SetPixels(0, 2, clBlue);
  EXPECT_EQ(form.Pixel(1, 3), clBlue);
  form.Canvas()->SetPixels(0, 0, clBlack);
  EXPECT_EQ(form.Pixel(0, 0), clBlack);
}

TEST_F(FormPaint, HidingMovingAndRemovingRepaintTheUncoveredArea) {
  blue->SetVisible(false);
  form.Update();
  EXPECT_EQ(Picture(form)[2], ".rrrr...");
  red->SetLeft(0);
  form.Update();
  EXPECT_EQ(Picture(form)[1], "#rrr....");
  delete red;
  form.Update();
  EXPECT_EQ(Picture(form)[1], "........");
}

// Moves the origin and narrows the clip of the device context it is given, then raises.
class Raiser : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  bool raise = true;

 protected:
  void Paint() override {
    if (!raise) return;
    win32::HDC dc = Canvas()->Handle();
    win32::SetViewportOrgEx(dc, 5, 3, nullptr);
    win32::IntersectClipRect(dc, 0, 0, 1, 1);
    throw std::runtime_error("paint failed");
  }
};

TEST_F(FormPaint, APaintThatRaisesLeavesNoOriginOrClipBehind) {
  auto* raiser = new Raiser(&form);
  raiser->SetBounds(0, 0, 1, 1);
  raiser->SetParent(&form);
  form.Invalidate();
  EXPECT_THROW(form.ProcessMessages(), std::runtime_error);
  raiser->raise = false;
  red->Invalidate();
  blue->Invalidate();
  form.ProcessMessages();
  // The form paints as it did before the failure, each child at its own place.
  EXPECT_EQ(Picture(form), (std::vector<std::string>{"........",  //
                                                     ".#rrr...",  //
                                                     ".rr#bbb.",  //
                                                     ".rrbbbb.",  //
                                                     "........"}));
  // A control's own canvas drawing outside painting starts clean as well.
  raiser->raise = true;
  form.Invalidate();
  EXPECT_THROW(form.Update(), std::runtime_error);
  blue->Canvas()->SetPixels(0, 0, clRed);
  EXPECT_EQ(form.Pixel(3, 2), clRed);
}

TEST_F(FormPaint, MarkedAreasWaitForThePump) {
  int bluePaints = blue->paints;
  blue->Invalidate();
  form.FeedMouseMove(4, 2);  // input alone paints nothing
  EXPECT_EQ(blue->paints, bluePaints);
  form.ProcessMessages();
  EXPECT_EQ(blue->paints, bluePaints + 1);
  form.ProcessMessages();  // nothing marked: nothing painted
  EXPECT_EQ(blue->paints, bluePaints + 1);
}

TEST(FormLifetime, NoGdiObjectOutlivesTheForm) {
  int before = win32::GdiLiveObjectCount();
  {
    TForm form(nullptr);
    form.SetBounds(0, 0, 30, 20);
    auto* b = new Blot(&form, clRed);
    b->SetBounds(2, 2, 10, 10);
    b->SetParent(&form);
    form.Update();
    b->Canvas()->Rectangle(0, 0, 5, 5);  // holds a lent device context
    form.SetBounds(0, 0, 40, 20);        // a new surface
    form.Update();
    b->Canvas()->TextOut(0, 0, "x");
  }
  EXPECT_EQ(win32::GdiLiveObjectCount(), before);
}

}  // namespace
}  // namespace vcl

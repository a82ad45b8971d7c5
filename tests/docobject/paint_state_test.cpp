// Every drawing routine gives the device context back as it found it (pen, brush, font,
// raster operation, background mode, text alignment and colour, stretch mode) and leaves
// no GDI object behind.
#include <gtest/gtest.h>

#include <functional>

#include "docobject/kvdocobject.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/font.h"
#include "support/gdi_canvas.h"

namespace kelvra {
namespace {

using namespace win32;

// Carries only the background and frame settings that PaintBackgroundAndFrame reads. Its own
// bounds can stay zero because the rectangle to paint is passed separately.
class PlainElement : public KvDocElement {
 public:
  PlainElement() : KvDocElement(ElementKind::Number, 1, vcl::clBlack, 0, 0, 0, 0) {}
  void DesignPaint(KvDocSheet*, HDC, const TViewStatus&, bool, bool, int, bool) override {}
  bool LoadFromFile(HANDLE, std::int32_t) override { return false; }
  bool SaveToFile(HANDLE) override { return false; }
};

// Objects are compared by handle, so an equal-looking pen put in place of the original still
// counts as a change. The defaulted comparison takes in a new field by itself, but StateOf fills
// the struct by position and must list its values in the same order.
struct DcState {
  HGDIOBJ pen, brush, font;
  int rop2, bkMode, stretchMode;
  UINT align;
  COLORREF textColor, bkColor;
  bool operator==(const DcState&) const = default;
};

DcState StateOf(HDC dc) {
  return {GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH), GetCurrentObject(dc, OBJ_FONT),
          GetROP2(dc),                   GetBkMode(dc),                    GetStretchBltMode(dc),
          GetTextAlign(dc),              GetTextColor(dc),                 GetBkColor(dc)};
}

TEST(PaintRoutines, GiveTheDeviceContextBackAndLeakNothing) {
  vcl::TFont font;
  font.SetName("Tahoma");
  font.SetColor(vcl::clBlue);
  PlainElement element;
  element.Back.Used = true;
  element.FrameSides = {2, 12, 18, 7};
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(3, 2, nullptr, 24));
  TKelvraBitmap busy;  // its context is out: PaintImage fails and shows its message
  ASSERT_TRUE(busy.Create(3, 2, nullptr, 24));
  // Kept out until the loop is over, since the failing case needs it on the canvas it paints.
  const HDC held = busy.GetDC();
  // The hook is shared by the whole program, so the previous one is kept and put back at the end
  // of the test.
  const vcl::TShowMessageHook previousHook = vcl::SetShowMessageHook([](const vcl::AnsiString&) {});

  const vcl::TRect r(4, 4, 40, 30);
  struct Case {
    const char* name;
    std::function<void(HDC)> paint;
  };
  const Case cases[] = {
      {"PaintBackgroundAndFrame", [&](HDC dc) { PaintBackgroundAndFrame(element, dc, true, 2.0, r); }},
      {"PaintFrame all codes",
       [&](HDC dc) {
         // Nineteen calls run before the one check. Leaked objects add up in the count, so a leak
         // in a single code still shows.
         for (std::uint8_t code = 0; code <= 18; ++code) PaintFrame(dc, {code, code, code, code}, false, 1.5, 0, r);
       }},
      {"PaintBackground", [&](HDC dc) { PaintBackground(dc, vcl::clRed, 3.0, r); }},
      {"PaintDesignFrame", [&](HDC dc) { PaintDesignFrame(dc, r); }},
      {"PaintDesignFrameWithHandles", [&](HDC dc) { PaintDesignFrameWithHandles(dc, r); }},
      {"PaintHighlight", [&](HDC dc) { PaintHighlight(dc, r); }},
      {"PaintText",
       [&](HDC dc) { PaintText(nullptr, dc, &font, true, vcl::WideString(u"ab\ncd"), TextAlign::RightBottom, 2.0, r); }},
      {"PaintText vertical",
       [&](HDC dc) { PaintText(nullptr, dc, &font, false, vcl::WideString(u"abc"), TextAlign::Vertical, 1.0, r); }},
      {"PaintImage", [&](HDC dc) { PaintImage(dc, &image, 5, 5, 20, 10); }},
      {"PaintImage failing", [&](HDC dc) { PaintImage(dc, &busy, 5, 5, 20, 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GdiCanvas canvas(48, 36);
    const HDC dc = canvas.dc();
    // Settings no routine would choose itself, so a change shows.
    const HGDIOBJ pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    const HGDIOBJ brush = CreateSolidBrush(RGB(4, 5, 6));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetROP2(dc, R2_MERGEPEN);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(7, 8, 9));
    SetTextAlign(dc, TA_BASELINE | TA_RIGHT);
    SetTextColor(dc, RGB(10, 11, 12));
    SetStretchBltMode(dc, HALFTONE);
    // The count below must already include this GDI font; made during the painting instead, it
    // would look like a leak.
    font.Handle();  // made once, owned by the font
    const DcState before = StateOf(dc);
    // Taken after the canvas, pen, brush and font exist, so any difference comes from the routine
    // alone.
    const int objects = GdiLiveObjectCount();
    c.paint(dc);
    EXPECT_TRUE(StateOf(dc) == before);
    // Without this the cases that zoom would end one object short of the count taken before.
    font.Handle();  // a scaled font drops its GDI font; count it made again
    EXPECT_EQ(GdiLiveObjectCount(), objects);
    // GDI does not delete a pen or brush that is still selected into a device context, so stock
    // objects take their place first. The font selected above is a stock object and needs no
    // deleting.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
  }
  busy.ReleaseDC(held);
  vcl::SetShowMessageHook(previousHook);
}

}  // namespace
}  // namespace kelvra

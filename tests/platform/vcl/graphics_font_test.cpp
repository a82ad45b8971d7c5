// TFont: size and height kept consistent through PixelsPerInch, a lazily made GDI font
// that is remade when an attribute changes, Assign and change notification.
#include <gtest/gtest.h>

#include "platform/vcl/font.h"
#include "platform/win32/gdi.h"

namespace vcl {
namespace {

TEST(GraphicsFont, SizeAndHeightAreOneValue) {
  struct Case {
    int ppi;
    int size;    // set
    int height;  // expected
    int sizeBack;
  };
  const Case cases[] = {
      {96, 8, -11, 8},    // 10.67 rounds to 11
      {96, 9, -12, 9},    {96, 10, -13, 10}, {96, 12, -16, 12}, {96, 0, 0, 0},
      {120, 8, -13, 8},   // 13.33
      {96, -12, 16, -12},  // a negative size is a cell height
      // Sizes whose height has no negative or does not fit 32 bits: the height is kept to
      // the int range, and a product too large is MulDiv's -1 (a one-pixel cell height).
      {96, -1610612736, 2147483647, -1610612735},
      {96, 1610612736, 1, -1},
      {96, 2147483647, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ppi) + " dpi, size " + std::to_string(c.size));
    TFont f;
    f.SetPixelsPerInch(c.ppi);
    f.SetSize(c.size);
    EXPECT_EQ(f.Height(), c.height);
    EXPECT_EQ(f.Size(), c.sizeBack);
  }
  TFont f;
  EXPECT_EQ(f.Height(), -11);  // the framework's default font
  EXPECT_EQ(f.Size(), 8);
  f.SetHeight(-15);  // 11.25 points
  EXPECT_EQ(f.Size(), 11);
  f.SetHeight(-14);  // 10.5 points: half away from zero
  EXPECT_EQ(f.Size(), 11);
}

TEST(GraphicsFont, HandleIsMadeOnceAndRemadeAfterAChange) {
  int before = win32::GdiLiveObjectCount();
  {
    TFont f;
    EXPECT_EQ(win32::GdiLiveObjectCount(), before);  // nothing until asked for
    win32::HFONT h = f.Handle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(f.Handle(), h);
    EXPECT_EQ(win32::GdiLiveObjectCount(), before + 1);

    f.SetColor(clRed);  // not part of the GDI font
    EXPECT_EQ(f.Handle(), h);

    f.SetStyle({fsBold, fsItalic});
    win32::HFONT bold = f.Handle();
    win32::LOGFONTW lf{};
    ASSERT_GT(win32::GetObjectW(bold, sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfWeight, win32::FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS Sans Serif");
    EXPECT_EQ(win32::GdiLiveObjectCount(), before + 1);  // the old one was freed
  }
  EXPECT_EQ(win32::GdiLiveObjectCount(), before);
}

TEST(GraphicsFont, AssignCopiesEverythingAndNotifiesOnce) {
  TFont a;
  a.SetName("Tahoma");
  a.SetSize(12);
  a.SetColor(clBlue);
  a.SetStyle({fsUnderline});
  a.SetCharset(win32::ANSI_CHARSET);
  TFont b;
  int changes = 0;
  b.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &b);
    ++changes;
  };
  b.Assign(&a);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b.Name(), AnsiString("Tahoma"));
  EXPECT_EQ(b.Height(), -16);
  EXPECT_EQ(b.Color(), clBlue);
  EXPECT_EQ(b.Style(), (TFontStyles{fsUnderline}));
  EXPECT_EQ(b.Charset(), win32::ANSI_CHARSET);

  b.SetSize(12);  // unchanged: no notification
  b.SetName("");  // an empty name is refused
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(b.Name(), AnsiString("Tahoma"));
}

}  // namespace
}  // namespace vcl

// The display's DC, the USER rectangle helpers (half-open rectangles) and the brush fills.
#include <gtest/gtest.h>

#include "platform/win32/user.h"
#include "support/gdi_canvas.h"

using namespace win32;

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) == TRUE; }

TEST(GdiUser, RectangleHelpers) {
  struct Case {
    const char* name;
    RECT a, b;
    BOOL intersects;
    RECT intersection, unionRect;
  } cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {"touching edges do not intersect", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
      {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}, {0, 0, 10, 10}},
      {"empty one is ignored by union", {3, 3, 3, 9}, {1, 1, 2, 2}, FALSE, {0, 0, 0, 0}, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{9, 9, 9, 9};
    EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.intersects);
    EXPECT_TRUE(Same(r, c.intersection));
    EXPECT_TRUE(UnionRect(&r, &c.a, &c.b));
    EXPECT_TRUE(Same(r, c.unionRect));
  }
  RECT r;
  SetRect(&r, 1, 2, 5, 7);
  OffsetRect(&r, 10, -2);
  EXPECT_TRUE(Same(r, RECT{11, 0, 15, 5}));
  InflateRect(&r, 1, -1);
  EXPECT_TRUE(Same(r, RECT{10, 1, 16, 4}));
  EXPECT_TRUE(PtInRect(&r, POINT{10, 1}));
  EXPECT_FALSE(PtInRect(&r, POINT{16, 1}));  // right and bottom are outside
  EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
  EXPECT_FALSE(IsRectEmpty(&r));
  RECT flipped{5, 5, 1, 9};
  EXPECT_TRUE(IsRectEmpty(&flipped));
  EXPECT_TRUE(IsRectEmpty(nullptr));
  EXPECT_FALSE(UnionRect(&r, &flipped, &flipped));
  EXPECT_TRUE(IsRectEmpty(&r));
}

TEST(GdiUser, FillFrameAndInvert) {
  kelvra::test::GdiCanvas c(8, 6);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SetROP2(c.dc(), R2_NOT);  // FillRect and FrameRect ignore it
  // A mirrored box fills (right, left]: column 3 here. An empty one fills nothing.
  RECT fill{1, 1, 4, 3}, frame{4, 1, 8, 6}, mirrored{3, 3, 2, 5}, empty{1, 3, 1, 5};
  EXPECT_EQ(FillRect(c.dc(), &fill, red), 1);
  EXPECT_EQ(FrameRect(c.dc(), &frame, red), 1);
  EXPECT_EQ(FillRect(c.dc(), &mirrored, red), 1);
  EXPECT_EQ(FillRect(c.dc(), &empty, red), 1);
  RECT inv{0, 5, 2, 6};
  EXPECT_TRUE(InvertRect(c.dc(), &inv));
  EXPECT_EQ(c.Picture(0xFFFFFF, "FF0000=r"),
            "........\n"
            ".rrrrrrr\n"
            ".rrrr..r\n"
            "...rr..r\n"
            "...rr..r\n"
            "##..rrrr\n");
#ifdef _WIN32
  // Real USER reads brush values up to COLOR_MAX + 1 as system colours plus one: 0 names
  // none, and the call draws nothing but reports success.
  EXPECT_EQ(FillRect(c.dc(), &fill, nullptr), 1);
#else
  EXPECT_EQ(FillRect(c.dc(), &fill, nullptr), 0);  // the stand-in refuses a null brush
#endif
  DeleteObject(red);
}

TEST(GdiUser, TheDisplaysDcGivesDisplayFormatBitmaps) {
  const HDC display = GetDC(nullptr);
  ASSERT_NE(display, nullptr);
  const int bits = GetDeviceCaps(display, BITSPIXEL);
  EXPECT_GE(bits, 15) << "a colour display";
  const HBITMAP bitmap = CreateCompatibleBitmap(display, 3, 2);
  BITMAP info{};
  ASSERT_EQ(GetObject(bitmap, sizeof(info), &info), int{sizeof(info)});
  EXPECT_EQ(info.bmBitsPixel * info.bmPlanes, bits);
  EXPECT_EQ(info.bmWidth, 3);
  DeleteObject(bitmap);
  // Only the DC that GetDC gave is released, and only once.
  const HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(ReleaseDC(nullptr, memory), 0);
  EXPECT_EQ(GetDeviceCaps(memory, PLANES), 1) << "still there";
  DeleteDC(memory);
  EXPECT_EQ(ReleaseDC(nullptr, display), 1);
  EXPECT_EQ(ReleaseDC(nullptr, display), 0);
}

}  // namespace

/*
 * Runs ColorToRGB over a table of inputs: the named system colours give their table values, plain
 * colours and clNone come back unchanged, and system index 200 gives 0.
 */
#include <gtest/gtest.h>

#include "platform/vcl/color.h"

namespace vcl {
namespace {

TEST(GraphicsColor, SystemColoursResolveThroughTheTableOthersPassThrough) {
  struct Case {
    TColor in;
    std::uint32_t rgb;
  };
  const Case cases[] = {{clBtnFace, 0xC0C0C0}, {clWindow, 0xFFFFFF}, {clWindowText, 0x000000},
                        {clHighlight, 0x800000}, {clInfoBk, 0xE1FFFF}, {clRed, 0x0000FF},
                        {0x123456, 0x123456}, {clNone, 0x1FFFFFFF}, {SystemColor(200), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ColorToRGB(c.in), c.rgb);
  }
  EXPECT_LT(clBtnFace, 0);  // system colours are negative TColor values
}

}  // namespace
}  // namespace vcl

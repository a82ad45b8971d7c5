// The ruler through kelvra-render: a form text with published ruler properties comes out
// as the same pixels as the form read and painted here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "imagefile/imagefile_fixtures.h"
#include "platform/vcl/formtext.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/registry.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

// The same text is written to disk for the tool and parsed in this process, so both sides start
// from identical input. The client size 260 by 180 is repeated in the header and the loops below
// and has to change together with them.
const char kForm[] =
    "object Form1: TForm\n"
    "  ClientWidth = 260\n"
    "  ClientHeight = 180\n"
    "  object Ruler1: VeZedor2A\n"
    "    Left = 10\n"
    "    Top = 5\n"
    "    Width = 240\n"
    "    Height = 170\n"
    "    AUnit = uInch\n"
    "    CoordinateSystem = csBottomLeft\n"
    "    DPI = 96\n"
    "    Thick = 30\n"
    "  end\n"
    "end\n";

TEST(RulerRender, KelvraRenderDrawsTheRuler) {
#ifdef _WIN32
  GTEST_SKIP() << "kelvra-render is built on Linux only";
#endif
  test::ScratchDir dir;
  const std::string form = dir.File("ruler.txt"), out = dir.File("ruler.ppm");
  // The minus one leaves out the literal's closing NUL, so the file holds the text alone.
  test::WriteWholeFile(form, test::ByteVector(kForm, kForm + sizeof kForm - 1));
  const std::string command = test::ToolPath("kelvra-render") + " '" + form + "' -o '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  vcl::RunRegisterProcs();
  vcl::TForm here(nullptr);
  vcl::AnsiString error;
  ASSERT_TRUE(vcl::ReadComponentText(kForm, here, &error)) << error.str();
  here.Update();
  const std::string header = "P6\n260 180\n255\n";
  test::ByteVector expected(header.begin(), header.end());
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 260; ++x) {
      // TColor keeps red in its low byte, so shifts of 0, 8 and 16 give the red, green, blue order
      // of a binary PPM.
      const vcl::TColor c = here.Pixel(x, y);
      expected.insert(expected.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                       static_cast<std::uint8_t>(c >> 16)});
    }
  }
  EXPECT_EQ(test::ReadWholeFile(out), expected);
  // Two blank pictures would also compare equal, so one pixel is checked as well: x = 10 + 30 =
  // 40, y = 5 + 170 - 30 = 145.
  EXPECT_NE(here.Pixel(10 + 30, 5 + 170 - 30), 0xC0C0C0) << "the horizontal strip's frame is drawn";
}

}  // namespace
}  // namespace kelvra

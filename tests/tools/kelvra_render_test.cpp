// The kelvra-render tool, run as a user runs it: the picture of a form text as PPM and
// PNG, the errors that name the line, and the usage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../imagefile/imagefile_fixtures.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

// Most of these tests write a form text into a scratch directory, start the tool through a shell,
// and check its exit code, its captured streams and the picture's bytes. Render keeps both streams
// in out.txt and err.txt beside the pictures, so a second run in one directory replaces those
// files, while the copies in an earlier result stay as they were. Exit 1 stands for a form that
// could not be read or drawn, and exit 2 for a bad command line.
struct RenderRun {
  int exit = -1;
  std::string out, err;
};

RenderRun Render(const std::vector<std::string>& args, const test::ScratchDir& dir) {
  std::string command = test::ToolPath("kelvra-render");
  for (const std::string& a : args) command += " '" + a + "'";  // scratch paths hold no quotes
  command += " >'" + dir.File("out.txt") + "' 2>'" + dir.File("err.txt") + "' </dev/null";
  const int status = std::system(command.c_str());
  RenderRun r;
  // std::system returns a wait status, not an exit code: on Linux an exit of 1 arrives as 256. If
  // there is no normal exit to unpack, -1 remains, which no test here expects.
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const test::ByteVector o = test::ReadWholeFile(dir.File("out.txt")), e = test::ReadWholeFile(dir.File("err.txt"));
  r.out.assign(o.begin(), o.end());
  r.err.assign(e.begin(), e.end());
  return r;
}

// The name is fixed, so a second call in the same directory would replace the first form.
std::string WriteText(const test::ScratchDir& dir, const std::string& text) {
  const std::string path = dir.File("form.txt");
  test::WriteWholeFile(path, test::ByteVector(text.begin(), text.end()));
  return path;
}

TEST(KelvraRender, DrawsTheFormAsPpmAndPng) {
  test::ScratchDir dir;
  // The host's own form class, an event with no handler here, the size as a client size.
  const std::string form = WriteText(dir,
                                     "object Form1: TForm1\n"
                                     "  ClientWidth = 3\n"
                                     "  ClientHeight = 2\n"
                                     "  Color = $00336699\n"
                                     "  Caption = 'a' + 'b'\n"
                                     "  OnClick = FormClick\n"
                                     "end\n");
  RenderRun r = Render({form, "-o", dir.File("f.ppm")}, dir);
  ASSERT_EQ(r.exit, 0) << r.err;
  test::ByteVector expected = {'P', '6', '\n', '3', ' ', '2', '\n', '2', '5', '5', '\n'};
  // Color holds blue in its high byte: $00336699 is blue 33, green 66, red 99. PPM stores red
  // first, hence 99 66 33, once for each of the 3 x 2 pixels.
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {0x99, 0x66, 0x33});
  EXPECT_EQ(test::ReadWholeFile(dir.File("f.ppm")), expected);

  // The upper-case extension checks that the format is chosen without regard to case.
  r = Render({form, "-o", dir.File("f.PNG")}, dir);
  ASSERT_EQ(r.exit, 0) << r.err;
  const test::ByteVector png = test::ReadWholeFile(dir.File("f.PNG"));
  // An assertion that stops the test, since the checks below index up to byte 23. A PNG has an
  // 8-byte signature, then 4 bytes of length and 4 of chunk type, so the big-endian width fills
  // bytes 16 to 19 and the height 20 to 23. Sizes this small show only in the last byte.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[19], 3) << "width in the header";
  EXPECT_EQ(png[23], 2) << "height in the header";
}

TEST(KelvraRender, AFormThatDoesNotReadFailsWithItsLine) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"object F: TForm\n  Width = 4\n  object X: TNoSuch\n  end\nend\n", "line 3: class TNoSuch not found"},
      {"object F: TForm\n  Widht = 4\nend\n", "line 2: no property Widht in TForm"},
      {"object F: TForm\n  Color = clPink\nend\n", "line 2: invalid value for Color"},
      {"object F: TForm\nend\n", "the form has no area (give it a Width and Height)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new directory for each case, so a picture found below cannot be left from an earlier one.
    test::ScratchDir dir;
    const std::string form = WriteText(dir, c.text);
    RenderRun r = Render({form, "-o", dir.File("f.png")}, dir);
    EXPECT_EQ(r.exit, 1);
    // The whole stream is compared, so one extra warning also fails the case.
    EXPECT_EQ(r.err, "kelvra-render: " + form + ": " + c.reason + "\n");
    EXPECT_TRUE(test::ReadWholeFile(dir.File("f.png")).empty()) << "no picture for a form that failed";
  }
}

TEST(KelvraRender, DrawsTheLibrarysOwnControls) {
  // The controls register themselves with the library; the tool needs no list of them.
  test::ScratchDir dir;
  const std::string form = WriteText(dir,
                                     "object Form1: TForm1\n"
                                     "  ClientWidth = 120\n"
                                     "  ClientHeight = 100\n"
                                     "  object Ruler1: VeZedor2A\n"
                                     "    Width = 120\n"
                                     "    Height = 40\n"
                                     "  end\n"
                                     "  object Cmy1: KvCMY\n"
                                     "    Top = 40\n"
                                     "    Width = 120\n"
                                     "    Height = 60\n"
                                     "    Cyan = 200\n"
                                     "  end\n"
                                     "end\n");
  RenderRun r = Render({form, "-o", dir.File("f.ppm")}, dir);
  ASSERT_EQ(r.exit, 0) << r.err;
  const test::ByteVector ppm = test::ReadWholeFile(dir.File("f.ppm"));
  const std::string header = "P6\n120 100\n255\n";
  // The header is 15 bytes, so the file must hold 15 + 36000 = 36015. The loop's last read is byte
  // 36014, which makes this check its bounds guard.
  ASSERT_EQ(ppm.size(), header.size() + 120 * 100 * 3);
  // The cyan bar of the picker lies below the ruler.
  int cyanRows = 0, firstCyanRow = -1;
  for (int y = 0; y < 100; ++y) {
    bool cyan = false;
    for (int x = 0; x < 120; ++x) {
      const std::uint8_t* p = &ppm[header.size() + (std::size_t(y) * 120 + x) * 3];
      // One pure cyan pixel is enough to count the row.
      cyan = cyan || (p[0] == 0 && p[1] == 255 && p[2] == 255);
    }
    if (cyan && firstCyanRow < 0) firstCyanRow = y;
    cyanRows += cyan;
  }
  EXPECT_GT(cyanRows, 0);
  // The ruler fills rows 0 to 39 and the picker starts at row 40, so an earlier cyan row would
  // mean a misplaced control.
  EXPECT_GE(firstCyanRow, 40);
}

TEST(KelvraRender, Usage) {
  test::ScratchDir dir;
  RenderRun r = Render({"--help"}, dir);
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.out.find("usage: kelvra-render FORM.txt -o OUT.png"), std::string::npos);
  r = Render({"--version"}, dir);
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.out.rfind("kelvra-render ", 0), 0u);
  // In turn: no arguments, no output, an unsupported extension, an unknown option, and two inputs.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"form.txt"}, {"form.txt", "-o", "out.gif"}, {"-x"}, {"a", "b", "-o", "c.png"}}) {
    EXPECT_EQ(Render(args, dir).exit, 2);
  }
  r = Render({dir.File("missing.txt"), "-o", dir.File("f.png")}, dir);
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.err, "kelvra-render: cannot read " + dir.File("missing.txt") + "\n");
}

}  // namespace
}  // namespace kelvra

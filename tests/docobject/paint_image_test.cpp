// PaintImage: the image scaled into the box by the smaller ratio, centred, its scale
// remembered, and the failure message through the framework's message hook.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/dialogs.h"
#include "support/gdi_canvas.h"

namespace kelvra {
namespace {

using namespace win32;
using test::GdiCanvas;
using Picture = std::vector<std::string>;

constexpr const char* kKey = "FF0000=r 00FF00=g 0000FF=b";

Picture Rows(const GdiCanvas& canvas) {
  Picture rows;
  std::istringstream in(canvas.Picture(GdiCanvas::RGB_WHITE, kKey));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// A 24-bit image painted from a picture: 'r', 'g', 'b', '#' (black), '.' (white).
void Fill(TKelvraBitmap& image, const Picture& picture) {
  ASSERT_TRUE(image.Create(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()), nullptr, 24));
  const HDC dc = image.GetDC();
  ASSERT_NE(dc, nullptr);
  for (std::size_t y = 0; y < picture.size(); ++y) {
    for (std::size_t x = 0; x < picture[y].size(); ++x) {
      COLORREF c = RGB(255, 255, 255);
      switch (picture[y][x]) {
        case 'r': c = RGB(255, 0, 0); break;
        case 'g': c = RGB(0, 255, 0); break;
        case 'b': c = RGB(0, 0, 255); break;
        case '#': c = RGB(0, 0, 0); break;
        default: break;
      }
      SetPixel(dc, static_cast<int>(x), static_cast<int>(y), c);
    }
  }
  image.ReleaseDC(dc);
}

// Collects what ShowMessage shows while it lives.
class MessageCatcher {
 public:
  MessageCatcher()
      : previous_(vcl::SetShowMessageHook([this](const vcl::AnsiString& m) { messages.push_back(m.str()); })) {}
  ~MessageCatcher() { vcl::SetShowMessageHook(previous_); }
  std::vector<std::string> messages;

 private:
  vcl::TShowMessageHook previous_;
};

TEST(PaintImage, ScaledByTheSmallerRatioAndCentred) {
  struct Case {
    const char* name;
    Picture image;
    int x, y, width, height;
    double scale;
    Picture expected;
  };
  const Case cases[] = {
      {"wide image in a square box: full width, centred down",
       {"rg", "b#"},
       1, 1, 4, 4, 2.0,
       {"......",  //
        ".rrgg.",
        ".rrgg.",
        ".bb##.",
        ".bb##.",
        "......"}},
      {"wide image, tall box",
       {"rrgg", "bb##"},
       1, 0, 4, 6, 1.0,
       {"......",  //
        "......",
        ".rrgg.",
        ".bb##.",
        "......",
        "......"}},
      {"tall image, wide box: centred across",
       {"r", "g", "b"},
       0, 0, 6, 3, 1.0,
       {"..r...",  //
        "..g...",
        "..b...",
        "......",
        "......",
        "......"}},
      {"shrunk, dropping lines",
       {"rrgg", "rrgg", "bb##", "bb##"},
       2, 2, 2, 2, 0.5,
       {"......",  //
        "......",
        "..rg..",
        "..b#..",
        "......",
        "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKelvraBitmap image;
    Fill(image, c.image);
    GdiCanvas canvas(6, 6);
    PaintImage(canvas.dc(), &image, c.x, c.y, c.width, c.height);
    EXPECT_EQ(Rows(canvas), c.expected);
    EXPECT_DOUBLE_EQ(image.DisplayScale, c.scale);
    EXPECT_FALSE(image.DCInUse);  // the image's context was given back
  }
}

TEST(PaintImage, HundredByFiftyInAHundredSquareSitsTwentyFiveDown) {
  TKelvraBitmap image;
  ASSERT_TRUE(image.Create(100, 50, nullptr, 24));  // black
  GdiCanvas canvas(100, 100);
  PaintImage(canvas.dc(), &image, 0, 0, 100, 100);
  for (int y : {0, 24, 25, 74, 75, 99}) {
    SCOPED_TRACE(testing::Message() << "row " << y);
    const bool inside = y >= 25 && y < 75;
    EXPECT_EQ(canvas.At(0, y), inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(99, y), inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
  }
}

TEST(PaintImage, NothingToDrawDrawsNothingAndSaysNothing) {
  MessageCatcher catcher;
  TKelvraBitmap empty;  // no pixels
  TKelvraBitmap image;
  Fill(image, {"rg"});
  GdiCanvas canvas(6, 6);
  const Picture blank(6, "......");
  PaintImage(canvas.dc(), nullptr, 0, 0, 6, 6);
  PaintImage(canvas.dc(), &empty, 0, 0, 6, 6);
  PaintImage(canvas.dc(), &image, 0, 0, 0, 6);  // an empty box
  PaintImage(canvas.dc(), &image, 0, 0, 6, -2);
  EXPECT_EQ(Rows(canvas), blank);
  EXPECT_DOUBLE_EQ(image.DisplayScale, 1.0);
  EXPECT_TRUE(catcher.messages.empty());
}

TEST(PaintImage, AFailedCopyShowsTheMessage) {
  MessageCatcher catcher;
  TKelvraBitmap image;
  Fill(image, {"rg"});
  const HDC held = image.GetDC();  // the image's only context is out
  ASSERT_NE(held, nullptr);
  GdiCanvas canvas(6, 6);
  PaintImage(canvas.dc(), &image, 0, 0, 6, 6);
  image.ReleaseDC(held);
  EXPECT_EQ(catcher.messages, (std::vector<std::string>{"Image Copy fail //s"}));
}

// Shrinking keeps whole source pixels (COLORONCOLOR): a line of alternating colours comes
// out in one of them, not in the black that ANDing them (the device context's default
// mode) would give; and the device context's own mode is given back.
TEST(PaintImage, ShrinkingDropsPixelsInsteadOfBlendingThem) {
  TKelvraBitmap image;
  Fill(image, {"rgrgrgrg", "rgrgrgrg"});
  GdiCanvas canvas(6, 6);
  ASSERT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE);
  PaintImage(canvas.dc(), &image, 1, 1, 4, 1);
  const std::string row = Rows(canvas)[1];
  EXPECT_TRUE(row == ".rrrr." || row == ".gggg.") << row;
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE);
}

}  // namespace
}  // namespace kelvra

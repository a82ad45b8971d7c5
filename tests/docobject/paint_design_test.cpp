// The design-time marks: the dashed frame, the eight handle squares where HandleAt finds
// the handles, and the highlight mark that a second drawing takes away.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "support/gdi_canvas.h"

namespace kelvra {
namespace {

using test::GdiCanvas;
using Picture = std::vector<std::string>;

// Splits the canvas's text picture at line feeds into one string per pixel row, so a test can
// compare it with a literal list of rows. White comes out as '.' and black as '#'; the key gives
// letters to other colours. A final line feed adds no empty row, because getline fails once
// nothing is left to read.
Picture Rows(const GdiCanvas& canvas, const std::string& key = "") {
  Picture rows;
  std::istringstream in(canvas.Picture(GdiCanvas::RGB_WHITE, key));
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// A concrete element with nothing but a position. The handle test needs it for ControlRect and
// HandleAt; painting and the stream methods are stubs that no test here relies on.
class PlainElement : public KvDocElement {
 public:
  PlainElement(int l, int t, int r, int b) : KvDocElement(ElementKind::Box, 1, vcl::clBlack, l, t, r, b) {}
  void DesignPaint(KvDocSheet*, win32::HDC, const TViewStatus&, bool, bool, int, bool) override {}
  bool LoadFromFile(win32::HANDLE, std::int32_t) override { return false; }
  bool SaveToFile(win32::HANDLE) override { return false; }
};

// The rectangle's right and bottom count as drawn pixels: column 31 and row 4 carry the outline,
// and the canvas is wide enough to show anything beyond them. The expected rows fit one pattern of
// 18 pixels on and 6 off that starts at (31, 1), runs left and carries on round the corners. The
// top edge has 18 on, 6 off and 7 on; that last dash goes on down the left side and ends at column
// 9 of the bottom row.
TEST(PaintDesignFrame, DashedOutlineIncludingRightAndBottom) {
  GdiCanvas canvas(34, 6);
  PaintDesignFrame(canvas.dc(), vcl::TRect(1, 1, 31, 4));
  EXPECT_EQ(Rows(canvas), (Picture{"..................................",  //
                                   ".#######......##################..",
                                   ".#.............................#..",
                                   ".#.............................#..",
                                   ".#########......################..",
                                   ".................................."}));
}

// Ties the drawing to the hit test, so a change to the size or place of the squares in one without
// the other fails here. Each square is 5 by 5 pixels, reaching 2 pixels either side of its handle
// point. The element is 10 high, so the three squares on its left side fill rows 2 to 6, 7 to 11
// and 12 to 16 without overlapping, and each pixel tested belongs to one handle.
TEST(PaintDesignFrameWithHandles, SquaresSitWhereHandleAtFindsThem) {
  PlainElement e(6, 4, 22, 14);
  const TViewStatus view;  // zoom 1 at the origin: control pixels are document units
  GdiCanvas canvas(28, 19);
  PaintDesignFrameWithHandles(canvas.dc(), e.ControlRect(&view));
  EXPECT_EQ(Rows(canvas), (Picture{"............................",  //
                                   "............................",
                                   "....#####...#####...#####...",
                                   "....#...#...#...#...#...#...",
                                   "....#.#################.#...",
                                   "....#.#.#...#...#...#.#.#...",
                                   "....#####...#####...#####...",
                                   "....#####...........#####...",
                                   "....#...#...........#.#.#...",
                                   "....#...#...........#...#...",
                                   "....#...#...........#...#...",
                                   "....#####...........#####...",
                                   "....#####...#####...#####...",
                                   "....#.#.#...#...#...#...#...",
                                   "....#.################..#...",
                                   "....#...#...#...#...#...#...",
                                   "....#####...#####...#####...",
                                   "............................",
                                   "............................"}));
  struct Handle {
    int x, y;
    std::uint8_t code;
  };
  // The points are the corners and the middles of the sides: (6 + 22) / 2 = 14 across and (4 + 14)
  // / 2 = 9 down.
  const Handle handles[] = {
      {6, 4, TrackHandle::TopLeft},     {14, 4, TrackHandle::Top},     {22, 4, TrackHandle::TopRight},
      {6, 9, TrackHandle::Left},        {22, 9, TrackHandle::Right},   {6, 14, TrackHandle::BottomLeft},
      {14, 14, TrackHandle::Bottom},    {22, 14, TrackHandle::BottomRight},
  };
  for (const Handle& h : handles) {
    for (int y = h.y - 2; y <= h.y + 2; ++y) {
      for (int x = h.x - 2; x <= h.x + 2; ++x) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        EXPECT_EQ(e.HandleAt(x, y), h.code);
      }
    }
    // The square's outline is drawn on its edge pixels.
    EXPECT_EQ(canvas.At(h.x - 2, h.y - 2), 0u);
    EXPECT_EQ(canvas.At(h.x + 2, h.y + 2), 0u);
  }
}

// The mark lies 3 pixels inside the rectangle on each side, so (0, 0, 11, 8) gives columns 3 to 8
// and rows 3 to 5, both ends included. The red starts at column 4, which leaves column 3 of the
// mark on white and tests both colours in one picture.
TEST(PaintHighlight, InvertsTheInsideAndASecondCallRestoresIt) {
  GdiCanvas canvas(12, 9);
  PaintBackground(canvas.dc(), vcl::clRed, 1.0, vcl::TRect(4, 0, 11, 8));  // columns 4..11
  const Picture before = Rows(canvas, "FF0000=r 00FFFF=c");
  PaintHighlight(canvas.dc(), vcl::TRect(0, 0, 11, 8));
  // Red turns cyan and white black over (3, 3)-(8, 5); the rest is untouched.
  EXPECT_EQ(Rows(canvas, "FF0000=r 00FFFF=c"), (Picture{"....rrrrrrrr",  //
                                                         "....rrrrrrrr",
                                                         "....rrrrrrrr",
                                                         "...#cccccrrr",
                                                         "...#cccccrrr",
                                                         "...#cccccrrr",
                                                         "....rrrrrrrr",
                                                         "....rrrrrrrr",
                                                         "....rrrrrrrr"}));
  // Inverting undoes itself only over the same pixels, so the second call has to pass the same
  // rectangle as the first.
  PaintHighlight(canvas.dc(), vcl::TRect(0, 0, 11, 8));
  EXPECT_EQ(Rows(canvas, "FF0000=r 00FFFF=c"), before);
}

}  // namespace
}  // namespace kelvra

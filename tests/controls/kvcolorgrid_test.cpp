// KvColorGrid: grid shapes, cell rectangles, scrolling, colours kept across count changes,
// hit tests with the highlight, the painted picture, and layouts for controls too small
// for one cell pitch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/kvcolorgrid.h"
#include "platform/vcl/forms.h"

namespace kelvra {
namespace {

struct Grid : ::testing::Test {
  vcl::TForm form{nullptr};
  KvColorGrid* grid = new KvColorGrid(&form);
  void SetUp() override {
    form.SetBounds(0, 0, 240, 140);
    form.SetColor(vcl::clBlack);
    grid->SetParent(&form);
  }
  vcl::TColor At(int x, int y) const { return form.Pixel(grid->Left() + x, grid->Top() + y); }
};

TEST_F(Grid, Defaults) {
  EXPECT_EQ(grid->Width(), 200);
  EXPECT_EQ(grid->Height(), 100);
  EXPECT_EQ(grid->BackColor(), vcl::clWhite);
  EXPECT_EQ(grid->ColorCount(), 0);
  EXPECT_EQ(grid->Pos(), 0);
  EXPECT_FALSE(grid->Outline());
  EXPECT_EQ(grid->Selected(), -1);
  EXPECT_FALSE(grid->Scrollable());
}

TEST_F(Grid, ShapeFollowsTheCountAndTheSize) {
  struct Case {
    int width, height, count;
    int columns, rows, cellWidth, cellHeight;
    bool scrollable;
    int maxPos;  // checked only when scrollable
  };
  const Case cases[] = {
      {200, 100, 16, 8, 2, 21, 46, false, 0},   // s = 4, q = 2
      {200, 100, 2, 2, 1, 96, 96, false, 0},    // no more cells than q: one row
      {200, 100, 100, 11, 5, 14, 14, true, 9},  // 55 fit at the smallest pitch
      {200, 100, 101, 11, 5, 14, 14, true, 10}, // 101 = 20 * 5 + 1: one more column
      {200, 100, 55, 11, 5, 14, 16, false, 0},  // fits exactly: columns reduced to 200 / 18
      {100, 200, 16, 2, 8, 46, 21, false, 0},   // taller than wide: rows = s * q
      {100, 200, 1, 1, 1, 96, 196, false, 0},   // one cell fills the control
      {20, 100, 9, 1, 5, 16, 14, true, 1},      // one column: the cells take the width
      {100, 20, 9, 5, 1, 14, 16, true, 4},      // one row: the cells take the height
      {300, 60, 7, 15, 1, 16, 56, false, 0},    // q = 5 < 7: s * q = 15 columns, one row
      {300, 60, 30, 16, 2, 14, 26, false, 0},   // s * q = 30 columns, reduced to 300 / 18
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " with " + std::to_string(c.count));
    KvColorGrid g(nullptr);
    g.SetBounds(0, 0, c.width, c.height);
    g.SetColorCount(c.count);
    EXPECT_EQ(g.Columns(), c.columns);
    EXPECT_EQ(g.Rows(), c.rows);
    EXPECT_EQ(g.CellWidth(), c.cellWidth);
    EXPECT_EQ(g.CellHeight(), c.cellHeight);
    EXPECT_EQ(g.Scrollable(), c.scrollable);
    if (c.scrollable) {
      EXPECT_EQ(g.MaxPos(), c.maxPos);
    }
    EXPECT_EQ(g.Pos(), 0);
  }
}

TEST_F(Grid, CellsAreLaidOutRowByRow) {
  grid->SetColorCount(16);
  for (int k = 0; k < 16; ++k) {
    const int x = (k % 8) * 25 + 2, y = (k / 8) * 50 + 2;
    EXPECT_EQ(grid->CalculatePosition(k), vcl::Rect(x, y, x + 21, y + 46)) << k;
  }
  grid->SetColorCount(2);
  EXPECT_EQ(grid->CalculatePosition(0), vcl::Rect(2, 2, 98, 98));
  EXPECT_EQ(grid->CalculatePosition(1), vcl::Rect(102, 2, 198, 98));
}

TEST_F(Grid, PosIsTakenOnlyWhileScrollingAndWithinRange) {
  grid->SetColorCount(16);
  grid->SetPos(1);
  EXPECT_EQ(grid->Pos(), 0);  // not scrollable

  grid->SetColorCount(100);
  ASSERT_EQ(grid->MaxPos(), 9);
  grid->SetPos(10);
  EXPECT_EQ(grid->Pos(), 0);
  grid->SetPos(-1);
  EXPECT_EQ(grid->Pos(), 0);
  grid->SetPos(9);
  EXPECT_EQ(grid->Pos(), 9);
  grid->SetColorCount(99);
  EXPECT_EQ(grid->Pos(), 0);  // a new count lays out again
}

TEST_F(Grid, ScrollingShiftsEveryCellBackInRowOrder) {
  grid->SetColorCount(100);
  for (int i = 0; i < 100; ++i) grid->ReDrawCell(i, 0x010101 * i);
  grid->SetPos(9);
  form.Update();
  // Cell 9 is drawn first, cell 20 at the start of the second row.
  EXPECT_EQ(At(8, 8), vcl::TColor(0x010101 * 9));
  EXPECT_EQ(At(8, 26), vcl::TColor(0x010101 * 20));
  EXPECT_EQ(grid->GetColorIndex(8, 8), 9);
  EXPECT_EQ(grid->GetColorIndex(8 + 18, 8), 10);
}

TEST_F(Grid, CountChangesKeepTheLeadingColours) {
  grid->SetColorCount(4);
  for (int i = 0; i < 4; ++i) grid->ReDrawCell(i, vcl::clRed + i);
  grid->SetBackColor(vcl::clYellow);
  grid->SetColorCount(6);
  EXPECT_EQ(grid->CellColor(3), vcl::clRed + 3);
  EXPECT_EQ(grid->CellColor(4), vcl::clYellow);
  EXPECT_EQ(grid->CellColor(5), vcl::clYellow);
  grid->SetColorCount(2);
  EXPECT_EQ(grid->ColorCount(), 2);
  EXPECT_EQ(grid->CellColor(1), vcl::clRed + 1);
  grid->SetColorCount(-3);  // ignored
  EXPECT_EQ(grid->ColorCount(), 2);
  grid->ReDrawCell(2, vcl::clBlue);  // outside the cells: ignored
  grid->ReDrawCell(-1, vcl::clBlue);
  EXPECT_EQ(grid->CellColor(1), vcl::clRed + 1);
  grid->DrawNullSquare();
  EXPECT_EQ(grid->CellColor(0), vcl::clYellow);
  EXPECT_EQ(grid->CellColor(1), vcl::clYellow);
}

TEST_F(Grid, HitTestFindsCellsAndHighlightsWithOutline) {
  grid->SetColorCount(16);
  struct Case {
    int x, y, index;
  };
  const Case cases[] = {
      {2, 2, 0},    {22, 47, 0},  {23, 2, -1},   // right edge of cell 0 is outside
      {2, 48, -1},  {0, 0, -1},   {27, 2, 1},    // margins and gaps hit nothing
      {177, 52, 15}, {197, 97, 15}, {198, 98, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(grid->GetColorIndex(c.x, c.y), c.index) << c.x << "," << c.y;
  EXPECT_EQ(grid->Selected(), -1);  // no highlight without Outline

  grid->SetOutline(true);
  EXPECT_EQ(grid->GetColorIndex(30, 60), 9);
  EXPECT_EQ(grid->Selected(), 9);
  EXPECT_EQ(grid->GetColorIndex(0, 0), -1);
  EXPECT_EQ(grid->Selected(), 9);  // a miss leaves it
  grid->SetOutline(false);
  EXPECT_EQ(grid->Selected(), 9);  // stays when Outline goes off

  grid->SetColorCount(0);
  form.Update();
  EXPECT_EQ(grid->Selected(), -1);  // painting with no cells clears it
  EXPECT_EQ(grid->GetColorIndex(10, 10), -1);
}

// Each cell is a box one pixel inside its rectangle, black outline round its colour; the
// highlighted one has a 3-pixel pen two pixels in (its corner pixels rounded off).
TEST_F(Grid, PaintsTheCellsOverTheBackground) {
  grid->SetColorCount(16);
  for (int i = 0; i < 16; ++i) grid->ReDrawCell(i, 0x102030 + 0x0A0000 * i);
  grid->SetOutline(true);
  ASSERT_EQ(grid->GetColorIndex(60, 60), 10);
  form.Update();

  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int k = (y / 50) * 8 + x / 25;
      const int cx = x % 25 - 2, cy = y % 50 - 2;  // position in the cell's rectangle (21 x 46)
      vcl::TColor expected = vcl::clWhite;
      if (k == 10) {
        const int ex = cx < 4 ? cx - 1 : cx > 16 ? 19 - cx : 3;  // distance into the band
        const int ey = cy < 4 ? cy - 1 : cy > 41 ? 44 - cy : 3;
        const bool corner = ex == 0 && ey == 0;
        if (ex >= 0 && ey >= 0 && !corner) expected = ex < 3 || ey < 3 ? vcl::clBlack : 0x102030 + 0x0A0000 * k;
      } else if (cx >= 1 && cx <= 19 && cy >= 1 && cy <= 44) {
        expected = cx == 1 || cx == 19 || cy == 1 || cy == 44 ? vcl::clBlack : 0x102030 + 0x0A0000 * k;
      }
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(Grid, WithoutCellsItIsAPlainBackground) {
  grid->SetBackColor(vcl::clTeal);
  form.Update();
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {100, 50}, {199, 99}}) {
    EXPECT_EQ(At(x, y), vcl::clTeal);
  }
  EXPECT_EQ(form.Pixel(200, 50), vcl::clBlack);
}

// A control lower (or narrower) than one pitch shows one row (column) of cells as high
// (wide) as it allows, scrolling; sizes down to 0 paint without fault.
TEST_F(Grid, ControlsSmallerThanOnePitchStillLayOut) {
  grid->SetBounds(0, 0, 100, 10);
  grid->SetColorCount(8);
  EXPECT_EQ(grid->Rows(), 1);
  EXPECT_EQ(grid->Columns(), 5);
  EXPECT_EQ(grid->CellHeight(), 6);
  EXPECT_TRUE(grid->Scrollable());
  EXPECT_EQ(grid->MaxPos(), 3);
  form.Update();
  EXPECT_EQ(At(3, 3), vcl::clBlack);  // cell 0's outline
  EXPECT_EQ(At(4, 4), vcl::clWhite);  // inside, the new cell's BackColor
  EXPECT_EQ(grid->GetColorIndex(20, 4), 1);

  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 50}, {50, 1}, {3, 3}, {17, 17}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    KvColorGrid* g = new KvColorGrid(&form);
    g->SetParent(&form);
    g->SetBounds(0, 0, w, h);
    g->SetColorCount(5);
    g->SetOutline(true);
    g->GetColorIndex(0, 0);
    form.Invalidate();
    form.Update();
    EXPECT_GE(g->CellWidth(), 0);
    EXPECT_GE(g->CellHeight(), 0);
    delete g;
  }
}

}  // namespace
}  // namespace kelvra

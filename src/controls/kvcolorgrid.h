#pragma once
// KvColorGrid: a palette of colour cells in a grid. The host sets how many cells there are
// (ColorCount) and the colour of each (ReDrawCell), and turns a mouse position into a cell
// index with GetColorIndex, typically from the OnMouseDown or OnMouseMove events the
// control publishes; the control handles no mouse input of its own.
//
// Layout: cells sit on a pitch of their size + 4, with a 2-pixel margin, row by row. When
// the cells do not all fit at the smallest pitch (18: a 14-pixel cell and the gap), they
// keep that size and the grid scrolls by whole cells through Pos. The shape is computed
// when ColorCount changes, not when the control is resized.
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/graphiccontrol.h"

namespace kelvra {

class KELVRA_API KvColorGrid : public vcl::TGraphicControl {
 public:
  // 200 x 100, white background, no cells, nothing highlighted.
  explicit KvColorGrid(vcl::TComponent* AOwner);
  ~KvColorGrid() override;

  // Background, and the colour new cells take. Existing cells keep theirs; assigning the
  // current value still repaints.
  vcl::TColor BackColor() const { return backColor_; }
  void SetBackColor(vcl::TColor Value);
  // A new count keeps the leading cells' colours, gives new cells BackColor, lays the grid
  // out again (Pos back to 0) and repaints. Negative counts are ignored.
  int ColorCount() const { return static_cast<int>(colors_.size()); }
  void SetColorCount(int Value);
  // The cell offset of the first cell shown; taken only while the grid scrolls, within
  // 0..MaxPos() and when it differs.
  int Pos() const { return pos_; }
  void SetPos(int Value);
  // Whether a hit in GetColorIndex highlights the cell.
  bool Outline() const { return outline_; }
  void SetOutline(bool Value);

  // Chooses the cell size and grid shape for ColorCount, Width and Height; Pos back to 0.
  void CalculateWidHei();
  // The rectangle of the k-th laid-out position (k may lie before the first or past the
  // last position shown).
  vcl::TRect CalculatePosition(int k) const;
  // Fills the control with BackColor, drops every cell and the highlight.
  void InitGrid();
  // Draws every cell: outlined box in the cell's colour, the highlighted one with a
  // 3-pixel pen.
  void DrawSquare();
  // Cell Index takes colour c and the control repaints; an index outside the cells is
  // ignored.
  void ReDrawCell(int Index, vcl::TColor c);
  // Every cell takes BackColor; repaints.
  void DrawNullSquare();
  // The first cell whose rectangle holds (x, y) (left and top inclusive), or -1. With
  // Outline it becomes the highlighted cell and the control repaints.
  int GetColorIndex(int x, int y);

  // The layout and state, as computed.
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Scrollable() const { return scrollable_; }
  int MaxPos() const { return maxPos_; }
  int Selected() const { return selected_; }
  vcl::TColor CellColor(int Index) const { return colors_.at(static_cast<std::size_t>(Index)); }

  static const vcl::TMetaClass& MetaClass();
  vcl::TClass ClassType() const override { return &MetaClass(); }

 protected:
  // With cells: BackColor over the client area, then DrawSquare; without: InitGrid.
  void Paint() override;

 private:
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  int pos_ = 0;
  int selected_ = -1;
  vcl::TColor backColor_ = vcl::clWhite;
  bool scrollable_ = false;
  bool outline_ = false;
  int maxPos_ = 0;
  std::vector<vcl::TColor> colors_;  // one per cell
};

namespace kvcolorgrid {
// Puts KvColorGrid on the palette page "Kelvra".
KELVRA_API void Register();
}  // namespace kvcolorgrid

}  // namespace kelvra

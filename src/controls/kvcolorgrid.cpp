/*
 * Lays a list of colours out as a grid of cells, paints them and maps points back to cell indices.
 * A new cell count runs the layout, which leaves the cell size, the grid shape and the scroll
 * range in members. Painting and hit testing both take their rectangles from that stored layout
 * through one position function, shifted by the scroll offset, so a hit agrees with what is on
 * screen. The setters repaint through Refresh, and an empty grid is painted as plain background.
 * At load time the class also queues its own palette registration.
 */
#include "controls/kvcolorgrid.h"

#include <algorithm>

#include "platform/vcl/registry.h"

namespace kelvra {

namespace {

constexpr int kGap = 4;            // between cells; half of it is the margin
constexpr int kMinCell = 14;       // the cell size of a scrolling grid
constexpr int kMinPitch = kMinCell + kGap;

// The smallest s with s * s >= n (n >= 1).
int CeilSqrt(int n) {
  // Counting up from 0 gives 4 for n = 10, since 3 * 3 is still short.
  int s = 0;
  while (s * s < n) ++s;
  return s;
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

KvColorGrid::KvColorGrid(vcl::TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(Left(), Top(), 200, 100);
  Canvas()->Brush()->SetStyle(vcl::bsSolid);
  Canvas()->Pen()->SetColor(vcl::clBlack);
  Canvas()->Pen()->SetWidth(3);
}

KvColorGrid::~KvColorGrid() = default;

void KvColorGrid::SetBackColor(vcl::TColor Value) {
  backColor_ = Value;
  Refresh();
}

// The list is resized first because the layout reads the count from it. A count of 0 skips the
// layout, which would otherwise arrive at 0 columns and divide by them.
void KvColorGrid::SetColorCount(int Value) {
  if (Value == ColorCount() || Value < 0) return;
  colors_.resize(static_cast<std::size_t>(Value), backColor_);
  if (Value > 0) {
    CalculateWidHei();
  } else {
    pos_ = 0;
  }
  Refresh();
}

void KvColorGrid::SetPos(int Value) {
  // maxPos_ is written only by a scrolling layout and may be left from an earlier one, so
  // scrollable_ has to be tested as well.
  if (!scrollable_ || Value < 0 || Value > maxPos_ || Value == pos_) return;
  pos_ = Value;
  Refresh();
}

void KvColorGrid::SetOutline(bool Value) {
  if (Value == outline_) return;
  outline_ = Value;
  Refresh();
}

void KvColorGrid::CalculateWidHei() {
  const int n = ColorCount();
  const int w = Width();
  const int h = Height();
  const int c0 = w / kMinPitch;
  const int r0 = h / kMinPitch;
  if (c0 * r0 < n) {
    // Not all cells fit: fixed small cells, scrolling. A control less than one pitch
    // across (or high) gets one column (row) of cells as wide (high) as it allows.
    scrollable_ = true;
    columns_ = std::max(c0, 1);
    rows_ = std::max(r0, 1);
    // The test also catches a control with room for exactly one pitch: a width of 30 gives one
    // cell 26 wide, not 14.
    cellWidth_ = columns_ == 1 ? std::max(w - kGap, 0) : kMinCell;
    cellHeight_ = rows_ == 1 ? std::max(h - kGap, 0) : kMinCell;
    // Columns that n cells need at rows_ per column, less the columns shown.
    maxPos_ = n % rows_ == 0 ? n / rows_ - columns_ : n / rows_ - (columns_ - 1);
  } else {
    // Everything fits (so w, h >= 18): the cells grow to fill the control.
    const int s = CeilSqrt(n);
    if (h < w) {
      const int q = w / h;
      if (n > q) {
        // 10 cells in 200 x 100: q = 2 and s = 4 give 8 columns and 2 rows, so cells are 21 x 46.
        columns_ = q * s;
        // 50 cells in 200 x 100 ask for 16 columns, a pitch of only 12; the limit makes it 11
        // columns and 5 rows, with cells of 14 x 16.
        if (w / columns_ < kMinPitch) columns_ = w / kMinPitch;
        rows_ = CeilDiv(n, columns_);
      } else {
        columns_ = n;
        rows_ = 1;
      }
    } else {
      // Mirror image of the wide case, with rows chosen first and columns derived from them.
      const int q = h / w;
      if (n > q) {
        rows_ = s * q;
        if (h / rows_ < kMinPitch) rows_ = h / kMinPitch;
        columns_ = CeilDiv(n, rows_);
      } else {
        rows_ = n;
        columns_ = 1;
      }
    }
    cellWidth_ = w / columns_ - kGap;
    cellHeight_ = h / rows_ - kGap;
    scrollable_ = false;
  }
  pos_ = 0;
}

vcl::TRect KvColorGrid::CalculatePosition(int k) const {
  int x, y;
  // A single row does not wrap, so positions past the last column run off to the right and
  // scrolling slides them into view.
  if (rows_ < 2) {
    x = k * (cellWidth_ + kGap) + kGap / 2;
    y = kGap / 2;
  } else {
    // Division truncates towards 0, so a negative k lands left of the control, above it, or both:
    // with 11 columns of 14-pixel cells, k = -1 gives x = -16.
    x = (k % columns_) * (cellWidth_ + kGap) + kGap / 2;
    y = (k / columns_) * (cellHeight_ + kGap) + kGap / 2;
  }
  return vcl::Rect(x, y, x + cellWidth_, y + cellHeight_);
}

void KvColorGrid::InitGrid() {
  Canvas()->Brush()->SetColor(backColor_);
  Canvas()->FillRect(ClientRect());
  colors_.clear();
  selected_ = -1;
}

void KvColorGrid::DrawSquare() {
  vcl::TCanvas* canvas = Canvas();
  for (int i = 0; i < ColorCount(); ++i) {
    canvas->Brush()->SetColor(colors_[static_cast<std::size_t>(i)]);
    const vcl::TRect r = CalculatePosition(i - pos_);
    // The 3-pixel pen reaches one pixel to each side of its line, so the extra inset keeps the
    // frame's outer edge where the thin one has it.
    const int inset = i == selected_ ? 2 : 1;
    // Only a cell squeezed below a few pixels (a degenerate layout) has no inside.
    if (r.right - inset < r.left + inset || r.bottom - inset < r.top + inset) continue;
    canvas->Pen()->SetWidth(i == selected_ ? 3 : 1);
    canvas->Rectangle(r.left + inset, r.top + inset, r.right - inset, r.bottom - inset);
  }
}

void KvColorGrid::ReDrawCell(int Index, vcl::TColor c) {
  if (Index < 0 || Index >= ColorCount()) return;
  colors_[static_cast<std::size_t>(Index)] = c;
  Refresh();
}

void KvColorGrid::DrawNullSquare() {
  std::fill(colors_.begin(), colors_.end(), backColor_);
  Refresh();
}

int KvColorGrid::GetColorIndex(int x, int y) {
  for (int i = 0; i < ColorCount(); ++i) {
    // The 4-pixel gaps belong to no cell; a point there yields -1 and leaves the previous
    // highlight alone.
    if (!CalculatePosition(i - pos_).Contains(vcl::Point(x, y))) continue;
    if (outline_) {
      selected_ = i;
      Refresh();
    }
    return i;
  }
  return -1;
}

void KvColorGrid::Paint() {
  if (colors_.empty()) {
    // InitGrid draws without calling Refresh, so using it during a paint does not request another
    // one.
    InitGrid();
    return;
  }
  Canvas()->Brush()->SetColor(backColor_);
  Canvas()->FillRect(ClientRect());
  DrawSquare();
}

const vcl::TMetaClass& KvColorGrid::MetaClass() {
  using vcl::MakeProp;
  // Built once, on the first call. The BackColor default repeats the initialiser of backColor_,
  // and the two must stay equal, because VCL streaming leaves out a property that holds its
  // default.
  static const vcl::TMetaClass meta(
      "KvColorGrid", &vcl::TGraphicControl::MetaClass(),
      [](vcl::TComponent* owner) -> vcl::TComponent* { return new KvColorGrid(owner); },
      {vcl::TControl::InheritedProperty("Align"),
       MakeProp("BackColor", vcl::TypeInfoColor(), &KvColorGrid::BackColor, &KvColorGrid::SetBackColor,
                vcl::TPropValue(std::int64_t{vcl::clWhite})),
       MakeProp("ColorCount", vcl::TypeInfoInteger(), &KvColorGrid::ColorCount, &KvColorGrid::SetColorCount,
                std::nullopt),
       MakeProp("Pos", vcl::TypeInfoInteger(), &KvColorGrid::Pos, &KvColorGrid::SetPos, std::nullopt),
       MakeProp("Outline", vcl::TypeInfoBoolean(), &KvColorGrid::Outline, &KvColorGrid::SetOutline, std::nullopt),
       vcl::TControl::InheritedProperty("OnMouseDown"), vcl::TControl::InheritedProperty("OnMouseMove")});
  return meta;
}

namespace kvcolorgrid {
void Register() { vcl::RegisterComponents("Kelvra", {&KvColorGrid::MetaClass()}); }
}  // namespace kvcolorgrid

namespace {
// Exists for its initialiser, which runs when the module loads and hands Register to the registry.
const bool registered = vcl::AddRegisterProc(&kvcolorgrid::Register);
}  // namespace

}  // namespace kelvra

/*
 * Spreads parallel lines over the element's rectangle, all drawn with one pen whose width and
 * dashes scale with the zoom. The orientation byte and the five integers keep the same order in
 * the file record and the memory image, so the load and save methods have to change together.
 */
#include "host/kvdocsheafline.h"

#include <algorithm>

#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "host/hostlook.h"
#include "host/hostpen.h"

namespace kelvra {

using namespace win32;

KvDocSheafLine::KvDocSheafLine(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom)
    : KvDocElement(ElementKind::SheafLine, 0, vcl::clBlack, left, top, right, bottom) {
  Owner = owner;
}

void KvDocSheafLine::Paint(HDC dc, const TViewStatus& view, int) {
  const vcl::TRect r = ControlRect(&view);
  // Any value other than Vertical counts as horizontal. The extent below is computed in 64 bits so
  // the subtraction cannot overflow.
  const bool vertical = Orientation == Vertical;
  // Lines sit at the fractions i / (n + 1) of the extent across them.
  const std::int64_t extent = vertical ? std::int64_t{r.right} - r.left : std::int64_t{r.bottom} - r.top;
  // An extent of 10 leaves room for 9 lines, one of 1 or less for none. With this limit
  // neighbouring lines are at least one pixel apart, and a huge LineCount cannot prolong the loop.
  const std::int64_t count = std::min<std::int64_t>(LineCount, extent - 1);
  if (count <= 0) return;
  const double zoom = ZoomOf(view);
  DcScope scope(dc);
  // PixelWidth returns at least 1, so an unset dash length would turn into a one-pixel dash. The
  // explicit gap of 0 makes MakeDashPen fall back to a solid pen instead.
  scope.SelectOwned(MakeDashPen(PixelWidth(DashOn, zoom), DashOn > 0 && DashOff > 0 ? PixelWidth(DashOff, zoom) : 0,
                                PixelWidth(LineWidth, zoom), LineColor));
  for (std::int64_t i = 1; i <= count; ++i) {
    // Multiplying before dividing keeps the spacing even: three lines in an extent of 10 fall at
    // 2, 5 and 7, where dividing first would give 2, 4 and 6.
    const auto at = static_cast<int>(i * extent / (count + 1));
    if (vertical) {
      MoveToEx(dc, r.left + at, r.top, nullptr);
      LineTo(dc, r.left + at, r.bottom + 1);
    } else {
      MoveToEx(dc, r.left, r.top + at, nullptr);
      LineTo(dc, r.right + 1, r.top + at);
    }
  }
}

void KvDocSheafLine::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected, int viewMode,
                          bool) {
  PaintHostDesign(*this, sheet, dc, view, selected, viewMode);
}

void KvDocSheafLine::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  PaintHostHighlight(*this, dc, view);
}

bool KvDocSheafLine::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  StreamReader in(file);
  return in.Byte(Orientation) && in.Int32(LineCount) && in.Int32(LineWidth) && in.Int32(LineColor) &&
         in.Int32(DashOn) && in.Int32(DashOff);
}

bool KvDocSheafLine::SaveToFile(HANDLE file) {
  StreamWriter out(file);
  return out.Byte(Orientation) && out.Int32(LineCount) && out.Int32(LineWidth) && out.Int32(LineColor) &&
         out.Int32(DashOn) && out.Int32(DashOff);
}

std::uint8_t* KvDocSheafLine::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Byte(Orientation);
  // Five integers after the byte make 1 + 5 * 4 = 21, the constant in BufferSize. The list in
  // LoadFromBuffer must name the fields in the same order.
  for (std::int32_t v : {LineCount, LineWidth, LineColor, DashOn, DashOff}) out.Int32(v);
  return out.pos();
}

const std::uint8_t* KvDocSheafLine::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  Orientation = in.Byte();
  for (std::int32_t* v : {&LineCount, &LineWidth, &LineColor, &DashOn, &DashOff}) *v = in.Int32();
  return in.pos();
}

}  // namespace kelvra

/*
 * Strokes a single line through the element's rectangle and stores its three own fields. The pen's
 * width follows the zoom, and a scope puts the device context back when painting ends.
 */
#include "host/kvdocline.h"

#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "host/hostlook.h"
#include "host/hostpen.h"

namespace kelvra {

using namespace win32;

KvDocLine::KvDocLine(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom)
    : KvDocElement(ElementKind::Line, 0, vcl::clBlack, left, top, right, bottom) {
  Owner = owner;
}

void KvDocLine::Paint(HDC dc, const TViewStatus& view, int) {
  const vcl::TRect r = ControlRect(&view);
  DcScope scope(dc);
  scope.SelectOwned(MakeLinePen(LineStyle, PixelWidth(LineWidth, ZoomOf(view)), FrameColor));
  // Right and bottom belong to the element, so straight lines run one pixel past them
  // (LineTo leaves its end point out).
  const int mx = (r.left + r.right) / 2;
  // The middle is truncated: an element from 10 to 21 has its line at 15.
  const int my = (r.top + r.bottom) / 2;
  switch (Direction) {
    case Vertical: MoveToEx(dc, mx, r.top, nullptr), LineTo(dc, mx, r.bottom + 1); break;
    // Diagonals aim at the corner itself, without the extra pixel the straight lines get.
    case FallingDiagonal: MoveToEx(dc, r.left, r.top, nullptr), LineTo(dc, r.right, r.bottom); break;
    case RisingDiagonal: MoveToEx(dc, r.left, r.bottom, nullptr), LineTo(dc, r.right, r.top); break;
    // LoadFromFile takes any byte as Direction; a value above 3 ends up here and is drawn as a
    // horizontal line.
    default: MoveToEx(dc, r.left, my, nullptr), LineTo(dc, r.right + 1, my); break;
  }
}

void KvDocLine::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected, int viewMode,
                          bool) {
  PaintHostDesign(*this, sheet, dc, view, selected, viewMode);
}

void KvDocLine::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  PaintHostHighlight(*this, dc, view);
}

bool KvDocLine::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  StreamReader in(file);
  // The chain stops at the first failure and leaves the later fields as they were, so a false
  // result can mean a mix of new and old values.
  return in.Byte(Direction) && in.Int32(LineWidth) && in.Byte(LineStyle);
}

bool KvDocLine::SaveToFile(HANDLE file) {
  StreamWriter out(file);
  return out.Byte(Direction) && out.Int32(LineWidth) && out.Byte(LineStyle);
}

std::uint8_t* KvDocLine::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  // 1 + 4 + 1 makes the 6 bytes that BufferSize returns as a constant. A new field has to go
  // there, here and into LoadFromBuffer at the same place.
  out.Byte(Direction);
  out.Int32(LineWidth);
  out.Byte(LineStyle);
  return out.pos();
}

const std::uint8_t* KvDocLine::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  Direction = in.Byte();
  LineWidth = in.Int32();
  LineStyle = in.Byte();
  return in.pos();
}

}  // namespace kelvra

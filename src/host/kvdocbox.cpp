/*
 * Paints a rectangle with an optional fill and stores its two own fields. The fill goes down
 * before the frame, so the frame stays visible. File record and memory image share one field
 * order, so the load and save methods must change together, along with BufferSize.
 */
#include "host/kvdocbox.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "host/hostlook.h"
#include "platform/win32/user.h"

namespace kelvra {

using namespace win32;

KvDocBox::KvDocBox(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom)
    : KvDocElement(ElementKind::Box, 1, vcl::clBlack, left, top, right, bottom) {
  Owner = owner;
}

void KvDocBox::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  const vcl::TRect r = ControlRect(&view);
  if (Filled) {
    // Right and bottom belong to the box.
    const HBRUSH brush = CreateSolidBrush(vcl::ColorToRGB(FillColor));
    // FillRect leaves out the right and bottom edges, hence the extra one: a box from 10 to 20
    // fills pixels 10 to 20, eleven in all.
    const RECT area{r.left, r.top, r.right + 1, r.bottom + 1};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
  }
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), r);
}

void KvDocBox::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected, int viewMode,
                          bool) {
  PaintHostDesign(*this, sheet, dc, view, selected, viewMode);
}

void KvDocBox::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  PaintHostHighlight(*this, dc, view);
}

bool KvDocBox::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  StreamReader in(file);
  // Stops at the first failed read, so after a false result FillColor may be new while Filled is
  // still the old one.
  return in.Int32(FillColor) && in.Bool(Filled);
}

bool KvDocBox::SaveToFile(HANDLE file) {
  StreamWriter out(file);
  return out.Int32(FillColor) && out.Bool(Filled);
}

std::uint8_t* KvDocBox::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Int32(FillColor);
  out.Bool(Filled);
  return out.pos();
}

const std::uint8_t* KvDocBox::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  FillColor = in.Int32();
  Filled = in.Bool();
  return in.pos();
}

}  // namespace kelvra

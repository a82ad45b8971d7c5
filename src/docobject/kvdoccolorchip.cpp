/*
 * Draws a field's colour as a filled rectangle and stores it with an inset and a text. Design
 * painting lays down the frames, then has PaintValue fill the colour. Loading and copying set the
 * colour through SetColor, so they change it for whatever else shares the cell. The file record
 * and the memory image both run colour, inset, text, so each writer and its reader must change
 * together.
 */
#include "docobject/kvdoccolorchip.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/gdiscope.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;
using gdiscope::GdiObject;
using gdiscope::ScopedSelect;

KvDocColorChip::KvDocColorChip(KvDocObject* owner, std::int32_t inset, vcl::TColor color,
                               const vcl::WideString& text, std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom)
    : KvDocElement(ElementKind::ColorChip, 1, vcl::clBlack, left, top, right, bottom),
      ColorCell(color),
      Text(text),
      Inset(inset) {
  // The element constructor is given no owner, so it is set here.
  Owner = owner;
}

void KvDocColorChip::Paint(HDC dc, const TViewStatus& view, int) {
  PaintBackgroundAndFrame(*this, dc, false, ZoomOf(view), ControlRect(&view));
}

void KvDocColorChip::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected,
                                 int viewMode, bool) {
  if (Handle != TrackHandle::None) {
    DrawTrack(dc, view);
    return;
  }
  const vcl::TRect r = ControlRect(&view);
  if (selected) {
    PaintDesignFrameWithHandles(dc, r);
  } else {
    PaintDesignFrame(dc, r);
  }
  PaintBackgroundAndFrame(*this, dc, false, ZoomOf(view), r);
  // Black counts as no value, so such a chip is not filled here, and its mark covers the whole
  // control rectangle instead of the inset one.
  if (HasValue()) {
    // The colour shows at design time, its highlight mark does not.
    const bool highlight = Highlight;
    Highlight = false;
    PaintValue(sheet, dc, view, false, selected, viewMode, 0);
    Highlight = highlight;
  } else if (Highlight) {
    PaintHighlight(dc, r);
  }
}

void KvDocColorChip::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  const double z = ZoomOf(view);
  // The inset comes from a record and may take the chip beyond any device: every edge is
  // held to the int range, and one short of its top so the right and bottom edges can be
  // made inclusive.
  const double inset = Inset * z;
  auto edge = [](double v) { return std::min(ToPixel(v), std::numeric_limits<int>::max() - 1); };
  // With a control rectangle from 10 to 50, Inset 3 and zoom 2, the inset is 6 and the chip runs
  // from 16 to 44.
  const vcl::TRect chip(edge(r.left + inset), edge(r.top + inset), edge(r.right - inset), edge(r.bottom - inset));
  {
    // The width is cut to a whole number: zoom 2.5 gives 2, and a zoom below 1 gives 0, which GDI
    // draws one pixel wide.
    const GdiObject pen(CreatePen(PS_SOLID, static_cast<int>(z), RGB(0, 0, 0)));
    const GdiObject brush(CreateSolidBrush(vcl::ColorToRGB(GetColor())));
    const ScopedSelect usePen(dc, pen.get());
    const ScopedSelect useBrush(dc, brush.get());
    // Rectangle leaves out its right and bottom edges, hence the added one: 45 is passed to reach
    // 44. If either object is missing nothing is drawn, rather than using whatever the device
    // context held.
    if (usePen.selected() && useBrush.selected()) Rectangle(dc, chip.left, chip.top, chip.right + 1, chip.bottom + 1);
  }
  if (Highlight) PaintHighlight(dc, chip);
}

bool KvDocColorChip::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  StreamReader in(file);
  vcl::TColor color = 0;
  if (!in.Int32(color)) return false;
  SetColor(color);
  std::int32_t inset = 0;
  if (!in.Int32(inset)) return false;
  Inset = inset;
  vcl::WideString text;  // an empty stored text gives an empty Text
  if (!in.Text(text)) return false;
  Text = std::move(text);
  return true;
}

bool KvDocColorChip::SaveToFile(HANDLE file) {
  StreamWriter out(file);
  return out.Int32(GetColor()) && out.Int32(Inset) && out.Text(Text);
}

// The 8 is the two four-byte numbers. The sum must match what SaveToBuffer writes, as that is
// given no buffer length.
int KvDocColorChip::BufferSize() { return 8 + TextSize(Text); }

std::uint8_t* KvDocColorChip::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Int32(GetColor());
  out.Int32(Inset);
  out.Text(Text);
  return out.pos();
}

const std::uint8_t* KvDocColorChip::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  SetColor(in.Int32());
  Inset = in.Int32();
  vcl::WideString text;
  in.Text(text);
  Text = std::move(text);
  return in.pos();
}

bool KvDocColorChip::CopyFrom(const KvDocColorChip& source) {
  SetColor(source.GetColor());
  Inset = source.Inset;
  Text = source.Text;
  return true;
}

}  // namespace kelvra

/*
 * Draws one text over a background and frame, and adds a hint text to what the base class stores.
 * Each load and save method runs its KvDocText counterpart first and goes on where that one
 * stopped, so the base part leads in every layout.
 */
#include "host/kvdoclabel.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "host/hostlook.h"

namespace kelvra {

using namespace win32;

KvDocLabel::KvDocLabel(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom)
    : KvDocText(owner, ElementKind::Label, TextAlign::LeftTop, left, top, right, bottom) {}

void KvDocLabel::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocLabel::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  if (!Text.IsEmpty()) PaintText(this, dc, nullptr, true, Text, Alignment, ZoomOf(view), r);
  if (Highlight) PaintHighlight(dc, r);
}

void KvDocLabel::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected, int viewMode,
                             bool) {
  PaintHostDesign(*this, sheet, dc, view, selected, viewMode);
}

bool KvDocLabel::LoadFromFile(HANDLE file, std::int32_t version) {
  if (!KvDocText::LoadFromFile(file, version)) return false;
  // Read into a local, so HintText keeps its old value when the read fails; the base part has
  // already been replaced by then.
  vcl::WideString hint;  // an empty stored text is an empty hint
  if (!StreamReader(file).Text(hint)) return false;
  HintText = hint;
  return true;
}

bool KvDocLabel::SaveToFile(HANDLE file) {
  return KvDocText::SaveToFile(file) && StreamWriter(file).Text(HintText);
}

// Has to match what SaveToBuffer writes, term by term. The writer there is given only a start
// address, so a count that is too small would let it run past the end of the buffer.
int KvDocLabel::BufferSize() { return KvDocText::BufferSize() + TextSize(Text) + TextSize(HintText); }

std::uint8_t* KvDocLabel::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Text(Text);
  out.Text(HintText);
  return out.pos();
}

const std::uint8_t* KvDocLabel::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  // An empty stored text leaves its destination alone: start from empty ones.
  Text = vcl::WideString();
  HintText = vcl::WideString();
  in.Text(Text);
  in.Text(HintText);
  return in.pos();
}

}  // namespace kelvra

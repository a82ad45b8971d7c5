/*
 * Shows one of several texts, picked by the view mode that comes with the paint call, over a
 * common background and frame. The texts follow the base class's part in array order, in the file
 * record as in the memory image, so the array's length is part of both layouts.
 */
#include "host/kvdocsheaflabel.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "host/hostlook.h"

namespace kelvra {

using namespace win32;

KvDocSheafLabel::KvDocSheafLabel(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom)
    : KvDocText(owner, ElementKind::SheafLabel, TextAlign::LeftTop, left, top, right, bottom) {}

void KvDocSheafLabel::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocSheafLabel::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int viewMode, int) {
  const vcl::TRect r = ControlRect(&view);
  // The range test must come first because viewMode then serves as the index. Mode 5 or -1 draws
  // no text, but the highlight below still appears.
  if (viewMode >= 0 && viewMode < kModeCount && !ModeTexts[viewMode].IsEmpty()) {
    PaintText(this, dc, nullptr, true, ModeTexts[viewMode], Alignment, ZoomOf(view), r);
  }
  if (Highlight) PaintHighlight(dc, r);
}

void KvDocSheafLabel::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool, bool selected,
                                  int viewMode, bool) {
  PaintHostDesign(*this, sheet, dc, view, selected, viewMode);
}

// One filled text is enough, even if the view mode on screen has none. The inherited Text does not
// count.
bool KvDocSheafLabel::HasValue() {
  for (const vcl::WideString& t : ModeTexts) {
    if (!t.IsEmpty()) return true;
  }
  return false;
}

bool KvDocSheafLabel::LoadFromFile(HANDLE file, std::int32_t version) {
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  for (vcl::WideString& t : ModeTexts) {
    // A fresh local each round also protects the old text when a read fails: if the third one
    // fails, the first two texts are new and the other three unchanged.
    vcl::WideString read;  // an empty stored text is an empty text
    if (!in.Text(read)) return false;
    t = read;
  }
  return true;
}

bool KvDocSheafLabel::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  for (const vcl::WideString& t : ModeTexts) {
    if (!out.Text(t)) return false;
  }
  return true;
}

int KvDocSheafLabel::BufferSize() {
  // Adds up the same parts SaveToBuffer writes: the base image, Text, then each mode text. The two
  // must stay in step, since the writer does not learn the buffer's size.
  int size = KvDocText::BufferSize() + TextSize(Text);
  for (const vcl::WideString& t : ModeTexts) size += TextSize(t);
  return size;
}

std::uint8_t* KvDocSheafLabel::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Text(Text);
  for (const vcl::WideString& t : ModeTexts) out.Text(t);
  return out.pos();
}

const std::uint8_t* KvDocSheafLabel::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  // An empty stored text leaves its destination alone: start from empty ones.
  Text = vcl::WideString();
  in.Text(Text);
  for (vcl::WideString& t : ModeTexts) {
    t = vcl::WideString();
    in.Text(t);
  }
  return in.pos();
}

}  // namespace kelvra

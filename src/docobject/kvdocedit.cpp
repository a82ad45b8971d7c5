/*
 * Draws, stores and copies a field that holds five alternative texts and shows the one the view
 * mode picks. Background and text are painted by separate calls, and the design look is left to
 * the shared field design code. Both stored forms begin with the text part's data; the file record
 * then goes through the shared text field routines, while the memory image is written here text by
 * text.
 */
#include "docobject/kvdocedit.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/recordio.h"
#include "docobject/textfieldrecord.h"

namespace kelvra {

using namespace win32;

KvDocEdit::KvDocEdit(KvDocObject* owner, std::uint8_t alignment, const vcl::WideString& userText,
                     std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    : KvDocText(owner, ElementKind::Edit, alignment, left, top, right, bottom), UserText(userText) {}

void KvDocEdit::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocEdit::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                            int viewMode, bool) {
  const DesignLabel label{this, nullptr, u"Edit"};
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, &label);
}

void KvDocEdit::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int viewMode,
                           int hideSuppressible) {
  const vcl::TRect r = ControlRect(&view);
  // The range test guards the index into TextCells: mode 0 takes the first cell and mode 4 the
  // last, while -1 or 5 draws no text. The highlight mark is outside this test, so it appears even
  // when the text is hidden.
  if (viewMode >= 0 && viewMode < kTextCount && (hideSuppressible == 0 || !Suppressible)) {
    const vcl::WideString& text = TextCells[static_cast<std::size_t>(viewMode)].Get();
    if (!text.IsEmpty()) PaintText(this, dc, nullptr, false, text, Alignment, ZoomOf(view), r);
  }
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocEdit::LoadFromFile(HANDLE file, std::int32_t version) {
  // The text part comes first in the record, and a failure there stops the read before this
  // field's own data.
  return KvDocText::LoadFromFile(file, version) &&
         ReadTextFieldRecord(file, version, {HostData1, HostData2, UserText, Suppressible}, TextCells);
}

bool KvDocEdit::SaveToFile(HANDLE file) {
  return KvDocText::SaveToFile(file) &&
         WriteTextFieldRecord(file, {HostData1, HostData2, UserText, Suppressible}, TextCells);
}

bool KvDocEdit::HasValue() {
  for (const ValueCell<vcl::WideString>& cell : TextCells) {
    if (!cell.Get().IsEmpty()) return true;
  }
  return false;
}

// Must count the same texts SaveToBuffer writes, or the image would not match its buffer.
int KvDocEdit::BufferSize() {
  int size = KvDocText::BufferSize() + TextSize(UserText);
  for (const ValueCell<vcl::WideString>& cell : TextCells) size += TextSize(cell.Get());
  return size;
}

std::uint8_t* KvDocEdit::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Text(UserText);
  for (const ValueCell<vcl::WideString>& cell : TextCells) out.Text(cell.Get());
  return out.pos();
}

const std::uint8_t* KvDocEdit::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  // An empty stored text leaves its destination alone: start from empty ones.
  UserText = vcl::WideString();
  in.Text(UserText);
  for (ValueCell<vcl::WideString>& cell : TextCells) {
    vcl::WideString text;
    in.Text(text);
    cell.Set(std::move(text));
  }
  return in.pos();
}

bool KvDocEdit::CopyFrom(KvDocEdit& source, bool copyUserText) {
  CopyTextPart(source);
  HostData1 = source.HostData1;
  HostData2 = source.HostData2;
  if (copyUserText) UserText = source.UserText;
  // Set writes into this field's existing cells, so a field sharing one of them sees the new text
  // too.
  for (int i = 0; i < kTextCount; ++i) TextCells[i].Set(source.TextCells[i].Get());
  return true;
}

}  // namespace kelvra

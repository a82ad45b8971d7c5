/*
 * Moves a sheet's settings and font between the live object, a file record and a memory image.
 * Both stored forms hold the same fields in the same order, so the two save and two load methods
 * and BufferSize have to change together. The font style travels as one byte, packed by StyleBits
 * and unpacked by StyleOf. Elements play no part in this; the sheet only adopts them in AddElement
 * and deletes those still listed at the end.
 */
#include "host/kvhostsheet.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;

namespace {

// Bold with underline gives 1 | 4 = 5, and StyleOf(5) turns that back into the same two styles.
std::uint8_t StyleBits(vcl::TFontStyles style) {
  std::uint8_t bits = 0;
  if (style.Contains(vcl::fsBold)) bits |= 1;
  if (style.Contains(vcl::fsItalic)) bits |= 2;
  if (style.Contains(vcl::fsUnderline)) bits |= 4;
  if (style.Contains(vcl::fsStrikeOut)) bits |= 8;
  return bits;
}

// Bits above 8 are ignored, so an unknown style bit is dropped at the next save.
vcl::TFontStyles StyleOf(std::uint8_t bits) {
  vcl::TFontStyles style;
  if (bits & 1) style << vcl::fsBold;
  if (bits & 2) style << vcl::fsItalic;
  if (bits & 4) style << vcl::fsUnderline;
  if (bits & 8) style << vcl::fsStrikeOut;
  return style;
}

}  // namespace

KvHostSheet::KvHostSheet(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    : KvDocSheet(left, top, right, bottom), font_(std::make_unique<vcl::TFont>()) {}

KvHostSheet::~KvHostSheet() {
  for (int i = 0; i < Elements.Count(); ++i) delete static_cast<KvDocElement*>(Elements.Items(i));
}

int KvHostSheet::AddElement(KvDocElement* element) {
  element->Owner = this;
  return Elements.Add(element);
}

void KvHostSheet::DesignPaint(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, bool) {
  PaintDesignFrame(dc, ControlRect(&view));
}

bool KvHostSheet::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  StreamReader in(file);
  // The && chain reads in record order and stops at the first field that fails.
  if (!(in.Bool(Editable) && in.Int32(SheetNumber) && in.Int32(NumberCounter) && in.Int32(FormulaCounter) &&
        in.Int32(ThirdCounter))) {
    return false;
  }
  // The font is read whole into a new one, so a short record changes nothing of it.
  std::uint8_t charset = 0, style = 0;
  vcl::TColor color = 0;
  vcl::AnsiString name = font_->Name();
  std::int32_t size = 0;
  if (!(in.Byte(charset) && in.Int32(color) && in.Ansi(name) && in.Int32(size) && in.Byte(style))) return false;
  font_->SetCharset(charset);
  font_->SetColor(color);
  font_->SetName(name);
  font_->SetSize(size);
  font_->SetStyle(StyleOf(style));
  return true;
}

bool KvHostSheet::SaveToFile(HANDLE file) {
  StreamWriter out(file);
  return out.Bool(Editable) && out.Int32(SheetNumber) && out.Int32(NumberCounter) && out.Int32(FormulaCounter) &&
         out.Int32(ThirdCounter) && out.Byte(font_->Charset()) && out.Int32(font_->Color()) &&
         out.Ansi(font_->Name()) && out.Int32(font_->Size()) && out.Byte(StyleBits(font_->Style()));
}

// Fixed fields take 1 + 16 + 1 + 4 + 4 + 1 = 27 bytes; only the name's stored size varies.
int KvHostSheet::BufferSize() { return 1 + 4 * 4 + 1 + 4 + AnsiSize(font_->Name()) + 4 + 1; }

std::uint8_t* KvHostSheet::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Bool(Editable);
  for (std::int32_t v : {SheetNumber, NumberCounter, FormulaCounter, ThirdCounter}) out.Int32(v);
  out.Byte(font_->Charset());
  out.Int32(font_->Color());
  out.Ansi(font_->Name());
  out.Int32(font_->Size());
  out.Byte(StyleBits(font_->Style()));
  return out.pos();
}

const std::uint8_t* KvHostSheet::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  Editable = in.Bool();
  // The list order is the stored order and must match the one in SaveToBuffer.
  for (std::int32_t* v : {&SheetNumber, &NumberCounter, &FormulaCounter, &ThirdCounter}) *v = in.Int32();
  // Each read consumes the next field, so these statements cannot be reordered.
  font_->SetCharset(in.Byte());
  font_->SetColor(in.Int32());
  vcl::AnsiString name = font_->Name();
  in.Ansi(name);
  font_->SetName(name);
  font_->SetSize(in.Int32());
  font_->SetStyle(StyleOf(in.Byte()));
  return in.pos();
}

}  // namespace kelvra

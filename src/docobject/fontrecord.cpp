/*
 * Moves fonts between live objects and stored records, with FontFields as the halfway form:
 * FieldsOf feeds the writers, and the readers feed MakeFont. The stream and memory routines must
 * all handle the fields in the same order, or records written by one cannot be read by its
 * counterpart.
 */
#include "docobject/fontrecord.h"

#include "docobject/docstream.h"

namespace kelvra {

namespace {

// The position in this array is the bit number in the stored byte, so reordering it changes the
// meaning of existing records.
constexpr vcl::TFontStyle kStyleBits[] = {vcl::fsBold, vcl::fsItalic, vcl::fsUnderline, vcl::fsStrikeOut};

// Bold with underline gives 1 + 4 = 5.
std::uint8_t StyleByte(vcl::TFontStyles styles) {
  std::uint8_t byte = 0;
  for (int bit = 0; bit < 4; ++bit) {
    if (styles.Contains(kStyleBits[bit])) byte |= static_cast<std::uint8_t>(1u << bit);
  }
  return byte;
}

// Bits 4 to 7 are ignored.
vcl::TFontStyles StylesOf(std::uint8_t byte) {
  vcl::TFontStyles styles;
  for (int bit = 0; bit < 4; ++bit) {
    if (byte & (1u << bit)) styles << kStyleBits[bit];
  }
  return styles;
}

}  // namespace

FontFields FieldsOf(const vcl::TFont& font) {
  return {font.Charset(), font.Color(), font.Name(), font.Size(), StyleByte(font.Style())};
}

std::unique_ptr<vcl::TFont> MakeFont(const FontFields& f) {
  auto font = std::make_unique<vcl::TFont>();
  font->SetCharset(f.charset);
  font->SetColor(f.color);
  font->SetName(f.name);
  font->SetSize(f.size);
  font->SetStyle(StylesOf(f.style));
  return font;
}

bool ReadFontFields(StreamReader& in, FontFields& f) {
  return in.Byte(f.charset) && in.Int32(f.color) && in.Ansi(f.name) && in.Int32(f.size) && in.Byte(f.style);
}

bool WriteFontFields(StreamWriter& out, const FontFields& f) {
  return out.Byte(f.charset) && out.Int32(f.color) && out.Ansi(f.name) && out.Int32(f.size) && out.Byte(f.style);
}

void PutFontFields(MemoryWriter& out, const FontFields& f) {
  out.Byte(f.charset);
  out.Int32(f.color);
  out.Ansi(f.name);
  out.Int32(f.size);
  out.Byte(f.style);
}

FontFields GetFontFields(MemoryReader& in) {
  FontFields f;
  f.charset = in.Byte();
  f.color = in.Int32();
  in.Ansi(f.name);
  f.size = in.Int32();
  f.style = in.Byte();
  return f;
}

// The 10 is 1 + 4 + 4 + 1 for the fixed fields; "Arial" adds 4 + 5, making 19.
int FontFieldsSize(const FontFields& f) { return 10 + AnsiSize(f.name); }

}  // namespace kelvra

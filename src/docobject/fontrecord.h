#pragma once
// Internal to docobject/: a font as element records store it, in both forms:
//   charset     1
//   colour      4   TColor
//   name        8-bit text (docstream.h)
//   point size  4   signed
//   style       1   bold bit 0, italic bit 1, underline bit 2, strike-out bit 3
#include <cstdint>
#include <memory>

#include "docobject/recordio.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/color.h"
#include "platform/vcl/font.h"

namespace kelvra {

struct FontFields {
  std::uint8_t charset = 0;
  vcl::TColor color = 0;
  vcl::AnsiString name;
  std::int32_t size = 0;
  std::uint8_t style = 0;
};

FontFields FieldsOf(const vcl::TFont& font);
// A new font from the stored fields. An empty stored name keeps a new font's face.
std::unique_ptr<vcl::TFont> MakeFont(const FontFields& fields);

// Stream form: false at the first failed call, with `fields` partly filled.
bool ReadFontFields(StreamReader& in, FontFields& fields);
bool WriteFontFields(StreamWriter& out, const FontFields& fields);
// Memory form; its size is 10 + AnsiSize(name).
void PutFontFields(MemoryWriter& out, const FontFields& fields);
FontFields GetFontFields(MemoryReader& in);
int FontFieldsSize(const FontFields& fields);

}  // namespace kelvra

// The published properties of TFont, written as "Font.Name" and so on under the control
// that holds the font. Size is published but not stored: Height carries the value.
#include "platform/vcl/font.h"

namespace vcl {

namespace {

// An integer type with named values. The text for HANGUL_CHARSET is spelled "HANGEUL_CHARSET", so
// the constant and its published name differ.
const TTypeInfo& TypeInfoCharset() {
  static const TTypeInfo t{"TFontCharset",
                           TTypeKind::tkInteger,
                           {{win32::ANSI_CHARSET, "ANSI_CHARSET"},
                            {win32::DEFAULT_CHARSET, "DEFAULT_CHARSET"},
                            {win32::SYMBOL_CHARSET, "SYMBOL_CHARSET"},
                            {win32::SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
                            {win32::HANGUL_CHARSET, "HANGEUL_CHARSET"},
                            {win32::GB2312_CHARSET, "GB2312_CHARSET"},
                            {win32::CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
                            {win32::OEM_CHARSET, "OEM_CHARSET"},
                            {win32::GREEK_CHARSET, "GREEK_CHARSET"},
                            {win32::TURKISH_CHARSET, "TURKISH_CHARSET"},
                            {win32::HEBREW_CHARSET, "HEBREW_CHARSET"},
                            {win32::ARABIC_CHARSET, "ARABIC_CHARSET"},
                            {win32::BALTIC_CHARSET, "BALTIC_CHARSET"},
                            {win32::RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
                            {win32::THAI_CHARSET, "THAI_CHARSET"},
                            {win32::EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"}}};
  return t;
}

const TTypeInfo& TypeInfoPitch() {
  static const TTypeInfo t{
      "TFontPitch", TTypeKind::tkEnumeration, {{fpDefault, "fpDefault"}, {fpVariable, "fpVariable"}, {fpFixed, "fpFixed"}}};
  return t;
}

// The values are the elements' ordinals, fsBold 0 to fsStrikeOut 3, not bit masks.
const TTypeInfo& TypeInfoStyles() {
  static const TTypeInfo t{"TFontStyles",
                           TTypeKind::tkSet,
                           {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"},
                            {fsStrikeOut, "fsStrikeOut"}}};
  return t;
}

}  // namespace

const TMetaClass& TFont::MetaClass() {
  // The lambda runs once, inside the static's initialization, and lets Size and Pitch be adjusted
  // before they are moved into the table. TFont has neither a parent metaclass nor a creator
  // function.
  static const TMetaClass meta = [] {
    TPropInfo size = MakeProp("Size", TypeInfoInteger(), &TFont::Size, &TFont::SetSize, std::nullopt);
    // Size cannot stand in for Height, because rounding loses pixels. At 96 pixels per inch a
    // Height of -10 reads as Size 8 (7.5 rounded up), and setting Size 8 gives Height -11 (10.67
    // rounded up).
    size.Stored = [](const TPersistent&) { return false; };
    TPropInfo pitch = MakeProp("Pitch", TypeInfoPitch(), &TFont::Pitch, &TFont::SetPitch, std::nullopt);
    // Pitch is the one font property with a default. fpDefault is 0, and a default of 0 is not the
    // same as the absent default passed to MakeProp above.
    pitch.Default.emplace(std::int64_t{fpDefault});
    return TMetaClass("TFont", nullptr, nullptr,
                      {MakeProp("Charset", TypeInfoCharset(), &TFont::Charset, &TFont::SetCharset, std::nullopt),
                       MakeProp("Color", TypeInfoColor(), &TFont::Color, &TFont::SetColor, std::nullopt),
                       MakeProp("Height", TypeInfoInteger(), &TFont::Height, &TFont::SetHeight, std::nullopt),
                       MakeProp("Name", TypeInfoString(), &TFont::Name, &TFont::SetName, std::nullopt),
                       std::move(pitch), std::move(size),
                       MakeProp("Style", TypeInfoStyles(), &TFont::Style, &TFont::SetStyle, std::nullopt)});
  }();
  return meta;
}

const TTypeInfo& TFont::TypeInfo() {
  // Calls MetaClass() during its own initialization, so MetaClass() must not call TypeInfo() in
  // turn: re-entering a local static that is still being initialized is undefined behaviour.
  static const TTypeInfo t{"TFont", TTypeKind::tkClass, {}, &TFont::MetaClass()};
  return t;
}

}  // namespace vcl

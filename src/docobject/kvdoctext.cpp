#include "docobject/kvdoctext.h"

#include <algorithm>
#include <utility>

#include "docobject/docstream.h"
#include "docobject/recordio.h"

namespace kelvra {

namespace {

// The font fields of the text part, in record order.
struct FontFields {
  std::uint8_t charset = 0;
  vcl::TColor color = 0;
  vcl::AnsiString name;
  std::int32_t size = 0;
  std::uint8_t style = 0;
};

constexpr vcl::TFontStyle kStyleBits[] = {vcl::fsBold, vcl::fsItalic, vcl::fsUnderline, vcl::fsStrikeOut};

std::uint8_t StyleByte(vcl::TFontStyles styles) {
  std::uint8_t byte = 0;
  for (int bit = 0; bit < 4; ++bit) {
    if (styles.Contains(kStyleBits[bit])) byte |= static_cast<std::uint8_t>(1u << bit);
  }
  return byte;
}

vcl::TFontStyles StylesOf(std::uint8_t byte) {
  vcl::TFontStyles styles;
  for (int bit = 0; bit < 4; ++bit) {
    if (byte & (1u << bit)) styles << kStyleBits[bit];
  }
  return styles;
}

FontFields FieldsOf(const vcl::TFont& font) {
  return {font.Charset(), font.Color(), font.Name(), font.Size(), StyleByte(font.Style())};
}

// A new font from the stored fields. An empty stored name keeps a new font's face.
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

int Trunc(double v) { return static_cast<int>(v); }

// A value that was not 0 scales to at least 1 (with its sign): 0 would ask for the
// default size instead of a small one, and could no longer tell size from height.
int ScaledAwayFromZero(int value, double zoom) {
  const int scaled = Trunc(value * zoom);
  if (value == 0 || scaled != 0) return scaled;
  return value > 0 ? 1 : -1;
}

}  // namespace

int ScaleFontSize(vcl::TFont& font, double zoom) {
  const int size = font.Size();
  if (size > 0) {
    // Left alone when unchanged: going through the point size can move the pixel height.
    const int scaled = ScaledAwayFromZero(size, zoom);
    if (scaled != size) font.SetSize(scaled);
    return size;
  }
  const int height = font.Height();
  font.SetHeight(ScaledAwayFromZero(height, zoom));
  return height;
}

void RestoreFontSize(vcl::TFont& font, int old) {
  if (font.Size() > 0) {
    if (font.Size() != old) font.SetSize(old);
  } else {
    font.SetHeight(old);
  }
}

KvDocText::KvDocText(KvDocObject* owner, std::uint8_t kind, std::uint8_t alignment, std::int32_t left,
                     std::int32_t top, std::int32_t right, std::int32_t bottom)
    : KvDocElement(kind, 1, vcl::clBlack, left, top, right, bottom), Alignment(alignment) {
  Owner = owner;
  font_ = owner != nullptr ? owner->GetFont() : nullptr;
  if (font_ == nullptr) {
    standInFont_ = std::make_unique<vcl::TFont>();
    font_ = standInFont_.get();
  }
  font_->SetName("Tahoma");
  parentFont_ = font_;
}

KvDocText::~KvDocText() = default;

vcl::TFont* KvDocText::OwnerFont() const {
  vcl::TFont* font = Owner != nullptr ? Owner->GetFont() : nullptr;
  return font != nullptr ? font : parentFont_;
}

void KvDocText::TakeOwnFont(std::unique_ptr<vcl::TFont> font) {
  font_ = font.get();
  ownFont_ = std::move(font);  // frees the previous own font, if any
}

void KvDocText::DropOwnFont(vcl::TFont* shared) {
  font_ = shared;
  ownFont_.reset();
}

void KvDocText::SetFont(const vcl::TFont* font) {
  if (font == nullptr) {
    DropOwnFont(parentFont_);
    return;
  }
  if (ownFont_) {
    ownFont_->Assign(font);
    return;
  }
  auto own = std::make_unique<vcl::TFont>();
  own->Assign(font);
  TakeOwnFont(std::move(own));
}

int KvDocText::ScaleFont(vcl::TFont* font, double zoom) {
  vcl::TFont* f = font != nullptr ? font : font_;
  return f != nullptr ? ScaleFontSize(*f, zoom) : 0;
}

void KvDocText::RestoreFont(int old, vcl::TFont* font) {
  vcl::TFont* f = font != nullptr ? font : font_;
  if (f != nullptr) RestoreFontSize(*f, old);
}

bool KvDocText::CopyTextPart(KvDocText& source) {
  SetFont(source.GetFont());
  Alignment = source.Alignment;
  switch (Kind) {
    case ElementKind::Number:
    case ElementKind::Formula:
    case ElementKind::Label:
    case ElementKind::Edit:
    case ElementKind::Memo:
    case ElementKind::Image:
      Back = source.Back;
      break;
    default: break;
  }
  return true;
}

bool KvDocText::LoadFromFile(win32::HANDLE file, std::int32_t version) {
  ReadVersion = version;
  StreamReader in(file);
  bool own = false;
  if (!in.Bool(own)) return false;
  if (own) {
    FontFields fields;
    if (!ReadFontFields(in, fields)) return false;
    TakeOwnFont(MakeFont(fields));
  } else {
    DropOwnFont(OwnerFont());
  }
  std::uint8_t alignment = 0;
  if (!in.Byte(alignment)) return false;
  Alignment = alignment;
  if (version >= kTextReadVersion) {
    vcl::WideString text;  // an empty stored text gives an empty Text
    if (!in.Text(text)) return false;
    // Versions before kTextKeptVersion carry a text that is read and dropped.
    Text = version >= kTextKeptVersion ? std::move(text) : vcl::WideString();
  }
  return true;
}

bool KvDocText::SaveToFile(win32::HANDLE file) {
  StreamWriter out(file);
  if (!out.Bool(OwnFont())) return false;
  if (OwnFont() && !WriteFontFields(out, FieldsOf(*font_))) return false;
  return out.Byte(Alignment) && out.Text(Text);
}

int KvDocText::BufferSize() { return OwnFont() ? 12 + AnsiSize(font_->Name()) : 2; }

std::uint8_t* KvDocText::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Bool(OwnFont());
  if (OwnFont()) {
    const FontFields f = FieldsOf(*font_);
    out.Byte(f.charset);
    out.Int32(f.color);
    out.Ansi(f.name);
    out.Int32(f.size);
    out.Byte(f.style);
  }
  out.Byte(Alignment);
  return out.pos();
}

const std::uint8_t* KvDocText::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  if (in.Bool()) {
    FontFields f;
    f.charset = in.Byte();
    f.color = in.Int32();
    in.Ansi(f.name);
    f.size = in.Int32();
    f.style = in.Byte();
    TakeOwnFont(MakeFont(f));
  }
  Alignment = in.Byte();
  return in.pos();
}

}  // namespace kelvra

#include "docobject/kvdoctext.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "docobject/docstream.h"
#include "docobject/fontrecord.h"
#include "docobject/recordio.h"

namespace kelvra {

namespace {

// Truncated toward zero and kept to the int range (NaN gives 0): a stored size of any
// value, scaled by any zoom, gives a size, never an out-of-range conversion.
int Trunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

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
  FontReplaced(font_, font.get());
  font_ = font.get();
  ownFont_ = std::move(font);  // frees the previous own font, if any
}

void KvDocText::DropOwnFont(vcl::TFont* shared) {
  if (shared != font_) FontReplaced(font_, shared);
  font_ = shared;
  ownFont_.reset();
}

void KvDocText::OwnerFontReplaced(const vcl::TFont* old, vcl::TFont* replacement) {
  if (parentFont_ == old) parentFont_ = replacement;
  if (font_ != old) return;
  FontReplaced(font_, replacement);
  font_ = replacement;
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
  if (OwnFont()) PutFontFields(out, FieldsOf(*font_));
  out.Byte(Alignment);
  return out.pos();
}

const std::uint8_t* KvDocText::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  if (in.Bool()) TakeOwnFont(MakeFont(GetFontFields(in)));
  Alignment = in.Byte();
  return in.pos();
}

}  // namespace kelvra

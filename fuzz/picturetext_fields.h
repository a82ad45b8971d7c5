/*
 * Turns one input byte into a field to be fuzzed: FieldKindOf reduces the byte to a kind, and
 * MakeField builds that kind on a FontOwner. The targets declare the owner before the field, so
 * the field is destroyed first.
 */
#pragma once
// The picture and text field kinds for the fuzz targets: one made fresh by a selector
// byte, on a sheet-like owner with a font.
#include <cstdint>
#include <memory>

#include "docobject/kvdocobject.h"
#include "platform/vcl/font.h"

namespace kelvra::fuzz {

class FontOwner : public KvDocObject {
 public:
  vcl::TFont* GetFont() override { return &font; }
  vcl::TFont font;
};

// Count must stay last, since FieldKindOf divides by it. Adding or moving an entry changes which
// kind a saved input selects.
enum class FieldKind { Image, Signature, Edit, ComboBox, Memo, SheafImage, TextImage, Input, Count };

// With eight kinds, selector 10 gives 10 % 8 = 2, Edit.
inline FieldKind FieldKindOf(std::uint8_t selector) {
  return static_cast<FieldKind>(selector % static_cast<int>(FieldKind::Count));
}

inline std::unique_ptr<KvDocElement> MakeField(FieldKind kind, FontOwner* owner) {
  switch (kind) {
    case FieldKind::Image: return std::make_unique<KvDocImage>(owner, 0, vcl::TRect(0, 0, 20, 16), vcl::WideString(u"c"));
    case FieldKind::Signature: return std::make_unique<KvDocSignature>(owner, 0, 0, 20, 16);
    case FieldKind::Edit: return std::make_unique<KvDocEdit>(owner, 0, vcl::WideString(), 0, 0, 20, 16);
    case FieldKind::ComboBox: return std::make_unique<KvDocComboBox>(owner, 0, vcl::WideString(), 0, 0, 20, 16);
    case FieldKind::Memo: return std::make_unique<KvDocMemo>(owner, 0, 0, 0, 20, 16);
    case FieldKind::SheafImage: return std::make_unique<KvDocSheafImage>(owner, 0, 0, 20, 16);
    case FieldKind::Input:
      return std::make_unique<KvDocInput>(owner, 0, vcl::TRect(0, 0, 20, 16), 1, vcl::clRed, 2, 5);
    default: return std::make_unique<KvDocTextImage>(owner, 0, 0, 20, 16);
  }
}

}  // namespace kelvra::fuzz

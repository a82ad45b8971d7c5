#pragma once
// KvDocText: the base of every element that shows text (number, formula, date, image,
// edit, combo box, memo, input and sheaf image fields, and the host's label, arrow and
// sheaf label). It adds a font, an alignment code and a text to the element base, and
// streams them as the text part that every derived record starts with.
//
// Font ownership: the element's effective font (Font()) is either its owner's font,
// shared and never freed here, or a font of its own, made by SetFont or a load and freed
// with the element. OwnFont() says which, and always agrees with where Font() points.
// The owner must outlive the element, which keeps pointers to the owner's font. An
// element made without an owner font (a free element, an owner that has none) gets a
// "Tahoma" font of its own to stand in as the owner's, so Font() is never none.
//
// Text part of the stream record (little-endian):
//   OwnFont        1   always
//   charset        1   OwnFont
//   colour         4   OwnFont (TColor)
//   font name      8-bit text (docstream.h), OwnFont
//   point size     4   OwnFont, signed
//   style          1   OwnFont: bold bit 0, italic bit 1, underline bit 2, strike-out bit 3
//   Alignment      1   always
//   Text           text (docstream.h); always written, read from version 12 on and kept
//                  from version 15 on
// The memory image is the same without Text, the name in the 8-bit memory form.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/font.h"

namespace kelvra {

// Alignment codes: where the text sits in the element's rectangle.
struct TextAlign {
  static constexpr std::uint8_t LeftTop = 0;
  static constexpr std::uint8_t CenterTop = 1;
  static constexpr std::uint8_t RightTop = 2;
  static constexpr std::uint8_t LeftMiddle = 3;
  static constexpr std::uint8_t CenterMiddle = 4;
  static constexpr std::uint8_t RightMiddle = 5;
  static constexpr std::uint8_t LeftBottom = 6;
  static constexpr std::uint8_t CenterBottom = 7;
  static constexpr std::uint8_t RightBottom = 8;
  static constexpr std::uint8_t Vertical = 9;  // one character per line, centred both ways
};

// The first versions whose records carry a text, and keep it.
inline constexpr std::int32_t kTextReadVersion = 12;
inline constexpr std::int32_t kTextKeptVersion = 15;

// Scales the font by the zoom: the point size when it is above 0, otherwise the pixel
// height, each truncated towards zero (never below 1 when it was not 0, since a size of 0
// asks for the default size). Returns the old value, for RestoreFontSize.
KELVRA_API int ScaleFontSize(vcl::TFont& font, double zoom);
// Gives the point size (or height, chosen as in ScaleFontSize) back.
KELVRA_API void RestoreFontSize(vcl::TFont& font, int old);

class KELVRA_API KvDocText : public KvDocElement {
 public:
  // Frame sides 1, frame colour black. Font() := the owner's font, whose face is then
  // set to "Tahoma" (the owner's font object changes: it is shared); that font is also
  // ParentFont(), the font SetFont(none) goes back to.
  KvDocText(KvDocObject* owner, std::uint8_t kind, std::uint8_t alignment, std::int32_t left, std::int32_t top,
            std::int32_t right, std::int32_t bottom);
  ~KvDocText() override;

  // Slot 0: the effective font.
  vcl::TFont* GetFont() override { return font_; }
  // Slots 6, 7: the text part. A failed read returns false with the groups read so far
  // in place: the font (flag and font together), the alignment, the text; a half-read
  // font is dropped.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slots 15-17: 2 bytes without an own font, 16 + the name's length with one.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  // A stored own font replaces the element's; a stored "no own font" leaves the element's
  // font, own or not, as it is.
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // None: back to ParentFont(), freeing the own font. A font: the own font (made when
  // there is none) takes over all of its attributes.
  void SetFont(const vcl::TFont* font);
  // ScaleFontSize of `font`, or of Font() for none; 0 without a font.
  int ScaleFont(vcl::TFont* font, double zoom);
  void RestoreFont(int old, vcl::TFont* font);
  // The source's effective font as this element's own, its alignment, and for kinds 5,
  // 6, 8, 9, 10 and 11 its background. The text is left to the derived classes.
  bool CopyTextPart(KvDocText& source);

  // The owner's font object `old` is being replaced by `replacement` and may then be
  // freed: Font() and ParentFont(), where they point at it, point at the replacement.
  void OwnerFontReplaced(const vcl::TFont* old, vcl::TFont* replacement);

  bool OwnFont() const { return ownFont_ != nullptr; }
  vcl::TFont* Font() const { return font_; }
  vcl::TFont* ParentFont() const { return parentFont_; }

  std::uint8_t Alignment;
  vcl::WideString Text;

 protected:
  // Called just before Font() comes to point at another font object, while `old` still
  // lives. Elements whose inner elements inherit their font hand the change on.
  virtual void FontReplaced(vcl::TFont* /*old*/, vcl::TFont* /*replacement*/) {}

 private:
  // The owner's current font, or ParentFont() when the owner has none.
  vcl::TFont* OwnerFont() const;
  void TakeOwnFont(std::unique_ptr<vcl::TFont> font);
  void DropOwnFont(vcl::TFont* shared);

  std::unique_ptr<vcl::TFont> ownFont_;       // the element's own font, or none
  std::unique_ptr<vcl::TFont> standInFont_;   // ParentFont() when the owner gave none
  vcl::TFont* font_ = nullptr;                // ownFont_, or a font not owned
  vcl::TFont* parentFont_ = nullptr;          // not owned (unless it is standInFont_)
};

}  // namespace kelvra

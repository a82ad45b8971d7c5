#pragma once
// TFont: face name, size, colour, style and character set of text, and the GDI font made
// from them. Size (points) and Height (pixels; negative for the character height,
// positive for the cell height) are two views of one value, converted through
// PixelsPerInch: Height = -MulDiv(Size, PixelsPerInch, 72), Size = -MulDiv(Height, 72,
// PixelsPerInch), rounding halves away from zero.
#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/color.h"
#include "platform/vcl/graphicsobject.h"
#include "platform/vcl/sets.h"
#include "platform/vcl/typinfo.h"
#include "platform/win32/gdi.h"

namespace vcl {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = win32::BYTE;

class KELVRA_API TFont : public TGraphicsObject {
 public:
  TFont();
  ~TFont() override;

  const AnsiString& Name() const { return name_; }
  void SetName(const AnsiString& Value);
  int Size() const;
  void SetSize(int Value);
  int Height() const { return height_; }
  void SetHeight(int Value);
  int PixelsPerInch() const { return pixelsPerInch_; }
  // Changes the conversion only: Height stays, Size follows.
  void SetPixelsPerInch(int Value) { pixelsPerInch_ = Value; }
  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles Value);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch Value);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset Value);

  // The GDI font of the current attributes (colour is not part of it), made on first use
  // and owned by this object. Valid until the next attribute change.
  win32::HFONT Handle();

  // Copies every attribute of a TFont (PixelsPerInch included) and notifies once.
  void Assign(const TPersistent* Source) override;

  static const TMetaClass& MetaClass();
  static const TTypeInfo& TypeInfo();

 private:
  void Modified();

  AnsiString name_ = "MS Sans Serif";
  int height_ = -11;
  int pixelsPerInch_ = 96;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  TFontCharset charset_ = win32::DEFAULT_CHARSET;
  win32::HFONT handle_ = nullptr;  // owned
};

}  // namespace vcl

#pragma once
// TClrUtil: colour arithmetic shared by the element colours, the HLS picker and the
// colour-catalogue records, and the catalogue record itself.
//
// Packings: TColor red in bits 0-7, green 8-15, blue 16-23; RGBQUAD blue, green, red,
// reserved (always 0 when produced here); 24-bit colour blue 0-7, green 8-15, red 16-23;
// 15-bit colour blue 0-4, green 5-9, red 10-14, bit 15 ignored.
// HLS: hue in degrees (0 <= H < 360, or 999 for a colour without hue), lightness and
// saturation as fractions from 0 to 1.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "platform/vcl/color.h"
#include "platform/win32/windef.h"

namespace kelvra {

// ---- Conversions ----

KELVRA_API vcl::TColor RGB2TColor(std::uint8_t R, std::uint8_t G, std::uint8_t B);
KELVRA_API void TColor2RGB(vcl::TColor color, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B);
KELVRA_API win32::RGBQUAD TColorToRGB(vcl::TColor color);
KELVRA_API vcl::TColor RGBToTColor(win32::RGBQUAD quad);
KELVRA_API win32::RGBQUAD Color24ToRGB(std::uint32_t color);
KELVRA_API std::uint32_t RGBToColor24(win32::RGBQUAD quad);
// Widens each 5-bit component v to (v * 8) | (v / 4), so 31 becomes 255.
KELVRA_API win32::RGBQUAD Color15ToRGB(std::uint16_t color);
// Keeps the top five bits of each component.
KELVRA_API std::uint16_t RGBToColor15(win32::RGBQUAD quad);

// Components are truncated, never rounded, from products with 255 formed in extended
// precision: HLS2RGB(999, 128.0 / 255, 0) gives grey 127, not 128. Components that would
// fall outside 0..255 (L or S out of range) are clamped; a NaN component gives 0.
KELVRA_API void HLS2RGB(double H, double L, double S, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B);
// A grey (R = G = B) gives S 0 and H 999.
KELVRA_API void RGB2HLS(std::uint8_t R, std::uint8_t G, std::uint8_t B, double& H, double& L, double& S);
KELVRA_API vcl::TColor HLS2TColor(double H, double L, double S);
KELVRA_API void TColor2HLS(vcl::TColor color, double& H, double& L, double& S);
KELVRA_API win32::RGBQUAD HLS2RGBQUAD(double H, double L, double S);
KELVRA_API void RGBQUAD2HLS(win32::RGBQUAD quad, double& H, double& L, double& S);

// White when red + green + blue < 384, otherwise black.
KELVRA_API vcl::TColor TColorToBW(vcl::TColor color);

// ---- Colour-catalogue records ----

// Codes of the standard colour book's pages: StandardPage[i - 1] is entry i (1..148);
// entries 149 and 150 are 0. A Pantone 1000 code equal to entry i becomes code i + 20.
extern KELVRA_API const std::int32_t StandardPage[150];

// Packed 8-byte colour record read by TColorData::SetKelColor: a kind (0, 1, 2; anything
// larger is a plain colour), 6-bit components, the code (little-endian) and sub-code.
struct TKelColor {
  std::uint8_t Kind;
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
  std::uint16_t Code;
  std::uint8_t SubCode;
  std::uint8_t Unused;
};
static_assert(sizeof(TKelColor) == 8, "TKelColor is a packed 8-byte record");

// A catalogue entry: a colour named by colour book (the kind) and number. Kinds: 0 plain
// or printer colour, 1 Pantone 1000, 2 Pantone textile, 3 standard, 4 textile; kind + 16
// is a user-defined colour of that base kind, which carries two texts. Loading and the
// Pantone setters' callers turn kinds 1 and 2 into 3 and 4 (PantoneToKvColor).
class KELVRA_API TColorData {
 public:
  // Flags bits: 0-4 kind, bit 4 alone user-defined, 5-6 kept by SetKind, 7 protect.
  static constexpr std::uint16_t kUserFlag = 16;

  TColorData() = default;
  TColorData(const TColorData& other) { Copy(other); }
  TColorData& operator=(const TColorData& other) {
    Copy(other);
    return *this;
  }
  TColorData(TColorData&&) noexcept = default;
  TColorData& operator=(TColorData&&) noexcept = default;
  ~TColorData() = default;

  std::uint16_t GetKind() const { return Flags & 31; }
  void SetKind(std::uint16_t kind) { Flags = static_cast<std::uint16_t>(kind | (Flags & 224)); }
  std::uint16_t GetProtect() const { return (Flags >> 7) & 1; }
  void SetProtect(std::uint16_t protect) { Flags = static_cast<std::uint16_t>((Flags & 127) | (protect << 7)); }
  bool IsUserColor() const { return (Flags & kUserFlag) != 0; }
  vcl::TColor GetColor() const;

  void SetNormal(std::uint8_t R, std::uint8_t G, std::uint8_t B);
  void SetPrinterColor(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  void SetPantone1000(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  void SetPantoneTextile(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  void SetKvStandardColor(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  void SetKvTextileColor(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G, std::uint8_t B);
  // Kind baseKind + 16; both texts are copied (a null text is stored as an empty one).
  void SetUserColor(std::uint16_t baseKind, std::uint16_t code, std::uint8_t subCode, std::uint8_t R,
                    std::uint8_t G, std::uint8_t B, const char* text1, const char* text2);
  // 6-bit components widen as (c * 4) | (c / 16), so 63 becomes 255.
  void SetKelColor(const TKelColor& color);

  // Pantone 1000 (low four bits 1) becomes kind 3 with its code mapped through
  // StandardPage; Pantone textile (2) becomes kind 4 with code + 1000; others unchanged.
  void PantoneToKvColor();

  // -1 when Flags, Code, SubCode and the colour match (Spare is not compared) and, for a
  // user-defined colour, both texts match (an absent text equals an empty one); else 0.
  std::int32_t Compare(const TColorData& other) const;
  void Copy(const TColorData& source);
  // Frees the texts; Flags are unchanged. A colour that is not user-defined keeps none.
  void DeleteUserColor();

  // The catalogue file record. version 0 reads the older 10-byte form without texts; any
  // other version reads the current form, which SaveToFile always writes. Both end with
  // PantoneToKvColor. They return false when the file ended early or a write fell short:
  // a short fixed part leaves an empty plain colour, a short text leaves no texts.
  bool LoadFromFile(win32::HANDLE file, int version);
  bool SaveToFile(win32::HANDLE file) const;

  std::uint16_t Flags = 0;
  std::uint16_t Code = 0;
  std::uint8_t SubCode = 0;
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  std::uint8_t Spare = 0;
  // Zero-terminated, owned; present only for user-defined colours.
  std::unique_ptr<char[]> UserText1;
  std::unique_ptr<char[]> UserText2;

 private:
  void SetCoded(std::uint16_t kind, std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G,
                std::uint8_t B);
};

// Nearest-colour search over a palette: the distance is the sum of the component
// differences, ties broken by the smaller largest difference (the earlier candidate wins
// a full tie). The caller keeps the last candidate that returned 1 and stops at a 2.
class KELVRA_API TSearchColor {
 public:
  TSearchColor(std::uint8_t R, std::uint8_t G, std::uint8_t B) : TargetRed(R), TargetGreen(G), TargetBlue(B) {}

  // 2 exact match (state unchanged), 1 better than every candidate so far, 0 not better.
  int Search(std::uint8_t r, std::uint8_t g, std::uint8_t b);

  std::uint16_t BestSum = 768;
  std::uint16_t BestMax = 256;
  std::uint8_t TargetRed;
  std::uint8_t TargetGreen;
  std::uint8_t TargetBlue;
};

}  // namespace kelvra

#pragma once
// The colour record elements keep for their background: a use flag and the colour as an
// RGBQUAD (blue, green, red, reserved), five bytes in memory in that order. A new record
// is unused and white.
#include "kelvraexport.h"
#include "platform/vcl/color.h"
#include "platform/win32/windef.h"

namespace kelvra {

struct ColorRecord {
  bool Used = false;                         // a background is painted only when set
  win32::RGBQUAD Color{0xFF, 0xFF, 0xFF, 0};  // white
};
static_assert(sizeof(ColorRecord) == 5, "the colour record is a flag byte and an RGBQUAD");

// Unused, white.
KELVRA_API void InitColorRecord(ColorRecord& record);
KELVRA_API vcl::TColor ColorRecordToTColor(const ColorRecord& record);
// Sets the colour only; Used is left as it is.
KELVRA_API void SetColorRecord(ColorRecord& record, vcl::TColor color);

}  // namespace kelvra

/*
 * Resets a background colour record to unused white and converts its stored colour between RGBQUAD
 * and TColor.
 */
#include "docobject/colorrecord.h"

#include "utils/tclrutil.h"

namespace kelvra {

void InitColorRecord(ColorRecord& record) {
  record.Used = false;
  record.Color = TColorToRGB(vcl::clWhite);
}

vcl::TColor ColorRecordToTColor(const ColorRecord& record) { return RGBToTColor(record.Color); }

void SetColorRecord(ColorRecord& record, vcl::TColor color) { record.Color = TColorToRGB(color); }

}  // namespace kelvra

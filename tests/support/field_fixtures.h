#pragma once
// Test helpers shared by the number, formula and date field tests: drawings compared
// pixel for pixel, the text part's record bytes for a field without a font of its own, and
// the decimal separator for a scope.
#include <functional>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "platform/vcl/sysutils.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra::test {

// The decimal separator for the length of a scope.
class DecimalSeparator {
 public:
  explicit DecimalSeparator(char c) : saved_(vcl::FormatSettings.DecimalSeparator) {
    vcl::FormatSettings.DecimalSeparator = c;
  }
  ~DecimalSeparator() { vcl::FormatSettings.DecimalSeparator = saved_; }

 private:
  char saved_;
};

// The pixels of a white canvas after `draw` ran on it.
inline std::vector<win32::COLORREF> Drawing(const std::function<void(win32::HDC)>& draw, int width = 120,
                                            int height = 40) {
  GdiCanvas canvas(width, height);
  canvas.Fill(GdiCanvas::RGB_WHITE);
  draw(canvas.dc());
  return canvas.Colors();
}

// Whether a drawing holds any pixel that is not white.
inline bool HasInk(const std::vector<win32::COLORREF>& pixels) {
  for (win32::COLORREF c : pixels) {
    if (c != GdiCanvas::RGB_WHITE) return true;
  }
  return false;
}

// The text part of a record without an own font: OwnFont 0, the alignment, the text.
inline Bytes TextPart(std::uint8_t alignment, const std::string& text = "") {
  return Cat({{0, alignment}, LE32(static_cast<std::int32_t>(text.size())), Chars(text)});
}

inline Bytes Text8(const std::string& text) { return Cat({LE32(static_cast<std::int32_t>(text.size())), Chars(text)}); }
inline Bytes Text16(const std::string& text) { return Cat({LE32(static_cast<std::int32_t>(text.size())), Units(text)}); }

}  // namespace kelvra::test

#include "platform/win32/font/font_metrics.h"

#include <algorithm>
#include <cstdint>

namespace win32 {
namespace {

// Glyphs beyond this size are of no use on a screen and would only cost memory; huge
// requested heights (including the most negative int) are clamped to it.
constexpr std::int64_t kMaxPixelsPerEm = 2048;

// The cell height asked for by a zero height.
constexpr std::int64_t kDefaultCellHeight = 16;

// v * ppem / em rounded to nearest, halves away from zero.
int Scale(int v, int ppem, int em) {
  const std::int64_t num = std::int64_t(v) * ppem;
  const std::int64_t half = em / 2;
  return static_cast<int>(num >= 0 ? (num + half) / em : -((-num + half) / em));
}

}  // namespace

int PixelsPerEm(const FaceTables& t, int requestedHeight) {
  const std::int64_t em = std::max(1, t.unitsPerEm);
  std::int64_t ppem;
  if (requestedHeight < 0) {
    ppem = -std::int64_t(requestedHeight);
  } else {
    // The largest em whose cell (win ascent + win descent, rounded as a whole) still fits
    // the requested height: round(units * ppem / em) <= cell.
    const std::int64_t cell = requestedHeight == 0 ? kDefaultCellHeight : requestedHeight;
    const std::int64_t units = std::max(1, t.winAscent + t.winDescent);
    ppem = ((cell + 1) * em - em / 2 - 1) / units;
  }
  return static_cast<int>(std::clamp<std::int64_t>(ppem, 1, kMaxPixelsPerEm));
}

FontMetrics ComputeFontMetrics(const FaceTables& t, int ppem, const FaceSynthesis& synth) {
  const int em = std::max(1, t.unitsPerEm);
  FontMetrics m;
  m.ppem = ppem;
  m.ascent = Scale(t.winAscent, ppem, em);
  m.descent = Scale(t.winDescent, ppem, em);
  m.height = m.ascent + m.descent;
  // The room above the em inside the cell, scaled as a whole (not height - ppem).
  m.internalLeading = Scale(t.winAscent + t.winDescent - em, ppem, em);
  // Line gap beyond what the win ascent and descent already leave above and below.
  const int hheaSpan = t.hheaAscender - t.hheaDescender;
  const int extra = t.hheaLineGap - ((t.winAscent + t.winDescent) - hheaSpan);
  m.externalLeading = std::max(0, Scale(extra, ppem, em));
  m.aveCharWidth = std::max(1, Scale(t.avgCharWidth, ppem, em));
  m.maxCharWidth = std::max(1, Scale(t.xMax - t.xMin, ppem, em));
  m.weight = synth.bold ? 700 : t.weightClass;
  m.italic = t.italic || synth.italic;
  m.firstChar = t.firstChar;
  m.lastChar = t.lastChar;
  m.defaultChar = std::max(0, t.firstChar - 1);
  m.breakChar = (t.firstChar <= 32 && 32 <= t.lastChar) ? 32 : t.firstChar;
  // TMPF_FIXED_PITCH (set means variable pitch), TMPF_VECTOR and TMPF_TRUETYPE.
  m.pitchAndFamily = static_cast<std::uint8_t>((t.fixedPitch ? 0 : 0x01) | 0x02 | 0x04 | t.familyClass);
  // Each line is centred on its scaled position (half a pixel up for odd thicknesses).
  m.underlineThickness = std::max(1, Scale(t.underlineThickness, ppem, em));
  m.underlineOffset = -Scale(t.underlinePosition, ppem, em) - m.underlineThickness / 2;
  m.strikeoutThickness = std::max(1, Scale(t.strikeoutSize, ppem, em));
  m.strikeoutOffset = -Scale(t.strikeoutPosition, ppem, em) - m.strikeoutThickness / 2;
  return m;
}

}  // namespace win32

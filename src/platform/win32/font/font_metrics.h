#pragma once
// Internal to the software GDI's text code.
// Text metrics as GDI reports them, derived from a face's own tables. Kept free of
// FreeType so the rules can be checked with plain numbers.
#include <cstdint>

namespace win32 {

// The values of a scalable face that the metrics depend on, in font units.
struct FaceTables {
  int unitsPerEm = 2048;
  int winAscent = 0;           // OS/2 usWinAscent (hhea ascender when there is no OS/2)
  int winDescent = 0;          // OS/2 usWinDescent, positive below the baseline
  int hheaAscender = 0;
  int hheaDescender = 0;       // negative below the baseline
  int hheaLineGap = 0;
  int avgCharWidth = 0;        // OS/2 xAvgCharWidth; 0 when the face has none
  int xMin = 0, xMax = 0;      // head bounding box
  int weightClass = 400;       // OS/2 usWeightClass
  int underlinePosition = 0;   // post: top of the underline, negative below the baseline
  int underlineThickness = 0;
  int strikeoutPosition = 0;   // OS/2: bottom of the strike-out stroke above the baseline
  int strikeoutSize = 0;
  int firstChar = 32, lastChar = 0xFFFF;
  bool fixedPitch = false;
  bool italic = false;         // the face's own style is italic or oblique
  std::uint8_t familyClass = 0;  // the FF_* family bits (0x00 don't care, 0x10 roman, ...)
};

// How a face is drawn beyond its outlines.
struct FaceSynthesis {
  bool bold = false;    // outlines widened: the face has no bold of its own
  bool italic = false;  // outlines slanted: the face has no italic of its own
};

// TEXTMETRIC-like values in pixels, plus the line positions that text drawing needs.
struct FontMetrics {
  int ppem = 0;  // pixels per em the glyphs are rendered at
  int height = 0, ascent = 0, descent = 0;
  int internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0;
  int weight = 400;
  int overhang = 0;
  bool italic = false;
  int firstChar = 32, lastChar = 0xFFFF, defaultChar = 31, breakChar = 32;
  std::uint8_t pitchAndFamily = 0;
  // Underline and strike-out: the first row of each line relative to the baseline row
  // (the row just below the glyphs), positive downwards, and its thickness in rows.
  int underlineOffset = 0, underlineThickness = 1;
  int strikeoutOffset = -3, strikeoutThickness = 1;
};

// The pixels per em GDI renders at for a requested height: a negative height is the em
// itself, a positive one the cell (win ascent + win descent), 0 the default cell of 16.
int PixelsPerEm(const FaceTables& t, int requestedHeight);

// GDI's metrics for the face at ppem pixels per em.
FontMetrics ComputeFontMetrics(const FaceTables& t, int ppem, const FaceSynthesis& synth);

}  // namespace win32

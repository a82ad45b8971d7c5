#pragma once
// The drawing routines every element class shares: background and styled frame, the
// dashed design-time frame with its eight handles, the highlight mark, text placed by an
// alignment code, and an image scaled into a box.
//
// They draw in control pixels on a rectangle already mapped with ControlRect, and take
// the view's zoom (ZoomNum / ZoomDen as a real) so that line widths, dash lengths and font
// sizes follow it. An element rectangle (L, T, R, B) covers columns L..R and rows T..B,
// both ends included: a background is Rectangle(L, T, R + 1, B + 1) and a frame side runs
// from corner to corner, both corner pixels drawn.
//
// Every routine gives back the pen, brush, font, raster operation and text settings it
// changed, and deletes the GDI objects it made, on every path. While a view paints its
// elements, backgrounds and frames share the pens and brushes of each look, which the
// view's paint pass deletes when it ends.
#include <array>
#include <cstdint>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/color.h"
#include "platform/vcl/types.h"
#include "platform/win32/gdi.h"

namespace vcl {
class TFont;
}

namespace kelvra {

class KvDocElement;
class KvDocText;
class TKelvraBitmap;

// The side codes of an element's FrameSides (left, top, right, bottom). z is the zoom; u,
// the dash unit, is 1.25 z, or 4 with fixed dashes; widths and dash lengths are truncated
// (a dash or gap never shorter than one pixel). Double sides have their two lines 2z to
// either side of the side's line.
struct FrameSide {
  static constexpr std::uint8_t None = 0;
  static constexpr std::uint8_t Single = 1;           // solid, width z
  static constexpr std::uint8_t Double = 2;           // two solid lines of width z
  static constexpr std::uint8_t Thick = 3;            // solid, width 3z
  static constexpr std::uint8_t Dash = 4;             // system dash style, width z
  static constexpr std::uint8_t Dot = 5;              // system dot style, width z
  static constexpr std::uint8_t DashDot = 6;          // system dash-dot style, width z
  static constexpr std::uint8_t DoubleThickOuter = 7; // as 2, the right or lower line 3z wide
  static constexpr std::uint8_t DoubleThickInner = 8; // as 2, the left or upper line 3z wide
  static constexpr std::uint8_t Triple = 9;           // as 2, plus a line of width z on the side
  static constexpr std::uint8_t UserDash = 10;        // dashes 4u on, 4u off, width 2z
  static constexpr std::uint8_t LongDash = 11;        // dashes 18u, 5u, width 2z
  static constexpr std::uint8_t LongDashWide = 12;    // dashes 18u, 5u, width 4z
  static constexpr std::uint8_t UserDashDot = 13;     // 18u, 6u, 6u, 6u, width 2z
  static constexpr std::uint8_t UserDashDotDot = 14;  // 18u, 6u, 6u, 6u, 6u, 6u, width 2z
  static constexpr std::uint8_t DashDotWide = 15;     // as 13, width 4z
  static constexpr std::uint8_t DashDotDotWide = 16;  // as 14, width 4z
  static constexpr std::uint8_t Wide = 17;            // solid, width 4z
  static constexpr std::uint8_t ExtraWide = 18;       // solid, width 6z, round ends
};

using FrameSides = std::array<std::uint8_t, 4>;

// For elements of kinds 4, 5, 6, 8, 9, 10, 11 and 17 whose Back is in use, PaintBackground
// with that colour first; then, for every kind, PaintFrame with the element's sides and
// frame colour. An element's run-mode Paint is this on its control rectangle.
KELVRA_API void PaintBackgroundAndFrame(const KvDocElement& element, win32::HDC dc, bool fixedDashes, double zoom,
                             const vcl::TRect& r);
// A solid brush and a solid pen of width trunc(zoom), both of colour c, on r.
KELVRA_API void PaintBackground(win32::HDC dc, vcl::TColor c, double zoom, const vcl::TRect& r);
// The four sides of r in `frameColor`. Each side is drawn from corner to corner; where it
// meets a double neighbour (codes 2, 7, 8, 9) its lines run on past the corner by 2z, or
// by 3z when the neighbour's outer line is its thick one, so that the corners close.
// Codes above 18 draw nothing.
KELVRA_API void PaintFrame(win32::HDC dc, const FrameSides& sides, bool fixedDashes, double zoom, vcl::TColor frameColor,
                const vcl::TRect& r);

// A dashed one-pixel black outline of r (system dash style), nothing filled.
KELVRA_API void PaintDesignFrame(win32::HDC dc, const vcl::TRect& r);
// PaintDesignFrame, then a 5 x 5 one-pixel black square outline centred on each corner
// and on the middle of each side: where KvDocElement::HandleAt finds the handles.
KELVRA_API void PaintDesignFrameWithHandles(win32::HDC dc, const vcl::TRect& r);
// Inverts the inside of r, (L + 3, T + 3) to (R - 3, B - 3) inclusive; a second call
// restores the pixels.
KELVRA_API void PaintHighlight(win32::HDC dc, const vcl::TRect& r);

// Draws `text` in r by the alignment code (KvDocText::Alignment: 0 to 8 are the nine
// places from left-top to right-bottom, 9 one character per line centred both ways;
// other codes are drawn as 0), in `font` (none: the element's font) scaled by the zoom
// for the length of the call, in the font's colour, transparent, clipped to r. A
// multi-line text is split at line feeds, one text height per line. `element` may be
// none when a font is given. Without any font nothing is drawn.
KELVRA_API void PaintText(KvDocText* element, win32::HDC dc, vcl::TFont* font, bool multiLine, const vcl::WideString& text,
               std::uint8_t alignment, double zoom, const vcl::TRect& r);

// Draws the image into the box (x, y, width, height), scaled by s = min(width / w,
// height / h) of its size w x h and centred, with the colour-on-colour stretch mode, and
// stores s as the image's DisplayScale. Nothing for no image or an image without pixels.
// A failed copy shows "Image Copy fail //s" through vcl::ShowMessage.
KELVRA_API void PaintImage(win32::HDC dc, TKelvraBitmap* image, int x, int y, int width, int height);

}  // namespace kelvra

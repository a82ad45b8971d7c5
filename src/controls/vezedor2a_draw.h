#pragma once
// Internal to controls/.
// The ruler's strips as a sequence of drawing steps. DrawRulerStrips decides what goes
// where; a RulerDrawing carries the steps out: the control's own one draws on its canvas,
// and a recording one lets the steps be read back. The clBtnFace background under the
// strips is the control's business and not among the steps.
#include <array>
#include <cstdint>

#include "controls/vezedor2a_layout.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/types.h"
#include "utils/kvutils.h"

namespace kelvra {

class RulerDrawing {
 public:
  virtual ~RulerDrawing() = default;
  // The strip's rectangle (Left, Top, Right, Bottom; right and bottom left out), in white.
  virtual void FillStrip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) = 0;
  // The strip's outline in black, one polyline.
  virtual void Frame(const std::array<RulerPoint, 5>& points) = 0;
  virtual void MoveTo(const RulerPoint& p) = 0;
  virtual void LineTo(const RulerPoint& p) = 0;  // from the current position, p left out
  // The label's width and height in the font it is drawn in.
  virtual vcl::TSize MeasureLabel(const vcl::AnsiString& text) = 0;
  // Text with its top-left corner at `at`: on the white brush, or with no background
  // when `clear`.
  virtual void Label(const RulerPoint& at, const vcl::AnsiString& text, bool clear) = 0;
};

// The state the strips are drawn from.
struct RulerSetup {
  TCoordinateSystem Layout;
  TUnit Unit;
  std::int32_t DPI;
  double Zoom;
  std::int32_t StartX;
  std::int32_t StartY;
  RulerSize Size;
  bool Degree;
};

// The horizontal strip completely, then the vertical one: each strip's rectangle and
// frame, then along it each tick (drawn, or only the pen moved to its outer end when
// Degree is off) followed, for a major tick, by its label. Without a scale the strips
// have no ticks; an unknown layout draws nothing.
void DrawRulerStrips(RulerDrawing& drawing, const RulerSetup& setup);

}  // namespace kelvra

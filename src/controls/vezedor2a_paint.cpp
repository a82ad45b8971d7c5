// VeZedor2A: painting on the canvas, and the position markers drawn outside painting.
#include <optional>

#include "controls/vezedor2a.h"
#include "controls/vezedor2a_draw.h"
#include "controls/vezedor2a_layout.h"

namespace kelvra {

namespace {

vcl::TPoint DevicePoint(const RulerPoint& p) { return vcl::Point(DeviceCoord(p.x), DeviceCoord(p.y)); }

// The strips' drawing steps on a canvas whose brush is white and pen black.
class CanvasRulerDrawing final : public RulerDrawing {
 public:
  explicit CanvasRulerDrawing(vcl::TCanvas* canvas) : canvas_(canvas) {}

  void FillStrip(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override {
    canvas_->FillRect(vcl::Rect(DeviceCoord(left), DeviceCoord(top), DeviceCoord(right), DeviceCoord(bottom)));
  }
  void Frame(const std::array<RulerPoint, 5>& points) override {
    vcl::TPoint device[5];
    for (std::size_t i = 0; i < points.size(); ++i) device[i] = DevicePoint(points[i]);
    canvas_->Polyline(device);
  }
  void MoveTo(const RulerPoint& p) override { canvas_->SetPenPos(DevicePoint(p)); }
  void LineTo(const RulerPoint& p) override {
    const vcl::TPoint d = DevicePoint(p);
    canvas_->LineTo(d.x, d.y);
  }
  vcl::TSize MeasureLabel(const vcl::AnsiString& text) override { return canvas_->TextExtent(text); }
  void Label(const RulerPoint& at, const vcl::AnsiString& text, bool clear) override {
    const vcl::TPoint d = DevicePoint(at);
    // With a clear brush the text paints no background, so the tick lines under it stay visible.
    // The style goes back to solid at once because the next strip's fill uses the same brush.
    if (clear) canvas_->Brush()->SetStyle(vcl::bsClear);
    canvas_->TextOut(d.x, d.y, text);
    if (clear) canvas_->Brush()->SetStyle(vcl::bsSolid);
  }

 private:
  vcl::TCanvas* canvas_;  // not owned
};

void DrawLine(vcl::TCanvas* canvas, const MarkerLine& line) {
  const vcl::TPoint from = DevicePoint(line.From);
  const vcl::TPoint to = DevicePoint(line.To);
  canvas->MoveTo(from.x, from.y);
  canvas->LineTo(to.x, to.y);
}

}  // namespace

// The order matters: the whole client area is filled with the button colour first, then the brush
// turns white for the strips and their boxed labels. CanvasRulerDrawing sets no colours itself and
// relies on the white brush and black pen prepared here.
void VeZedor2A::Paint() {
  vcl::TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(vcl::clBtnFace);
  canvas->FillRect(ClientRect());
  canvas->Brush()->SetColor(vcl::clWhite);
  canvas->Pen()->SetColor(vcl::clBlack);
  CanvasRulerDrawing drawing(canvas);
  DrawRulerStrips(drawing, {FCoordinateSystem, FAUnit, FDPI, FZoom, FStartX, FStartY, {Width(), Height(), FThick}, FDegree});
}

// Each marker needs its offset; with an infinite zoom a point at the strip's start has
// none, and its marker is left out.
void VeZedor2A::DrawMarkers(vcl::TPoint p) {
  const std::optional<std::int64_t> hx = MarkerOffset(p.x, FStartX, FZoom);
  const std::optional<std::int64_t> vy = MarkerOffset(p.y, FStartY, FZoom);
  // A missing offset goes in as 0 only so that the other marker can still be placed; the tests
  // below keep its own line from being drawn.
  const std::optional<MarkerLines> lines =
      PlaceMarkers(FCoordinateSystem, {Width(), Height(), FThick}, hx.value_or(0), vy.value_or(0));
  if (!lines) return;
  if (hx) DrawLine(Canvas(), lines->Horizontal);
  if (vy) DrawLine(Canvas(), lines->Vertical);
}

// Moves the markers without a repaint. The old pair is drawn a second time with the inverting pen,
// then the new pair is drawn. This relies on DrawMarkers producing the same lines for FLastPos as
// it did before, so start, zoom, layout and size have to be unchanged between the two calls.
void VeZedor2A::PositionBar(vcl::TPoint p) {
  vcl::TPen* pen = Canvas()->Pen();
  const vcl::TPenMode mode = pen->Mode();
  const vcl::TColor color = pen->Color();
  const vcl::TPenStyle style = pen->Style();
  const int width = pen->Width();
  // pmNot inverts what is already on the canvas, whatever the pen's colour, and that makes a
  // second pass undo the first.
  pen->SetMode(vcl::pmNot);
  pen->SetColor(vcl::clFuchsia);
  pen->SetStyle(vcl::psDot);
  // GDI draws the dotted style only with a pen one pixel wide.
  pen->SetWidth(1);
  if (FBarShown) DrawMarkers(FLastPos);  // inverting the old markers again erases them
  DrawMarkers(p);
  // Stored after the old markers have been erased, since that step still needs the previous
  // position.
  FLastPos = p;
  FBarShown = true;
  // Paint sets only the pen's colour, so an inverting mode or dotted style left behind here would
  // carry over into the strips' frames and ticks.
  pen->SetMode(mode);
  pen->SetColor(color);
  pen->SetStyle(style);
  pen->SetWidth(width);
}

}  // namespace kelvra

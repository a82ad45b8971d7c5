#pragma once
// KvHostArrow: the host's arrow (kind 14). A line from a start point to an end point, or
// through a bend point when its style is Bent, with arrow heads by its style and a caption
// per view mode (like the sheaf label's). Points are in document units in the owner's
// frame, like the rectangle, which the arrow keeps fitted around its points.
//
// Hit test: within 2 units (plus half the line width) of the path; with the multi-select
// flag off the hit test selects the arrow when hit and deselects it otherwise, with the
// flag on a hit toggles the selection and the result is the selection (so an arrow that
// stays selected still reports a hit). Handles: 12 the start point, 13 the bend point,
// 14 the end point (each a 5-unit square around the point), 9 the rest of the path.
#include <array>
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdocarrow.h"

namespace kelvra {

class KELVRA_API KvHostArrow : public KvDocArrow {
 public:
  // Arrow styles.
  enum : std::uint8_t { Plain = 0, HeadAtEnd = 1, HeadAtStart = 2, HeadsBoth = 3, Bent = 6 };
  // Handle codes of the arrow's points.
  static constexpr std::uint8_t StartHandle = 12;
  static constexpr std::uint8_t BendHandle = 13;
  static constexpr std::uint8_t EndHandle = 14;
  static constexpr int kCaptionCount = 5;

  // A straight arrow with a head at its end, from (x1, y1) to (x2, y2).
  KvHostArrow(KvDocObject* owner, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

  // The rectangle := the bounding box of the path's points.
  void FitRectangle();

  void DrawTrack(win32::HDC dc, const TViewStatus& view) override;
  // The line and its heads.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // The caption of the view mode; the point handles when selected.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Record: the text part, then StartX, StartY, BendX, BendY, EndX, EndY (4 bytes each),
  // ArrowStyle (1), the five captions (texts), HeadSize (1), LineWidth (4). Memory image:
  // the text part's, Text, then the same fields with the captions in the memory form. The
  // selection flag is not stored.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  bool HitTest(std::int32_t x, std::int32_t y) override;
  std::uint8_t HandleAt(std::int32_t x, std::int32_t y) override;
  void BeginTrack(vcl::TShiftState shift, std::int32_t x, std::int32_t y) override;
  void MoveHandle(std::int32_t x, std::int32_t y) override;
  void EndTrack() override;

  // The fields its undo record copies: three points (the bend only counts for Bent), the
  // style, the five captions, a byte and an integer (and ArrowSelected).
  win32::POINT Start{0, 0};
  win32::POINT BendPoint{0, 0};
  win32::POINT End{0, 0};
  std::uint8_t ArrowStyle = HeadAtEnd;
  std::array<vcl::WideString, kCaptionCount> Captions;  // by view mode 0 to 4
  std::uint8_t HeadSize = 8;   // length of a head's strokes, document units
  std::int32_t LineWidth = 1;  // document units

  // Where the points would lie if the drag ended now.
  win32::POINT TrackStart{0, 0};
  win32::POINT TrackBend{0, 0};
  win32::POINT TrackEnd{0, 0};

 private:
  // The path's points (two, or three when Bent) from the given three.
  int PathOf(win32::POINT start, win32::POINT bend, win32::POINT end, win32::POINT* out) const;
  std::int32_t Tolerance() const;
  win32::POINT ToControl(const TViewStatus& view, win32::POINT p) const;
};

}  // namespace kelvra

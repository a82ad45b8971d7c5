#pragma once
// KvDocInput (kind 12): a labelled field. Its rectangle is split into a caption area and a
// value area holding an inner element of another kind, which does the real work: a
// colour chip, number, formula, date, edit, image or combo box field. The split line is
// horizontal with the caption above it (Orientation 1) or vertical with the caption at
// its left (any other Orientation); Split is the caption's size in document units (0: the
// caption takes the whole element). At design time the split bar has a ninth handle of
// its own (codes 10 and 11), and dragging it moves the split.
//
// The input owns its inner element, whose owner is the input and whose rectangle is
// relative to it. A text inner element without a font of its own shows the input's font;
// when the input's font object is replaced or freed, the inner element follows it.
//
// Stream record, after the text part (kvdoctext.h):
//   LineColor     4   TColor
//   Orientation   1
//   Caption       text (docstream.h)
//   Split         4   signed
//   CaptionMode   1
//   inner kind    1   one of the inner kinds; any other fails the load
//   inner rect    16  left, top, right, bottom
//   inner record  the inner element's own record, read with the input's version
// The memory image is the text part's alone; the undo records keep the rest.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/color.h"
#include "platform/vcl/types.h"

namespace kelvra {

// The handle codes of the split bar.
struct SplitHandle {
  static constexpr std::uint8_t Across = 10;  // a vertical bar, moved left and right
  static constexpr std::uint8_t UpDown = 11;  // a horizontal bar, moved up and down
};

class KELVRA_API KvDocInput : public KvDocText {
 public:
  // The kinds an input can hold.
  static bool IsInnerKind(std::uint8_t kind);

  // No inner element, an empty caption and second text; the rest as given.
  KvDocInput(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, std::uint8_t orientation,
             vcl::TColor lineColor, std::uint8_t captionMode, std::int32_t split);
  ~KvDocInput() override;

  // Slot 1: the rubber band and the split line at TrackSplit, both inverted.
  void DrawTrack(win32::HDC dc, const TViewStatus& view) override;
  // Slot 3: the outline, split line, caption and frame; then the inner element's Paint.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the design frame (with a ninth handle on the split when selected), the inner
  // element's design look, the outline and caption, then the value when there is one.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the inner element's value; over an image field holding a picture, with
  // CaptionMode 2, the caption again.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. Loading first frees the inner element; a stored kind that is no inner
  // kind, or an inner record that fails, fails the load and leaves no inner element.
  // Saving without an inner element fails (such a record could not be read back).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 8: the base test; a hit also sets InCaption.
  bool HitTest(std::int32_t x, std::int32_t y) override;
  // Slot 9: the split handle (10 or 11) on the five-unit square around the split point,
  // otherwise the base handles.
  std::uint8_t HandleAt(std::int32_t x, std::int32_t y) override;
  // Slot 10: handles 10 and 11 move TrackSplit, within the element; others the base.
  void MoveHandle(std::int32_t x, std::int32_t y) override;
  // Slot 11: TrackSplit := Split, then the base.
  void BeginTrack(vcl::TShiftState shift, std::int32_t x, std::int32_t y) override;
  // Slot 13: commits the split (handles 10, 11) or the rectangle, then lays the inner
  // element out again below or beside the split.
  void EndTrack() override;
  // Slot 14: the caption is not empty.
  bool HasValue() override { return !Caption.IsEmpty(); }

  KvDocElement* InnerElement() const override { return inner_.get(); }
  // Takes `inner` (none: no inner element), which must be of an inner kind; its owner
  // becomes the input, and a text element without a font of its own shows the input's
  // font from then on. False, and nothing changed, for another kind.
  bool SetInner(std::unique_ptr<KvDocElement> inner);
  KvDocElement* Inner() const { return inner_.get(); }

  std::int32_t TrackSplit = 0;  // the split while the split bar is dragged
  bool InCaption = false;       // the last hit lay in the caption area
  vcl::WideString SecondText;   // the host's; not streamed
  std::uint8_t Orientation;     // 1: caption above a horizontal split; else at the left
  vcl::TColor LineColor;        // the outline and split line
  std::uint8_t CaptionMode;     // 2: the caption also over an inner image field's picture
  vcl::WideString Caption;
  std::int32_t Split;           // caption size in document units; 0: the whole element

 protected:
  void FontReplaced(vcl::TFont* old, vcl::TFont* replacement) override;

 private:
  bool Horizontal() const { return Orientation == 1; }
  void PaintOutlineAndCaption(win32::HDC dc, const TViewStatus& view);
  // A new element of an inner kind, owned by this input, with its reading defaults.
  std::unique_ptr<KvDocElement> MakeInner(std::uint8_t kind, const vcl::TRect& rect);

  std::unique_ptr<KvDocElement> inner_;
};

}  // namespace kelvra

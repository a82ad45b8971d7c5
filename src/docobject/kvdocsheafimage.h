#pragma once
// KvDocSheafImage (kind 15): a text element whose picture is shown only in run mode, with
// a selection flag of its own so that several can be selected together (the document
// view collects and moves them as a group). Nothing is drawn at design time.
//
// Stream record, by format version:
//   below 5       SheafValue (4), 4 bytes that are skipped, the picture
//   5 and above   the text part (kvdoctext.h), SheafValue (4), SheafText (8-bit text), the picture
// The picture is an image record, file form (kvmemory.h), pixels in mode 2. Saving writes
// the second form. The memory image is the text part's alone; the undo records keep the rest.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/astring.h"

namespace kelvra {

class KELVRA_API KvDocSheafImage : public KvDocText {
 public:
  // Alignment 0, SheafValue 0, not selected, no picture.
  KvDocSheafImage(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  ~KvDocSheafImage() override;

  // Slots 3, 4: nothing.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: while dragged only the rubber band; otherwise, when `selected`, the rubber
  // band and the design frame with handles, then the picture 3 pixels inside the control
  // rectangle (the margin does not follow the zoom).
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. The stored picture replaces the element's (none for a stored depth of 0;
  // none and false when it cannot be read); a failure before it keeps the fields read so far.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 8: the widened rectangle, with the selection rule of the multi-select flag
  // (multiselect.h): off, the element is selected exactly when hit; on, a hit toggles
  // SheafSelected, and the result is SheafSelected.
  bool HitTest(std::int32_t x, std::int32_t y) override;
  // Slot 14: a picture is present.
  bool HasValue() override { return Image != nullptr; }

  std::int32_t SheafValue = 0;           // the host's; streamed
  std::unique_ptr<TKelvraBitmap> Image;  // the picture, or none
  bool SheafSelected = false;
  vcl::AnsiString SheafText;             // the host's; streamed, never drawn
  bool ImageChanged = false;             // the host changed the picture (undo stores it then)
};

}  // namespace kelvra

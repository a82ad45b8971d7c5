#pragma once
// KvDocImage (kind 11): an image field. A text element with a caption drawn in its
// alignment above a picture, which is scaled to fit the rest of the field keeping its
// proportions; at design time an empty field shows the word "Image". The host puts the
// picture in (and sets ImageChanged); loading, CopyFrom and undo restores replace it.
//
// Stream record, after the text part (kvdoctext.h), little-endian:
//   HostData1   4   signed
//   Alignment   1   a second copy of the text part's; reading keeps this one
//   Caption     text (docstream.h)
//   UserText    text
//   picture     image record, file form (kvmemory.h), pixels in mode 2; depth 0 for none
// Memory image, after the text part's: HostData1 (4), Alignment (1), PendingImageOp (1),
// Caption and UserText in the memory form, then the picture's memory form.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdoctext.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/types.h"

namespace kelvra {

class KELVRA_API KvDocImage : public KvDocText {
 public:
  // No picture, empty UserText, both flags false, HostData1 -1.
  KvDocImage(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect, const vcl::WideString& caption);
  ~KvDocImage() override;

  // Slot 3: background, frame and, when there is one, the caption.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the shared design look (fielddesign.h) with the label "Image".
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the picture in the box 3 x zoom inside the rectangle, below one caption line
  // (the font's height at its own size, times the zoom) when there is a caption; then the
  // highlight mark when Highlight is set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. A load replaces the picture with the stored one (none for a stored depth
  // of 0; none and false when the picture cannot be read) and clears PendingImageOp; a
  // failure before the picture keeps the fields read so far and the old picture. Saving
  // with SaveScaled stores the picture resampled to its size at the last paint.
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: a picture is present.
  bool HasValue() override { return Image != nullptr; }
  // Slots 15-17. A stored depth of 0 keeps the field's picture; a stored picture that
  // cannot be used makes LoadFromBuffer return none with the picture left as it was.
  int BufferSize() override;
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  // The text part, HostData1, Alignment, Caption, UserText and a duplicate of the
  // source's picture. When the source's PendingImageOp is set, the duplicate's uniform
  // border is trimmed and the source's flag cleared. False (the picture left as it was)
  // when the duplicate cannot be made.
  bool CopyFrom(KvDocImage& source);

  std::int32_t HostData1 = -1;           // the host's; streamed and copied
  std::unique_ptr<TKelvraBitmap> Image;  // the picture, or none
  vcl::WideString Caption;
  vcl::WideString UserText;              // the host's; never drawn
  bool ImageChanged = false;             // the host changed the picture (undo stores it then)
  bool PendingImageOp = false;           // trim the next copy's border (CopyFrom)
};

}  // namespace kelvra

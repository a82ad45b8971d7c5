#pragma once
// KvDocTextImage (kind 17): a plain element (no text part) with a picture, a frame and a
// background, shown at design and run time.
//
// Stream record: TextImageValue (4), then the picture's image record, file form
// (kvmemory.h), pixels in mode 2. Memory image: TextImageValue (4), then the picture's
// memory form.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"
#include "imagefile/kvmemory.h"

namespace kelvra {

class KELVRA_API KvDocTextImage : public KvDocElement {
 public:
  // Frame sides 1, frame colour black, TextImageValue 0, no picture.
  KvDocTextImage(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  ~KvDocTextImage() override;

  // Slot 3: background and frame.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the shared design look (fielddesign.h) with no label.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the picture 3 pixels inside the control rectangle (at any zoom); then the
  // highlight mark when set.
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7. The stored picture replaces the element's (none for a stored depth of 0;
  // none and false when it cannot be read).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: a picture is present.
  bool HasValue() override { return Image != nullptr; }
  // Slots 15-17. A stored depth of 0 keeps the element's picture; a stored picture that
  // cannot be used makes LoadFromBuffer return none with the picture left as it was.
  int BufferSize() override { return 4 + ImageMemorySize(Image.get()); }
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override;
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override;

  std::int32_t TextImageValue = 0;       // the host's; streamed
  bool ImageChanged = false;             // the host changed the picture (undo stores it then)
  std::unique_ptr<TKelvraBitmap> Image;  // the picture, or none
};

}  // namespace kelvra

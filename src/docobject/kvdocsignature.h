#pragma once
// KvDocSignature (kind 4): a plain element (no text part) whose only state is its
// picture, drawn scaled to fit five units inside its left and top edges and four inside
// its right and bottom edges, over its background and frame. The host creates signatures
// and puts their pictures in.
//
// Stream record: the picture's image record, file form (kvmemory.h), pixels in mode 2.
// Memory image: the picture's memory form.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"
#include "imagefile/kvmemory.h"

namespace kelvra {

class KELVRA_API KvDocSignature : public KvDocElement {
 public:
  // Frame sides 1, frame colour black, no picture.
  KvDocSignature(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  ~KvDocSignature() override;

  // Slot 3: background and frame.
  void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes) override;
  // Slot 4: the shared design look (fielddesign.h) with no label.
  void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                   int viewMode, bool showNames) override;
  // Slot 5: the picture with its margins; nothing else (no highlight mark).
  void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress, bool selected,
                  int viewMode, int hideSuppressible) override;
  // Slots 6, 7: the stored picture replaces the signature's (none for a stored depth of
  // 0; none and false when it cannot be read).
  bool LoadFromFile(win32::HANDLE file, std::int32_t version) override;
  bool SaveToFile(win32::HANDLE file) override;
  // Slot 14: a picture is present.
  bool HasValue() override { return Image != nullptr; }
  // Slots 15-17. A stored depth of 0 keeps the signature's picture; a stored picture that
  // cannot be used makes LoadFromBuffer return none with the picture left as it was.
  int BufferSize() override { return ImageMemorySize(Image.get()); }
  std::uint8_t* SaveToBuffer(std::uint8_t* buffer) override { return PutImage(buffer, Image.get()); }
  const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer) override { return GetImage(buffer, Image); }

  std::unique_ptr<TKelvraBitmap> Image;  // the picture, or none
};

}  // namespace kelvra

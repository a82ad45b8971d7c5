#pragma once
// StoredImage: where an undo record parks a picture. Records do not keep pixels in
// memory; the picture goes into the recorder's image-store file at the recorder's
// StoreOffset, which then advances by the record's size (back to 0 once it would pass
// 2^31), and the record keeps the path and offset to read it back on restore.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/astring.h"

namespace kelvra {

class KELVRA_API StoredImage {
 public:
  // Writes `image` (none is stored as "no picture") at the recorder's offset and advances
  // the offset, whether or not the write succeeds.
  void Save(KvDocUndoRecorder& recorder, TKelvraBitmap* image);

  // Reads the picture back ahead of Take, so that a restore can be refused before
  // anything changes. False when the picture was never stored or cannot be read.
  bool Fetch();
  // Replaces `image` with the stored picture (fetched now unless Fetch already did).
  // False, with `image` left as it is, when the picture is not available.
  bool Take(std::unique_ptr<TKelvraBitmap>& image);

  vcl::WideString StorePath;     // the image-store file
  std::uint32_t StoreOffset = 0;  // where the picture's record starts
  bool Written = false;           // whether the write succeeded

 private:
  std::unique_ptr<TKelvraBitmap> fetched_;
  bool hasFetched_ = false;  // fetched_ holds the read picture (none for "no picture")
};

}  // namespace kelvra

#pragma once
// Internal to docobject/: reading the picture of a field's stream record.
#include <memory>
#include <utility>

#include "imagefile/compress.h"
#include "imagefile/kvmemory.h"

namespace kelvra {

// The stored picture (pixels in mode 2) replaces `picture`, which becomes none for a
// stored depth of 0 and when the record cannot be read (then false). The old picture is
// freed in every case.
inline bool ReadFieldPicture(win32::HANDLE file, std::unique_ptr<TKelvraBitmap>& picture) {
  std::unique_ptr<TKelvraBitmap> read;
  const ImageRecordResult result = ReadImageRecord(file, read, kBlockModeZlib);
  picture = std::move(read);
  return result != ImageRecordResult::Failed;
}

}  // namespace kelvra

/*
 * Parks a picture in the image-store file and reads it back at most once per Take: Fetch fills a
 * cache, Take empties it.
 */
#include "undo/storedimage.h"

#include <utility>

#include "imagefile/imagestore.h"

namespace kelvra {

void StoredImage::Save(KvDocUndoRecorder& recorder, TKelvraBitmap* image) {
  StorePath = recorder.StorePath;
  StoreOffset = recorder.StoreOffset;
  Written = !StorePath.IsEmpty() && WriteStoredImage(StorePath.c_bstr(), StoreOffset, image);
  // Computed from this record's saved offset, which stays put as the start to read from.
  recorder.StoreOffset = NextStoredImageOffset(StoreOffset, image);
  fetched_.reset();
  hasFetched_ = false;
}

bool StoredImage::Fetch() {
  if (hasFetched_) return true;
  if (!Written) return false;
  hasFetched_ = ReadStoredImage(StorePath.c_bstr(), StoreOffset, fetched_);
  return hasFetched_;
}

bool StoredImage::Take(std::unique_ptr<TKelvraBitmap>& image) {
  if (!Fetch()) return false;
  image = std::move(fetched_);
  hasFetched_ = false;
  return true;
}

}  // namespace kelvra

#include "imagefile/imagestore.h"

#include "imagefile/compress.h"
#include "imagefile/scoped.h"
#include "platform/win32/kernel.h"

namespace kelvra {

using namespace win32;

namespace {

constexpr std::uint64_t kStoreWrap = std::uint64_t(1) << 31;

// Opens the store exclusively and moves to `offset` (unsigned: the high part is 0).
scoped::File OpenStoreAt(const WCHAR* path, std::uint32_t offset) {
  scoped::File file(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return file;
  LONG high = 0;
  SetLastError(ERROR_SUCCESS);
  const DWORD low = SetFilePointer(file.Get(), static_cast<LONG>(offset), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) file.Close();
  return file;
}

}  // namespace

// The record is written from the image's own rows. Writing them through a duplicate of
// the image, as a copy by raster operation would, stores the same bytes at the cost of a
// second set of pixels in memory.
bool WriteStoredImage(const WCHAR* path, std::uint32_t offset, TKelvraBitmap* image) {
  scoped::File file = OpenStoreAt(path, offset);
  return file.IsOpen() && WriteImageRecord(file.Get(), image, kBlockModeRaw);
}

bool ReadStoredImage(const WCHAR* path, std::uint32_t offset, std::unique_ptr<TKelvraBitmap>& image) {
  scoped::File file = OpenStoreAt(path, offset);
  image.reset();
  if (!file.IsOpen()) return false;
  std::unique_ptr<TKelvraBitmap> read;
  const ImageRecordResult result = ReadImageRecord(file.Get(), read, kBlockModeRaw);
  image = std::move(read);
  return result != ImageRecordResult::Failed;
}

std::uint32_t NextStoredImageOffset(std::uint32_t offset, const TKelvraBitmap* image) {
  const std::uint64_t next = std::uint64_t(offset) + static_cast<std::uint64_t>(ImageMemorySize(image));
  return next > kStoreWrap ? 0 : static_cast<std::uint32_t>(next);
}

}  // namespace kelvra

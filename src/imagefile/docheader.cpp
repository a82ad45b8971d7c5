// Reading the document-file header: the fields GetImageBitmap steps over on its way to
// the stored picture.
#include "imagefile/fileio.h"
#include "imagefile/getimagebitmap.h"

namespace kelvra {

namespace {

// A string of the header: a count and that many bytes, which nothing here needs. Counts
// of 0 or less carry no bytes; a count larger than what is left of the file is damage.
bool SkipString(win32::HANDLE file) {
  std::int32_t count = 0;
  if (!fileio::ReadI32(file, count)) return false;
  return count <= 0 || fileio::Skip(file, static_cast<std::uint32_t>(count));
}

bool SkipInteger(win32::HANDLE file) {
  std::int32_t ignored = 0;
  return fileio::ReadI32(file, ignored);
}

}  // namespace

bool ReadDocumentHeader(win32::HANDLE file, DocumentHeader& header) {
  header = DocumentHeader{};
  if (!fileio::ReadI32(file, header.Version)) return false;
  if (!SkipString(file)) return false;
  if (header.Version >= 8) {
    for (int i = 0; i < 4; ++i)
      if (!SkipString(file)) return false;
  }
  if (header.Version >= 12 && !SkipInteger(file)) return false;
  if (!SkipInteger(file)) return false;  // integer B
  if (header.Version >= 11 && !fileio::ReadI32(file, header.ImageCount)) return false;
  if (HasStoredImage(header) && !SkipInteger(file)) return false;  // integer C
  return true;
}

}  // namespace kelvra

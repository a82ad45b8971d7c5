// GetImageBitmap: the stored picture of a document file as a display-format bitmap.
#include "imagefile/getimagebitmap.h"

#include <memory>

#include "imagefile/fileio.h"
#include "imagefile/kvmemory.h"
#include "imagefile/scoped.h"
#include "platform/win32/kernel.h"
#include "platform/win32/user.h"

namespace kelvra {

using namespace win32;

namespace {

// Read and write sharing reads first, as the host opens its documents; a file the process
// may only read is opened again read-only, sharing both ways.
scoped::File OpenDocument(const char* fileName) {
  HANDLE h = CreateFileA(fileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  return scoped::File(h);
}

// Steps 1 to 4: the image buffer of the stored picture, or none. The file is closed here,
// on every path.
std::unique_ptr<TKelvraBitmap> ReadStoredPicture(const char* fileName) {
  scoped::File file = OpenDocument(fileName);
  if (!file.IsOpen()) return nullptr;
  DocumentHeader header;
  if (!ReadDocumentHeader(file.Get(), header) || !HasStoredImage(header)) return nullptr;
  std::uint8_t present = 0;
  if (!fileio::ReadU8(file.Get(), present) || present == 0) return nullptr;
  return ReadImageRecord(file.Get());
}

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};

// The display's format: a bitmap compatible with the display's DC. (One compatible with the
// image's DC would be, on real GDI, a DIB section of the image's own format, as that DC
// holds the image's section.)
HBITMAP CreateDisplayBitmap(int width, int height) {
  const HDC display = GetDC(nullptr);
  if (display == nullptr) return nullptr;
  const HBITMAP bitmap = CreateCompatibleBitmap(display, width, height);
  ReleaseDC(nullptr, display);
  return bitmap;
}

// Steps 6 to 8: a display-format bitmap holding a plain copy of the whole image.
HBITMAP CopyToDisplayBitmap(TKelvraBitmap& image) {
  const HDC imageDC = image.GetDC();
  if (imageDC == nullptr) return nullptr;
  HBITMAP result = nullptr;
  {
    std::unique_ptr<HDC__, DcDeleter> memoryDC(CreateCompatibleDC(imageDC));
    HBITMAP bitmap = memoryDC ? CreateDisplayBitmap(image.Width, image.Height) : nullptr;
    if (bitmap != nullptr) {
      const HGDIOBJ previous = SelectObject(memoryDC.get(), bitmap);
      const bool copied = previous != nullptr &&
                          BitBlt(memoryDC.get(), 0, 0, image.Width, image.Height, imageDC, 0, 0, SRCCOPY);
      if (previous != nullptr) SelectObject(memoryDC.get(), previous);
      if (copied)
        result = bitmap;
      else
        DeleteObject(bitmap);
    }
  }
  image.ReleaseDC(imageDC);
  return result;
}

}  // namespace

}  // namespace kelvra

extern "C" win32::HBITMAP KELVRA_STDCALL GetImageBitmap(const char* fileName) {
  try {
    if (fileName == nullptr) return nullptr;
    std::unique_ptr<kelvra::TKelvraBitmap> image = kelvra::ReadStoredPicture(fileName);
    if (!image) return nullptr;
    return kelvra::CopyToDisplayBitmap(*image);
  } catch (...) {
    // Nothing may escape the entry; the owners above have released what they held.
    return nullptr;
  }
}

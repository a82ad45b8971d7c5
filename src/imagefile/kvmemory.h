#pragma once
// Unit kvmemory: TKelvraBitmap, the library's in-memory image, and its three stored forms.
//
// An image wraps a bitmap record of the imaging toolkit (depth 1, 4, 8, 16, 24 or 32; rows
// BytesPerLine bytes long, padded to a multiple of 4; 24-bit pixels blue, green, red; row 0
// the top row) and adds creation with a size, depth and palette, row-wise access, a
// device context for painting and copying, copying from another image, and the stored
// forms:
//
// File form (documents and element records with the pixel block in mode 2, the image-store
// file in mode 0), at the file's current position:
//   bits per pixel  u16    0 means no image and ends the record
//   width           i32
//   height          i32
//   palette         1024   256 RGBQUAD entries, only when bits per pixel is 8
//   pixels          block  BytesPerLine × height bytes, rows top first (unit Compress)
//
// Memory form (element memory images): bits per pixel (2 bytes; 0 ends it), the 1024-byte
// palette when the depth is 8, width (4), height (4), the raw rows. The palette comes
// before the size here, unlike the file form.
//
// Sizes read from a file or a memory image are checked before anything is allocated:
// width and height at least 1, a depth the toolkit holds, a pixel block that fits in 31
// bits, and (files) no more pixel bytes than the remaining file could hold.
#include <cstdint>
#include <functional>
#include <memory>

#include "kelvraexport.h"
#include "platform/imaging/bitmap.h"
#include "platform/win32/gdi.h"
#include "platform/win32/windef.h"

namespace kelvra {

class TKelvraBitmap;

// Fired after a successful Create or Resize; the argument is the image.
using TKelvraBitmapEvent = std::function<void(TKelvraBitmap* sender)>;

class KELVRA_API TKelvraBitmap {
 public:
  TKelvraBitmap();
  ~TKelvraBitmap();  // Free, and an attached memory block goes whatever LockCount says
  TKelvraBitmap(const TKelvraBitmap&) = delete;
  TKelvraBitmap& operator=(const TKelvraBitmap&) = delete;

  // Frees what the image held, then allocates zero-filled pixels. When the depth is 8 and
  // a palette is given, all 256 entries are set from it.
  bool Create(std::int32_t width, std::int32_t height, const win32::RGBQUAD* palette, std::uint16_t bitsPerPixel);
  // Releases the attached memory block (see LockCount), drops the display companion and
  // frees the pixels; depth and size become 0. Does nothing without pixels.
  void Free();
  // A width or height below 1 fails and changes nothing. With pixels the toolkit resizes
  // them (resampling or nearest); without pixels they are allocated at the current depth.
  bool Resize(std::int32_t width, std::int32_t height, bool resample);

  int BytesPerLine() const;
  // The toolkit's record while pixels are allocated, otherwise none.
  imaging::BitmapRecord* ToolkitBitmap();
  const imaging::BitmapRecord* ToolkitBitmap() const;

  // A device context drawing into the pixels, or none while one is already out (every
  // GetDC must be paired with ReleaseDC) or without pixels.
  win32::HDC GetDC();
  void ReleaseDC(win32::HDC dc);

  void GetPalette(int first, int count, win32::RGBQUAD* destination) const;

  // Copies the source into this image with a ternary raster operation. An image that has
  // pixels keeps its size (the copy covers its own rectangle); an empty one is first
  // created like the source. Tag follows the source.
  bool CopyFrom(TKelvraBitmap& source, win32::DWORD rop);

  // Height rows of bytesPerRow bytes each, top row first (or last row first when
  // bottomUp); each row moves min(bytesPerRow, BytesPerLine) bytes.
  void PutRows(const std::uint8_t* source, int bytesPerRow, bool bottomUp);
  void GetRows(std::uint8_t* destination, int bytesPerRow, bool bottomUp) const;

  // The pixel rows as one block of the unit Compress, in the given mode. A failed read may
  // leave some rows overwritten; the record readers free such an image.
  bool ReadPixels(win32::HANDLE file, std::uint8_t mode);
  bool WritePixels(win32::HANDLE file, std::uint8_t mode) const;

  imaging::BitmapRecord Bitmap;
  std::uint16_t BitsPerPixel = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool DCInUse = false;
  // A block attached by the host, standing in for a global memory block: a process-heap
  // block, released by Free once LockCount has counted down to 0. When MemLocked, the
  // holder also took a toolkit lock on the pixels, which Free gives back.
  win32::LPVOID MemBlock = nullptr;
  bool MemLocked = false;
  std::int32_t Tag = 0;
  std::int32_t LockCount = 0;
  TKelvraBitmapEvent OnChange;
  double DisplayScale = 1.0;

 private:
  void ReleaseMemBlock();
  void CopySizeFromToolkit();
  void Changed();
};

// ---- File form -------------------------------------------------------------------------------
// Writes the record of `image` (none, or an image without pixels: a depth of 0) with the
// pixels in `mode`; the one-argument form is the documents' mode 2.
KELVRA_API bool WriteImageRecord(win32::HANDLE file, const TKelvraBitmap* image, std::uint8_t mode);
KELVRA_API bool WriteImageRecord(win32::HANDLE file, const TKelvraBitmap* image);

// What ReadImageRecord found.
enum class ImageRecordResult {
  Image,    // an image was read
  NoImage,  // the record holds a depth of 0
  Failed,   // a short read, an unusable size or depth, or a block that does not decode
};

// Reads a record with the pixels in `mode`. A failure at any step frees the half-made
// image; `image` is set only for ImageRecordResult::Image.
KELVRA_API ImageRecordResult ReadImageRecord(win32::HANDLE file, std::unique_ptr<TKelvraBitmap>& image,
                                  std::uint8_t mode);
// The record in mode 2: an image, or none both for a depth of 0 and on failure.
KELVRA_API std::unique_ptr<TKelvraBitmap> ReadImageRecord(win32::HANDLE file);

// ---- Memory form -----------------------------------------------------------------------------
// Bytes of the memory form: 2 for none, else 10 + BytesPerLine × Height (+ 1024 at 8 bits).
KELVRA_API int ImageMemorySize(const TKelvraBitmap* image);
// Writes the memory form at `position` and returns the position after it.
KELVRA_API std::uint8_t* PutImage(std::uint8_t* position, const TKelvraBitmap* image);
// Reads the memory form at `position`. A stored depth of 0 leaves `image` untouched;
// otherwise `image` receives a new image. Returns the position after the record, or none
// (and `image` untouched) when the stored depth or size is unusable or creation fails.
KELVRA_API const std::uint8_t* GetImage(const std::uint8_t* position, std::unique_ptr<TKelvraBitmap>& image);

// ---- Copies ----------------------------------------------------------------------------------
// None gives true and no copy; an image without pixels a new empty image; otherwise a
// new image filled by CopyFrom with SRCCOPY.
KELVRA_API bool DuplicateImage(TKelvraBitmap* image, std::unique_ptr<TKelvraBitmap>& copy);

}  // namespace kelvra

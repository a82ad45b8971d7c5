#include "picture.h"

#include "pngfile.h"

#include <algorithm>
#include <cmath>

#include "ansipath.h"
#include "imagefile/getimagebitmap.h"
#include "imagefile/imageprobe.h"
#include "platform/imaging/bitmap.h"
#include "platform/imaging/resize.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"
#include "platform/win32/codepage.h"
#include "platform/win32/gdi.h"

namespace kelvra::tool {

namespace {

// Why GetImageBitmap gave 0, found with the lower-level calls (`path` in the ANSI code
// page).
Extraction Diagnose(const std::string& path) {
  const StoredPictureInfo info = DescribeStoredPicture(path.c_str(), true);
  Extraction e;
  switch (info.State) {
    case PictureState::Unopened:
      e.Result = Outcome::Failed;
      e.Reason = "cannot open: " + info.Reason;
      break;
    case PictureState::NotStored:
      e.Result = Outcome::NoPicture;
      e.Reason = "no picture: " + info.Reason;
      break;
    case PictureState::Damaged:
      e.Result = Outcome::Failed;
      e.Reason = "damaged: " + info.Reason;
      break;
    case PictureState::Undecoded:
      e.Result = Outcome::Failed;
      e.Reason = "cannot decode: " + info.Reason;
      break;
    case PictureState::Stored:
      // Sound on a second look: the first failure was a passing one (memory, GDI).
      e.Result = Outcome::Failed;
      e.Reason = "cannot make a bitmap of the picture (out of memory?)";
      break;
  }
  return e;
}

// The handle's pixels as 32-bit top-down rows; false when GDI refuses.
bool ReadBitmap(win32::HBITMAP bitmap, Picture& picture) {
  win32::BITMAP info{};
  if (win32::GetObject(bitmap, sizeof(info), &info) == 0 || info.bmWidth < 1 || info.bmHeight < 1) return false;
  picture.Width = info.bmWidth;
  picture.Height = info.bmHeight;
  picture.Bgrx.assign(std::size_t(picture.Width) * 4 * std::size_t(picture.Height), 0);

  win32::BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(header.bmiHeader);
  header.bmiHeader.biWidth = picture.Width;
  header.bmiHeader.biHeight = -picture.Height;  // top-down
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = win32::BI_RGB;
  const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  const int lines = win32::GetDIBits(dc, bitmap, 0, static_cast<win32::UINT>(picture.Height), picture.Bgrx.data(),
                                     &header, win32::DIB_RGB_COLORS);
  win32::DeleteDC(dc);
  return lines == picture.Height;
}

// Shrinks the picture with the toolkit's resampling (area-averaging) resize.
bool Shrink(Picture& picture, int width, int height) {
  imaging::BitmapRecord record;
  if (imaging::AllocateBitmap(&record, sizeof(record), picture.Width, picture.Height, 32) != imaging::kSuccess)
    return false;
  const int pitch = picture.Width * 4;
  imaging::LockBitmap(record);
  for (int y = 0; y < picture.Height; ++y)
    imaging::PutBitmapRow(&record, picture.Bgrx.data() + std::size_t(y) * pitch, y, pitch);
  imaging::UnlockBitmap(record);
  picture.Bgrx.clear();
  picture.Bgrx.shrink_to_fit();
  if (imaging::ResizeBitmap(&record, width, height, imaging::ResizeMode::Resample) != imaging::kSuccess) return false;

  picture.Width = width;
  picture.Height = height;
  picture.Bgrx.assign(std::size_t(width) * 4 * std::size_t(height), 0);
  imaging::LockBitmap(record);
  for (int y = 0; y < height; ++y)
    imaging::GetBitmapRow(record, picture.Bgrx.data() + std::size_t(y) * width * 4, y, width * 4);
  imaging::UnlockBitmap(record);
  return true;
}

}  // namespace

void FitWithin(int width, int height, int fitSize, int& fitWidth, int& fitHeight) {
  fitWidth = width;
  fitHeight = height;
  if (fitSize <= 0 || (width <= fitSize && height <= fitSize)) return;
  const double scale = std::min(double(fitSize) / width, double(fitSize) / height);
  fitWidth = std::clamp(int(std::lround(width * scale)), 1, fitSize);
  fitHeight = std::clamp(int(std::lround(height * scale)), 1, fitSize);
}

std::string UnnamableReason() {
  return "the file name has characters that code page " + std::to_string(win32::GetACP()) +
         " cannot hold";
}

Extraction ExtractPicture(const std::string& path, int fitSize) {
  const auto ansi = AnsiPath(path);
  if (!ansi) {
    Extraction e;
    e.Reason = "cannot open: " + UnnamableReason();
    return e;
  }
  const win32::HBITMAP bitmap = GetImageBitmap(ansi->c_str());
  if (bitmap == nullptr) return Diagnose(*ansi);
  Extraction e;
  const bool read = ReadBitmap(bitmap, e.Pixels);
  win32::DeleteObject(bitmap);
  if (!read) {
    e.Reason = "cannot read the bitmap's pixels";
    return e;
  }
  int width = 0;
  int height = 0;
  FitWithin(e.Pixels.Width, e.Pixels.Height, fitSize, width, height);
  if ((width != e.Pixels.Width || height != e.Pixels.Height) && !Shrink(e.Pixels, width, height)) {
    e.Reason = "cannot scale the picture (out of memory?)";
    return e;
  }
  e.Result = Outcome::Done;
  return e;
}

bool WritePicture(const std::string& path, const Picture& picture, std::string& error) {
  const std::size_t pitch = std::size_t(picture.Width) * 4;
  const auto row = [&picture, pitch](int y) { return picture.Bgrx.data() + std::size_t(y) * pitch; };
  return WritePng(path, picture.Width, picture.Height, row, error);
}

}  // namespace kelvra::tool

// TKelvraBitmap: life cycle, size, palette, rows and device context.
#include "imagefile/kvmemory.h"

#include "imagefile/compress.h"
#include "imagefile/scoped.h"
#include "platform/imaging/bitmapdc.h"
#include "platform/imaging/display.h"
#include "platform/imaging/resize.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"
#include "platform/win32/kernel.h"

namespace kelvra {

TKelvraBitmap::TKelvraBitmap() = default;

// Free, and then the memory block if one is still attached (the count had not run down,
// or there were no pixels for Free to act on): the image owns it, and once the image is
// gone nothing could release it any more.
TKelvraBitmap::~TKelvraBitmap() {
  Free();
  if (MemBlock != nullptr) win32::HeapFree(win32::GetProcessHeap(), 0, MemBlock);
}

bool TKelvraBitmap::Create(std::int32_t width, std::int32_t height, const win32::RGBQUAD* palette,
                           std::uint16_t bitsPerPixel) {
  Free();
  if (imaging::AllocateBitmap(&Bitmap, sizeof(Bitmap), width, height, bitsPerPixel) != imaging::kSuccess) return false;
  if (bitsPerPixel == 8 && palette != nullptr &&
      imaging::SetBitmapPalette(&Bitmap, 0, 256, palette) != imaging::kSuccess) {
    Free();
    return false;
  }
  CopySizeFromToolkit();
  Changed();
  return true;
}

void TKelvraBitmap::Free() {
  if (!Bitmap.IsAllocated()) return;
  ReleaseMemBlock();
  imaging::FreeBitmap(&Bitmap);  // the display companion goes with the pixels
  BitsPerPixel = 0;
  Width = 0;
  Height = 0;
}

void TKelvraBitmap::ReleaseMemBlock() {
  LockCount -= 1;
  if (LockCount > 0) return;
  LockCount = 0;
  if (MemBlock == nullptr) return;
  if (MemLocked) {
    imaging::UnlockBitmap(Bitmap);
    MemLocked = false;
  }
  win32::HeapFree(win32::GetProcessHeap(), 0, MemBlock);
  MemBlock = nullptr;
}

bool TKelvraBitmap::Resize(std::int32_t width, std::int32_t height, bool resample) {
  if (width < 1 || height < 1) return false;
  int result = imaging::kSuccess;
  if (Bitmap.IsAllocated()) {
    if (width != Bitmap.Width() || height != Bitmap.Height())
      result = imaging::ResizeBitmap(&Bitmap, width, height,
                                     resample ? imaging::ResizeMode::Resample : imaging::ResizeMode::Nearest);
  } else {
    result = imaging::AllocateBitmap(&Bitmap, sizeof(Bitmap), width, height, BitsPerPixel);
  }
  CopySizeFromToolkit();
  if (result <= 0) return false;
  Changed();
  return true;
}

int TKelvraBitmap::BytesPerLine() const { return Bitmap.BytesPerLine(); }

imaging::BitmapRecord* TKelvraBitmap::ToolkitBitmap() { return Bitmap.IsAllocated() ? &Bitmap : nullptr; }
const imaging::BitmapRecord* TKelvraBitmap::ToolkitBitmap() const { return Bitmap.IsAllocated() ? &Bitmap : nullptr; }

void TKelvraBitmap::GetPalette(int first, int count, win32::RGBQUAD* destination) const {
  if (Bitmap.IsAllocated()) imaging::GetBitmapPalette(Bitmap, first, count, destination);
}

win32::HDC TKelvraBitmap::GetDC() {
  if (DCInUse) return nullptr;
  const win32::HDC dc = imaging::CreateBitmapDC(&Bitmap);
  if (dc != nullptr) DCInUse = true;
  return dc;
}

void TKelvraBitmap::ReleaseDC(win32::HDC dc) {
  if (dc != nullptr) imaging::DeleteBitmapDC(&Bitmap, dc);
  DCInUse = false;
}

bool TKelvraBitmap::CopyFrom(TKelvraBitmap& source, win32::DWORD rop) {
  if (!Bitmap.IsAllocated()) {
    win32::RGBQUAD palette[256] = {};
    if (source.BitsPerPixel == 8) source.GetPalette(0, 256, palette);
    if (!Create(source.Width, source.Height, source.BitsPerPixel == 8 ? palette : nullptr, source.BitsPerPixel))
      return false;
  }
  // The companion shows the pixels as they were; it is made again from the result.
  imaging::DisplayCompanionState companion;
  imaging::SaveDisplayCompanion(Bitmap, &companion);
  if (companion.present) imaging::DropDisplayCompanion(&Bitmap);
  bool copied = false;
  const win32::HDC sourceDC = source.GetDC();
  if (sourceDC != nullptr) {
    const win32::HDC dc = imaging::CreateBitmapDC(&Bitmap);
    if (dc != nullptr) {
      copied = win32::BitBlt(dc, 0, 0, Width, Height, sourceDC, 0, 0, rop) != win32::FALSE;
      imaging::DeleteBitmapDC(&Bitmap, dc);
    }
    source.ReleaseDC(sourceDC);
  }
  imaging::RebuildDisplayCompanion(&Bitmap, companion);
  if (copied) Tag = source.Tag;
  return copied;
}

void TKelvraBitmap::PutRows(const std::uint8_t* source, int bytesPerRow, bool bottomUp) {
  if (!Bitmap.IsAllocated()) return;
  imaging::LockBitmap(Bitmap);
  for (int i = 0; i < Height; ++i) {
    const int row = bottomUp ? Height - 1 - i : i;
    imaging::PutBitmapRow(&Bitmap, source + std::ptrdiff_t(i) * bytesPerRow, row, bytesPerRow);
  }
  imaging::UnlockBitmap(Bitmap);
}

void TKelvraBitmap::GetRows(std::uint8_t* destination, int bytesPerRow, bool bottomUp) const {
  if (!Bitmap.IsAllocated()) return;
  imaging::LockBitmap(Bitmap);
  for (int i = 0; i < Height; ++i) {
    const int row = bottomUp ? Height - 1 - i : i;
    imaging::GetBitmapRow(Bitmap, destination + std::ptrdiff_t(i) * bytesPerRow, row, bytesPerRow);
  }
  imaging::UnlockBitmap(Bitmap);
}

namespace {

// The pixels behind a device context on an image as one block of `height` top-down rows
// of `pitch` bytes: the bits of the bitmap section selected into it. None when the
// section is laid out otherwise.
std::uint8_t* SectionPixels(win32::HDC dc, int pitch, int height) {
  win32::DIBSECTION section{};
  const win32::HGDIOBJ bitmap = win32::GetCurrentObject(dc, win32::OBJ_BITMAP);
  if (bitmap == nullptr || win32::GetObject(bitmap, sizeof(section), &section) != int(sizeof(section))) return nullptr;
  if (section.dsBm.bmBits == nullptr || section.dsBm.bmWidthBytes != pitch || section.dsBm.bmHeight != height ||
      section.dsBmih.biHeight >= 0)
    return nullptr;
  return static_cast<std::uint8_t*>(section.dsBm.bmBits);
}

}  // namespace

bool TKelvraBitmap::ReadPixels(win32::HANDLE file, std::uint8_t mode) {
  if (!Bitmap.IsAllocated()) return false;
  const auto bytes = static_cast<std::uint32_t>(BytesPerLine()) * static_cast<std::uint32_t>(Height);
  // The block is read straight into the pixels when they are one top-down block, as they
  // are in the toolkit's sections: the same result as going through a row buffer, with
  // one copy of the pixels fewer in memory and in time.
  if (const win32::HDC dc = GetDC()) {
    std::uint8_t* pixels = SectionPixels(dc, BytesPerLine(), Height);
    const bool read = pixels != nullptr && ReadBlock(file, pixels, bytes, mode);
    ReleaseDC(dc);
    if (pixels != nullptr) return read;
  }
  scoped::HeapBlock buffer = scoped::HeapAllocate(bytes);
  if (!buffer || !ReadBlock(file, buffer.get(), bytes, mode)) return false;
  PutRows(buffer.get(), BytesPerLine(), false);
  return true;
}

bool TKelvraBitmap::WritePixels(win32::HANDLE file, std::uint8_t mode) const {
  if (!Bitmap.IsAllocated()) return false;
  const auto bytes = static_cast<std::uint32_t>(BytesPerLine()) * static_cast<std::uint32_t>(Height);
  scoped::HeapBlock buffer = scoped::HeapAllocate(bytes);
  if (!buffer) return false;
  GetRows(buffer.get(), BytesPerLine(), false);
  return WriteBlock(file, buffer.get(), bytes, mode);
}

void TKelvraBitmap::CopySizeFromToolkit() {
  BitsPerPixel = static_cast<std::uint16_t>(Bitmap.BitsPerPixel());
  Width = Bitmap.Width();
  Height = Bitmap.Height();
}

void TKelvraBitmap::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace kelvra

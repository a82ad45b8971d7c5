/*
 * Keeps a 32-bit copy of a record's pixels for painting. The record's PixelStore owns the copy and
 * deletes it when another is set or when the store itself goes. Rebuilding converts every pixel
 * again from the current rows, so the saved state needs only a flag.
 */
#include "platform/imaging/display.h"

#include <cstdint>

#include "platform/imaging/pixels.h"
#include "platform/imaging/pixelstore.h"
#include "platform/imaging/results.h"

namespace imaging {

using detail::PixelStore;
using detail::RecordAccess;

win32::HBITMAP GetDisplayCompanion(const BitmapRecord& record) {
  const PixelStore* store = RecordAccess::Store(record);
  return store ? store->Companion() : nullptr;
}

int CreateDisplayCompanion(BitmapRecord* record) {
  PixelStore* store = record ? RecordAccess::Store(*record) : nullptr;
  if (store == nullptr) return kErrorNotAllocated;
  // The display format as a section of its own, so that the pixels can be converted
  // straight into it rather than blitted from our section, which may be selected into
  // the record's device context at the moment.
  detail::BitmapInfo256 info{};
  info.bmiHeader.biSize = sizeof(win32::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = store->Width();
  // A negative height makes the section top-down, so rows can be written in the order they are
  // read.
  info.bmiHeader.biHeight = -store->Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = win32::BI_RGB;
  void* bits = nullptr;
  win32::HBITMAP companion = win32::CreateDIBSection(nullptr, info.Get(), win32::DIB_RGB_COLORS, &bits, nullptr, 0);
  if (companion == nullptr || bits == nullptr) {
    if (companion != nullptr) win32::DeleteObject(companion);
    return kErrorGdi;
  }
  auto* out = static_cast<std::uint8_t*>(bits);
  const int bpp = store->BitsPerPixel();
  for (int y = 0; y < store->Height(); ++y) {
    const std::uint8_t* row = store->Row(y);
    // The output pointer runs on from row to row without a pitch, because 32-bit rows are whole
    // words and have no padding.
    for (int x = 0; x < store->Width(); ++x, out += 4) {
      // An 8-bit pixel of 200 under the default grey palette gives 0x00C8C8C8, written below as
      // the bytes C8 C8 C8 00.
      const std::uint32_t c = detail::PixelColor(detail::ReadPixel(row, x, bpp), bpp, store->Palette());
      out[0] = std::uint8_t(c);
      out[1] = std::uint8_t(c >> 8);
      out[2] = std::uint8_t(c >> 16);
      out[3] = 0;
    }
  }
  // Handed over only once filled, so a failure above leaves the older companion in place.
  store->SetCompanion(companion);
  return kSuccess;
}

int SaveDisplayCompanion(const BitmapRecord& record, DisplayCompanionState* state) {
  if (state == nullptr) return kErrorBadArgument;
  state->present = GetDisplayCompanion(record) != nullptr;
  return kSuccess;
}

int DropDisplayCompanion(BitmapRecord* record) {
  PixelStore* store = record ? RecordAccess::Store(*record) : nullptr;
  if (store != nullptr) store->SetCompanion(nullptr);
  return kSuccess;
}

int RebuildDisplayCompanion(BitmapRecord* record, const DisplayCompanionState& state) {
  // If the record has lost its pixels since the state was saved, this returns kErrorNotAllocated.
  return state.present ? CreateDisplayCompanion(record) : kSuccess;
}

}  // namespace imaging

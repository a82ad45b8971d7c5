/*
 * Finds the bounding box of the pixels that differ in colour from the top-left one, copies it into
 * a new store and swaps that into the record. The old pixels are only read until the swap, so an
 * early return leaves the record as it was.
 */
#include "platform/imaging/trim.h"

#include <algorithm>

#include "platform/imaging/pixels.h"
#include "platform/imaging/pixelstore.h"
#include "platform/imaging/results.h"

namespace imaging {

using detail::PixelStore;
using detail::RecordAccess;

namespace {

struct Box {
  int left, top, right, bottom;  // half-open
};

// The smallest box holding every pixel whose colour differs from the top-left one;
// empty (right == 0) when the picture has a single colour.
Box ContentBox(const PixelStore& store) {
  const int bpp = store.BitsPerPixel();
  const auto color = [&](const std::uint8_t* row, int x) {
    return detail::PixelColor(detail::ReadPixel(row, x, bpp), bpp, store.Palette());
  };
  const std::uint32_t border = color(store.Row(0), 0);
  // Starts inverted, so the first differing row sets every side: differing pixels at 3 to 6 of a
  // 10-wide row give left 3 and right 7.
  Box box{store.Width(), store.Height(), 0, 0};
  for (int y = 0; y < store.Height(); ++y) {
    const std::uint8_t* row = store.Row(y);
    int first = 0;
    while (first < store.Width() && color(row, first) == border) ++first;
    if (first == store.Width()) continue;
    // The pixel at first differs, so the backward scan stops there at the latest and needs no
    // bounds test.
    int last = store.Width() - 1;
    while (color(row, last) == border) --last;
    box.left = std::min(box.left, first);
    box.right = std::max(box.right, last + 1);
    box.top = std::min(box.top, y);
    box.bottom = y + 1;
  }
  return box;
}

}  // namespace

int TrimBitmapBorder(BitmapRecord* record) {
  if (record == nullptr) return kErrorBadRecord;
  const PixelStore* from = RecordAccess::Store(*record);
  if (from == nullptr) return kErrorNotAllocated;
  if (from->IsBusy()) return kErrorBusy;

  const Box box = ContentBox(*from);
  const int width = box.right - box.left, height = box.bottom - box.top;
  // With a single colour the box stays inverted, and width is 0 minus the full width.
  if (width <= 0 || (width == from->Width() && height == from->Height())) return kSuccess;

  const int bpp = from->BitsPerPixel();
  std::unique_ptr<PixelStore> to = PixelStore::Create(width, height, bpp, int(DibBytesPerLine(width, bpp)), from->Palette());
  if (!to) return kErrorNoMemory;
  for (int y = 0; y < height; ++y) detail::CopyPixels(from->Row(box.top + y), box.left, to->Row(y), 0, width, bpp);
  // The old store handed back is destroyed at once, so from must not be used after this.
  RecordAccess::Replace(*record, std::move(to));
  return kSuccess;
}

}  // namespace imaging

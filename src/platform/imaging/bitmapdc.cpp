/*
 * Lends out a memory device context with the record's section selected into it. The record
 * remembers the context and the bitmap it displaced until DeleteBitmapDC puts that bitmap back,
 * and meanwhile a second context is refused.
 */
#include "platform/imaging/bitmapdc.h"

#include "platform/imaging/pixelstore.h"
#include "platform/imaging/results.h"

namespace imaging {

using detail::PixelStore;
using detail::RecordAccess;

win32::HDC CreateBitmapDC(BitmapRecord* record) {
  PixelStore* store = record ? RecordAccess::Store(*record) : nullptr;
  if (store == nullptr || RecordAccess::Dc(*record) != nullptr) return nullptr;
  win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  if (dc == nullptr) return nullptr;
  win32::HGDIOBJ previous = win32::SelectObject(dc, store->Section());
  if (previous == nullptr) {
    win32::DeleteDC(dc);
    return nullptr;
  }
  RecordAccess::Dc(*record) = dc;
  RecordAccess::DcPrevious(*record) = previous;
  return dc;
}

int DeleteBitmapDC(BitmapRecord* record, win32::HDC dc) {
  if (dc == nullptr) return kErrorBadArgument;
  // A context detached earlier, for example by freeing the record, already has its own bitmap back
  // and no longer matches, so it is only deleted.
  if (record != nullptr && RecordAccess::Dc(*record) == dc) {
    // Give the DC its own bitmap back so that our section is free to be deleted later.
    win32::SelectObject(dc, RecordAccess::DcPrevious(*record));
    RecordAccess::Dc(*record) = nullptr;
    RecordAccess::DcPrevious(*record) = nullptr;
  }
  return win32::DeleteDC(dc) ? kSuccess : kErrorGdi;
}

}  // namespace imaging

#include "platform/imaging/display.h"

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
  win32::HBITMAP companion = win32::CreateCompatibleBitmap(nullptr, store->Width(), store->Height());
  if (companion == nullptr) return kErrorGdi;
  // Converted from the pixels themselves, not blitted from the section, which may be
  // selected into the record's device context at the moment.
  const detail::BitmapInfo256 info = store->Info();
  const int lines = win32::SetDIBits(nullptr, companion, 0, win32::UINT(store->Height()), store->Row(0), info.Get(),
                                     win32::DIB_RGB_COLORS);
  if (lines != store->Height()) {
    win32::DeleteObject(companion);
    return kErrorGdi;
  }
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
  return state.present ? CreateDisplayCompanion(record) : kSuccess;
}

}  // namespace imaging

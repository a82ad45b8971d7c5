/*
 * Keeps a lock count on a record's pixel store and copies single rows in or out while that count
 * is above zero. Both copy directions share one check, whose result is a positive byte count or a
 * negative error code, so they can return it unchanged.
 */
#include "platform/imaging/rows.h"

#include <algorithm>
#include <cstring>

#include "platform/imaging/pixelstore.h"
#include "platform/imaging/results.h"

namespace imaging {

using detail::PixelStore;
using detail::RecordAccess;

int LockBitmap(const BitmapRecord& record) {
  const PixelStore* store = RecordAccess::Store(record);
  if (store == nullptr) return kErrorNotAllocated;
  store->Locks().fetch_add(1);
  return kSuccess;
}

int UnlockBitmap(const BitmapRecord& record) {
  const PixelStore* store = RecordAccess::Store(record);
  if (store == nullptr) return kErrorNotAllocated;
  std::atomic<int>& locks = store->Locks();
  int n = locks.load();
  do {
    // A failed exchange reloads n, so this test runs again on the fresh count; two threads
    // unlocking a count of 1 cannot take it to -1.
    if (n <= 0) return kErrorNotLocked;
  } while (!locks.compare_exchange_weak(n, n - 1));
  return kSuccess;
}

namespace {

// The checks shared by both directions; the byte count to move, or an error.
int CheckRowAccess(const PixelStore* store, const void* buffer, int row, int bytes) {
  if (store == nullptr) return kErrorNotAllocated;
  if (store->LockCount() <= 0) return kErrorNotLocked;
  if (buffer == nullptr || bytes < 1 || row < 0 || row >= store->Height()) return kErrorBadArgument;
  // A request longer than the row is cut, not refused: with 12 bytes per line, asking for 100
  // gives 12.
  return std::min(bytes, store->BytesPerLine());
}

}  // namespace

int GetBitmapRow(const BitmapRecord& record, std::uint8_t* buffer, int row, int bytes) {
  const PixelStore* store = RecordAccess::Store(record);
  const int n = CheckRowAccess(store, buffer, row, bytes);
  if (n > 0) std::memcpy(buffer, store->Row(row), std::size_t(n));
  return n;
}

int PutBitmapRow(BitmapRecord* record, const std::uint8_t* buffer, int row, int bytes) {
  // A null record becomes a null store, so it is reported as kErrorNotAllocated.
  PixelStore* store = record ? RecordAccess::Store(*record) : nullptr;
  const int n = CheckRowAccess(store, buffer, row, bytes);
  if (n > 0) std::memcpy(store->Row(row), buffer, std::size_t(n));
  return n;
}

}  // namespace imaging

#pragma once
// Internal to the library: the imaging toolkit behind TKelvraBitmap.
// Row access to a record's pixels. Rows are moved only between LockBitmap and
// UnlockBitmap, which may nest and may be taken by several reading threads at once;
// resizing, trimming or changing the palette of a locked record fails with kErrorBusy, so
// pixels never move under a reader. Row 0 is the top row; a row holds BytesPerLine bytes in the record's layout.
#include <cstdint>

#include "platform/imaging/bitmap.h"

namespace imaging {

// kSuccess, or kErrorNotAllocated. Unlocking a record that is not locked is
// kErrorNotLocked.
int LockBitmap(const BitmapRecord& record);
int UnlockBitmap(const BitmapRecord& record);

// Moves min(bytes, BytesPerLine) bytes of row `row` and returns that count (above 0).
// Failures: kErrorNotAllocated, kErrorNotLocked, kErrorBadArgument (null buffer, bytes
// below 1, row outside 0 .. Height-1).
int GetBitmapRow(const BitmapRecord& record, std::uint8_t* buffer, int row, int bytes);
int PutBitmapRow(BitmapRecord* record, const std::uint8_t* buffer, int row, int bytes);

}  // namespace imaging

#pragma once
// Internal to the library: the imaging toolkit behind TKelvraBitmap.
// Changing a record's size, keeping its depth and palette.
#include "platform/imaging/bitmap.h"

namespace imaging {

enum class ResizeMode {
  // Each new pixel takes the old pixel under its centre: exact values, blocky when enlarged.
  Nearest,
  // Each new pixel is the average of the old area it covers, weighted by how much of each
  // old pixel lies inside (a box filter), so shrinking smooths instead of dropping pixels.
  // Paletted depths average the palette colours and take the nearest palette entry.
  Resample,
};

// Replaces the record's pixels by a width × height version of them. The same size is a
// success that changes nothing. A device context out on the record draws into the new
// pixels afterwards; the display companion is dropped. Returns kSuccess, or
// kErrorBadRecord (null), kErrorNotAllocated, kErrorBadSize (below 1 or too large),
// kErrorBusy (rows locked), kErrorNoMemory; on failure the record is unchanged.
int ResizeBitmap(BitmapRecord* record, int width, int height, ResizeMode mode);

}  // namespace imaging

#pragma once
// Internal to the library: the imaging toolkit behind TKelvraBitmap.
// The display-side companion of a record: a copy of its pixels in the display's own
// format (a 32-bit blue-green-red-unused top-down bitmap), for a host that paints the same
// picture many times and would rather not convert palette or packed pixels each time.
//
// The companion is a snapshot: drawing into the record or putting rows does not update
// it; CreateDisplayCompanion (or Rebuild) refreshes it. Anything that replaces the pixels
// (resize, trim, a new palette, free) drops it, since it would show the old picture.
// Copying into a record is done with the companion saved, dropped and rebuilt around the
// copy, so that it shows the result.
#include "platform/imaging/bitmap.h"
#include "platform/win32/gdi.h"

namespace imaging {

// What Rebuild needs to restore a companion: whether there was one. The companion has no
// settings of its own beyond the pixels it copies.
struct DisplayCompanionState {
  bool present = false;
};

// Query: the companion bitmap, owned by the record (do not delete or select it into a
// DC for drawing); null when there is none or no pixels.
win32::HBITMAP GetDisplayCompanion(const BitmapRecord& record);

// Makes the companion from the current pixels, replacing an older one. kSuccess, or
// kErrorNotAllocated, kErrorGdi.
int CreateDisplayCompanion(BitmapRecord* record);

// Records whether a companion exists. kSuccess, or kErrorBadArgument for a null state.
int SaveDisplayCompanion(const BitmapRecord& record, DisplayCompanionState* state);

// Deletes the companion; none is a success too.
int DropDisplayCompanion(BitmapRecord* record);

// Makes the companion again from the current pixels when the saved state had one;
// otherwise does nothing. Results as CreateDisplayCompanion.
int RebuildDisplayCompanion(BitmapRecord* record, const DisplayCompanionState& state);

}  // namespace imaging

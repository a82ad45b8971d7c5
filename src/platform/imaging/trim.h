#pragma once
// Internal to the library: the imaging toolkit behind TKelvraBitmap.
// The toolkit's operation on image copies: trimming a picture's uniform border.
//
// Field pictures are scaled to fit their field while keeping their proportions, so a
// scan or photo framed by a plain margin shows its subject smaller than it could be.
// Trimming cuts every outer row and column that is entirely the colour of the top-left
// pixel, leaving the smallest rectangle that holds all other colours. Colours are
// compared as shown (palette entries, not indices; the reserved byte of 32-bit pixels is
// ignored), exactly, with no tolerance. A picture of one colour, or one without such a
// border, is left as it is. Depth and palette are kept.
#include "platform/imaging/bitmap.h"

namespace imaging {

// kSuccess (also when nothing was cut), or kErrorBadRecord (null), kErrorNotAllocated,
// kErrorBusy (rows locked), kErrorNoMemory; on failure the record is unchanged. As with
// resizing, a device context out follows the new pixels and the display companion is
// dropped.
int TrimBitmapBorder(BitmapRecord* record);

}  // namespace imaging

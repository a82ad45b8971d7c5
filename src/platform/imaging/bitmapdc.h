#pragma once
// Internal to the library: the imaging toolkit behind TKelvraBitmap.
// A device context that draws into a record's pixels.
//
// The pixels are a bitmap section of the GDI stand-in, so the context is a memory DC with
// that section selected: everything drawn lands in the record at once, in the record's
// depth and palette, and blits from the context read the record. Like any bitmap, the
// pixels can be selected into one DC at a time, so a record has at most one context out.
// While it is out, resizing, trimming or a new palette carry the context over to the new
// pixels; freeing the record leaves the context drawing into nothing of the record's.
#include "platform/imaging/bitmap.h"
#include "platform/win32/gdi.h"

namespace imaging {

// A new context on the record's pixels, or null without pixels, while another context is
// out on them, or when GDI refuses.
win32::HDC CreateBitmapDC(BitmapRecord* record);

// Deletes a context made by CreateBitmapDC, also one whose record has since been freed.
// kSuccess, kErrorBadArgument (null), or kErrorGdi when GDI refuses to delete it.
int DeleteBitmapDC(BitmapRecord* record, win32::HDC dc);

}  // namespace imaging

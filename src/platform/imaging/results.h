#pragma once
// Result codes of the imaging toolkit. Every operation that can fail returns an int:
// kSuccess (1) or another value above 0 on success, one of the negative codes below on
// failure. Nothing is thrown across the toolkit's face.

namespace imaging {

inline constexpr int kSuccess = 1;

inline constexpr int kErrorBadRecord = -1;    // record size does not match this toolkit
inline constexpr int kErrorBadSize = -2;      // width/height below 1 or too large
inline constexpr int kErrorBadDepth = -3;     // bits per pixel not 1, 4, 8, 16, 24 or 32
inline constexpr int kErrorNoMemory = -4;     // the pixels could not be allocated
inline constexpr int kErrorNotAllocated = -5; // the record holds no pixels
inline constexpr int kErrorBadArgument = -6;  // null pointer, row or range out of bounds
inline constexpr int kErrorNotLocked = -7;    // row access outside LockBitmap/UnlockBitmap
inline constexpr int kErrorBusy = -8;         // a device context or lock is still out
inline constexpr int kErrorGdi = -9;          // a GDI call failed

}  // namespace imaging

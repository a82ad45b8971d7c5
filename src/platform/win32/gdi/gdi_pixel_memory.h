#pragma once
// Internal to the software GDI: memory for bitmap pixels, zero-filled unless the caller
// writes every pixel before any is read.
//
// Large pictures are filled once from start to end right after they are made (a picture
// read into a section, a copy to the display format), so the cost of their first touch
// matters: faulted in 4 KiB pages a 64 MiB bitmap takes 16384 faults. Blocks from
// kLargePixelBlock up are therefore mapped straight from the system at a 2 MiB boundary,
// rounded up to whole 2 MiB, and marked as candidates for 2 MiB pages (one fault where 512
// were taken). The system may ignore the hint; the memory is zero-filled either way, and
// nothing is cleared twice. Smaller blocks come from the heap.
#include <cstddef>
#include <cstdint>

namespace win32::gdi {

inline constexpr std::size_t kLargePixelBlock = std::size_t{32} << 20;

// NULL when the memory cannot be had. With cleared false, small blocks come from the heap
// as they are (large ones are zero-filled either way).
std::uint8_t* AllocatePixelMemory(std::size_t bytes, bool cleared = true);
// Gives back a block from AllocatePixelMemory(bytes); NULL is ignored.
void FreePixelMemory(std::uint8_t* block, std::size_t bytes);

}  // namespace win32::gdi

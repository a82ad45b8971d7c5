#pragma once
// Internal to imagefile/.
// Unit Compress: a block of bytes of known size written to and read from a file handle,
// optionally squeezed with zlib. The caller always knows the block's uncompressed size n;
// the stored form lets the reader tell a compressed block from a raw one with no flag.
//
// Modes (one byte, chosen by the caller):
//   2            a 4-byte little-endian length m, then m payload bytes: the zlib stream of
//                the n bytes when m < n, the n bytes themselves when m = n. Never m > n.
//   1            not supported: both calls fail at once and touch the file not at all.
//   0 and other  the n bytes, nothing else.
//
// Both calls work at the file's current position and leave it just after the block. They
// return false on the first failing file call, allocation, library load or decompression,
// having released what they held; the file position after a failure is wherever the
// failing call left it.
#include <cstdint>

#include "platform/win32/windef.h"

namespace kelvra {

inline constexpr std::uint8_t kBlockModeRaw = 0;
inline constexpr std::uint8_t kBlockModeUnsupported = 1;
inline constexpr std::uint8_t kBlockModeZlib = 2;

// Mode 2 stores the zlib stream when it is shorter than n, the raw bytes otherwise.
// Without zlib ("zlib.dll" does not load) a mode-2 block is stored raw and still succeeds.
bool WriteBlock(win32::HANDLE file, const void* data, std::uint32_t n, std::uint8_t mode);

// Fills all n bytes of `buffer` or fails. A compressed mode-2 block needs zlib present and
// must inflate to exactly n bytes: a stream that ends early or runs long fails the read.
bool ReadBlock(win32::HANDLE file, void* buffer, std::uint32_t n, std::uint8_t mode);

}  // namespace kelvra

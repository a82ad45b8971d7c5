#pragma once
// Internal to imagefile/: exact reads and writes on a kernel file handle, little-endian
// fields, and how many bytes remain after the current position. A read that delivers
// fewer bytes than asked for is a failure here, since every caller needs the whole field.
#include <cstdint>
#include <optional>

#include "platform/win32/windef.h"

namespace kelvra::fileio {

bool ReadExact(win32::HANDLE file, void* buffer, std::uint32_t count);
bool WriteExact(win32::HANDLE file, const void* data, std::uint32_t count);

bool ReadU8(win32::HANDLE file, std::uint8_t& value);
bool ReadU16(win32::HANDLE file, std::uint16_t& value);
bool ReadU32(win32::HANDLE file, std::uint32_t& value);
bool ReadI32(win32::HANDLE file, std::int32_t& value);

bool WriteU8(win32::HANDLE file, std::uint8_t value);
bool WriteU16(win32::HANDLE file, std::uint16_t value);
bool WriteU32(win32::HANDLE file, std::uint32_t value);
bool WriteI32(win32::HANDLE file, std::int32_t value);

// Moves forward by `count` bytes without reading them; fails when fewer remain.
bool Skip(win32::HANDLE file, std::uint32_t count);

// The current position from the start of the file, and a move back to one.
std::optional<std::uint64_t> Position(win32::HANDLE file);
bool SeekTo(win32::HANDLE file, std::uint64_t position);

// Bytes between the current position and the end of the file, or none when the handle
// cannot seek. The position is unchanged.
std::optional<std::uint64_t> RemainingBytes(win32::HANDLE file);

}  // namespace kelvra::fileio

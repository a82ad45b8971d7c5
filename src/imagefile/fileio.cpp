/*
 * Reads and writes whole blocks and little-endian integers through a Win32 file handle, and moves
 * its file pointer. The integer calls go through ReadLE and WriteLE, which rest on ReadExact and
 * WriteExact; the positioning calls all go through Seek. The only state they share is the handle's
 * file pointer, so each call starts where the last one left it.
 */
#include "imagefile/fileio.h"

#include "platform/win32/kernel.h"

namespace kelvra::fileio {

using namespace win32;

namespace {

// SetFilePointer with a high part: 0xFFFFFFFF is also a valid low half, so a failure is
// told apart by the last error, cleared beforehand.
std::optional<std::uint64_t> Seek(HANDLE file, std::int64_t distance, DWORD method) {
  // The high half goes in and comes back through this variable: a distance of 0x100000005 is
  // passed as high 1, low 5, and afterwards it holds the new position's upper half.
  LONG high = static_cast<LONG>(distance >> 32);
  SetLastError(ERROR_SUCCESS);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(distance & 0xFFFFFFFF), &high, method);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return std::nullopt;
  return (static_cast<std::uint64_t>(static_cast<DWORD>(high)) << 32) | low;
}

// The bytes 04 03 02 01 give 0x01020304 whatever the machine's byte order. On a failed read the
// value stays untouched.
template <typename T>
bool ReadLE(HANDLE file, T& value) {
  std::uint8_t bytes[sizeof(T)];
  if (!ReadExact(file, bytes, sizeof(T))) return false;
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t(bytes[i]) << (8 * i);
  value = static_cast<T>(v);
  return true;
}

template <typename T>
bool WriteLE(HANDLE file, T value) {
  std::uint8_t bytes[sizeof(T)];
  const auto v = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
  return WriteExact(file, bytes, sizeof(T));
}

}  // namespace

bool ReadExact(HANDLE file, void* buffer, std::uint32_t count) {
  DWORD got = 0;
  // ReadFile also succeeds at the end of the file with fewer bytes, hence the count check.
  return ReadFile(file, buffer, count, &got, nullptr) && got == count;
}

bool WriteExact(HANDLE file, const void* data, std::uint32_t count) {
  DWORD put = 0;
  return WriteFile(file, data, count, &put, nullptr) && put == count;
}

bool ReadU8(HANDLE file, std::uint8_t& value) { return ReadLE(file, value); }
bool ReadU16(HANDLE file, std::uint16_t& value) { return ReadLE(file, value); }
bool ReadU32(HANDLE file, std::uint32_t& value) { return ReadLE(file, value); }
bool ReadI32(HANDLE file, std::int32_t& value) { return ReadLE(file, value); }
bool WriteU8(HANDLE file, std::uint8_t value) { return WriteLE(file, value); }
bool WriteU16(HANDLE file, std::uint16_t value) { return WriteLE(file, value); }
bool WriteU32(HANDLE file, std::uint32_t value) { return WriteLE(file, value); }
bool WriteI32(HANDLE file, std::int32_t value) { return WriteLE(file, value); }

bool Skip(HANDLE file, std::uint32_t count) {
  const auto remaining = RemainingBytes(file);
  // SetFilePointer moves past the end without complaint, so the length is checked first.
  if (!remaining || *remaining < count) return false;
  return Seek(file, count, FILE_CURRENT).has_value();
}

std::optional<std::uint64_t> Position(HANDLE file) { return Seek(file, 0, FILE_CURRENT); }

bool SeekTo(HANDLE file, std::uint64_t position) {
  return Seek(file, static_cast<std::int64_t>(position), FILE_BEGIN).has_value();
}

std::optional<std::uint64_t> RemainingBytes(HANDLE file) {
  const auto here = Seek(file, 0, FILE_CURRENT);
  if (!here) return std::nullopt;
  const auto end = Seek(file, 0, FILE_END);
  if (!end || !Seek(file, static_cast<std::int64_t>(*here), FILE_BEGIN)) return std::nullopt;
  // A pointer already past the end, say at 120 of 100 bytes, gives 0 instead of a wrapped unsigned
  // difference.
  return *end > *here ? *end - *here : 0;
}

}  // namespace kelvra::fileio

/*
 * Turns record fields into little-endian bytes and back, for a file handle or for a memory buffer.
 * On the stream side each field call ends in Bytes, which loops over the kernel call and keeps the
 * ok_ flag, so calls can be chained with && and the first failure stops the rest. On the memory
 * side a moving pos_ takes the place of the file position. Both sides store a text as a 32-bit
 * count followed by its characters, and fields must be read in the order they were written.
 */
#include "docobject/recordio.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "docobject/docstream.h"
#include "platform/win32/kernel.h"

namespace kelvra {

namespace {

// Texts are read in pieces of this size, so that a damaged count in a short file costs
// no more memory than the file holds before the read fails.
constexpr std::size_t kTextChunk = 64 * 1024;

// Shifts fix the byte order whatever the machine's own is: 0x00010203 is stored as 03 02 01 00.
void StoreLE32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t LoadLE32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

// Reads exactly `count` bytes; a failed call or the end of the file first is a failure.
bool ReadExactly(win32::HANDLE file, void* data, std::size_t count) {
  auto* p = static_cast<std::uint8_t*>(data);
  while (count > 0) {
    // A DWORD holds 32 bits while count may be wider, so one call asks for at most 2^30 bytes and
    // the loop fetches the rest.
    const auto ask = static_cast<win32::DWORD>(std::min<std::size_t>(count, 0x40000000));
    win32::DWORD got = 0;
    // At the end of a file ReadFile succeeds with 0 bytes; without the test on got the loop would
    // never end.
    if (!win32::ReadFile(file, p, ask, &got, nullptr) || got == 0) return false;
    p += got;
    count -= got;
  }
  return true;
}

// A short write is continued from where it stopped, and a write that reports 0 bytes counts as
// failure rather than being retried forever.
bool WriteExactly(win32::HANDLE file, const void* data, std::size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (count > 0) {
    const auto ask = static_cast<win32::DWORD>(std::min<std::size_t>(count, 0x40000000));
    win32::DWORD put = 0;
    if (!win32::WriteFile(file, p, ask, &put, nullptr) || put == 0) return false;
    p += put;
    count -= put;
  }
  return true;
}

// UTF-16 units from little-endian byte pairs, up to the first 0 unit.
vcl::WideString WideFromBytes(const std::uint8_t* bytes, std::size_t units) {
  std::u16string text;
  text.reserve(units);
  for (std::size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return vcl::WideString(std::move(text));
}

// Bytes up to the first 0 byte.
vcl::AnsiString AnsiFromBytes(const char* bytes, std::size_t count) {
  return vcl::AnsiString(std::string(bytes, strnlen(bytes, count)));
}

}  // namespace

// ---- StreamReader -------------------------------------------------------------------

bool StreamReader::Bytes(void* data, std::size_t count) {
  if (!ok_) return false;
  return ReadExactly(file_, data, count) || Fail();
}

bool StreamReader::Byte(std::uint8_t& value) {
  // The local keeps value unchanged when the read fails.
  std::uint8_t b;
  if (!Bytes(&b, 1)) return false;
  value = b;
  return true;
}

bool StreamReader::Bool(bool& value) {
  std::uint8_t b;
  if (!Byte(b)) return false;
  value = b != 0;
  return true;
}

bool StreamReader::UInt32(std::uint32_t& value) {
  std::uint8_t b[4];
  if (!Bytes(b, 4)) return false;
  value = LoadLE32(b);
  return true;
}

bool StreamReader::Int32(std::int32_t& value) {
  std::uint32_t v;
  if (!UInt32(v)) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// Reads through a scrap buffer instead of seeking, so a file that ends too early is noticed: 600
// bytes go as 256, 256 and 88.
bool StreamReader::Skip(std::size_t count) {
  std::uint8_t scrap[256];
  while (count > 0) {
    const std::size_t n = std::min(count, sizeof scrap);
    if (!Bytes(scrap, n)) return false;
    count -= n;
  }
  return true;
}

bool StreamReader::CountedUnits(std::size_t unitSize, std::string& units, bool& present) {
  std::int32_t count;
  if (!Int32(count)) return false;
  present = count > 0;
  if (!present) return true;
  const std::size_t total = static_cast<std::size_t>(count) * unitSize;
  try {
    while (units.size() < total) {
      const std::size_t start = units.size();
      // For example, 100000 two-byte units make 200000 bytes, read as three pieces of 65536 and
      // one of 3392, and the buffer grows only as each piece is asked for.
      const std::size_t piece = std::min(total - start, kTextChunk);
      units.resize(start + piece);
      if (!Bytes(units.data() + start, piece)) return false;
    }
  } catch (const std::bad_alloc&) {
    // The count is already consumed, so running out of memory leaves the position inside a field;
    // the failure is made sticky to stop later reads there.
    return Fail();
  }
  return true;
}

bool StreamReader::Ansi(vcl::AnsiString& text) {
  std::string bytes;
  bool present = false;
  if (!CountedUnits(1, bytes, present)) return false;
  // A stored count of 0 or less succeeds but leaves text as it was; callers that want it emptied
  // must pass an empty one.
  if (present) text = AnsiFromBytes(bytes.data(), bytes.size());
  return true;
}

bool StreamReader::Text(vcl::WideString& text) {
  if (ReadVersion < kWideTextVersion) {
    std::string bytes;
    bool present = false;
    if (!CountedUnits(1, bytes, present)) return false;
    if (present) text = vcl::WideString(AnsiFromBytes(bytes.data(), bytes.size()));
    return true;
  }
  std::string bytes;
  bool present = false;
  if (!CountedUnits(2, bytes, present)) return false;
  if (present) text = WideFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() / 2);
  return true;
}

// ---- StreamWriter -------------------------------------------------------------------

bool StreamWriter::Bytes(const void* data, std::size_t count) {
  if (!ok_) return false;
  return (ok_ = WriteExactly(file_, data, count));
}

bool StreamWriter::Byte(std::uint8_t value) { return Bytes(&value, 1); }

bool StreamWriter::Bool(bool value) { return Byte(value ? 1 : 0); }

bool StreamWriter::UInt32(std::uint32_t value) {
  std::uint8_t b[4];
  StoreLE32(b, value);
  return Bytes(b, 4);
}

bool StreamWriter::Int32(std::int32_t value) { return UInt32(static_cast<std::uint32_t>(value)); }

bool StreamWriter::Ansi(const vcl::AnsiString& text) {
  if (!Int32(text.Length())) return false;
  return text.Length() == 0 || Bytes(text.data(), static_cast<std::size_t>(text.Length()));
}

bool StreamWriter::Text(const vcl::WideString& text) {
  if (WriteVersion < kWideTextVersion) return Ansi(vcl::AnsiString(text));
  // The count is in 16-bit units, not bytes: three units give a count of 3 and 6 bytes after it.
  if (!Int32(text.Length())) return false;
  std::string bytes;
  bytes.reserve(2 * static_cast<std::size_t>(text.Length()));
  for (char16_t unit : text.view()) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes.empty() || Bytes(bytes.data(), bytes.size());
}

// ---- MemoryWriter -------------------------------------------------------------------

void MemoryWriter::Int32(std::int32_t value) {
  StoreLE32(pos_, static_cast<std::uint32_t>(value));
  pos_ += 4;
}

// Needs 4 + Length() bytes of room; a text of 5 characters moves pos_ by 9.
void MemoryWriter::Ansi(const vcl::AnsiString& text) {
  Int32(text.Length());
  if (text.Length() > 0) std::memcpy(pos_, text.data(), static_cast<std::size_t>(text.Length()));
  pos_ += text.Length();
}

void MemoryWriter::Text(const vcl::WideString& text) {
  Int32(text.Length());
  for (char16_t unit : text.view()) {
    *pos_++ = static_cast<std::uint8_t>(unit & 0xFF);
    *pos_++ = static_cast<std::uint8_t>(unit >> 8);
  }
}

// ---- MemoryReader -------------------------------------------------------------------

std::int32_t MemoryReader::Int32() {
  const std::uint32_t v = LoadLE32(pos_);
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

void MemoryReader::Ansi(vcl::AnsiString& text) {
  const std::int32_t count = Int32();
  if (count <= 0) return;
  // Copied byte for byte: the same 8-bit text that was put, whatever the code page.
  text = AnsiFromBytes(reinterpret_cast<const char*>(pos_), static_cast<std::size_t>(count));
  // Steps over the full stored count even when the text was cut at an earlier 0 byte, so the next
  // field starts in the right place.
  pos_ += count;
}

void MemoryReader::Text(vcl::WideString& text) {
  const std::int32_t count = Int32();
  if (count <= 0) return;
  text = WideFromBytes(pos_, static_cast<std::size_t>(count));
  pos_ += 2 * static_cast<std::size_t>(count);
}

}  // namespace kelvra

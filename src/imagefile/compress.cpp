#include "imagefile/compress.h"

#include <zlib.h>

#include "imagefile/fileio.h"
#include "imagefile/inflateexact.h"
#include "imagefile/largepages.h"
#include "imagefile/scoped.h"

namespace kelvra {

using namespace win32;

namespace {

constexpr const char* kZlibModule = "zlib.dll";
using CompressFn = int (*)(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen);

// The stored payload of a mode-2 block: the zlib stream when it saves at least one byte.
//
// Documents are written by trying compress() into buffers of n/4, n/3, n/2 and n bytes
// and keeping the first that succeeds. compress() makes the same stream whatever room it is given and
// fails only when the stream does not fit, so every successful attempt yields the same
// bytes, and the last attempt (n bytes of room) succeeds whenever the stream is shorter
// than n. One call with n bytes of room therefore stores exactly what the four attempts
// would: the stream when its length m < n, the raw block otherwise (m = n exactly may fit
// or not; either way the block is stored raw).
struct Packed {
  scoped::HeapBlock bytes;
  uLongf length = 0;
};

bool PackWithZlib(const void* data, std::uint32_t n, Packed& packed) {
  if (n == 0) return true;  // no buffer of 0 bytes can hold a stream
  scoped::Module zlib = scoped::LoadModule(kZlibModule);
  if (!zlib) return true;  // without zlib the block is stored raw
  const auto compress = reinterpret_cast<CompressFn>(GetProcAddress(zlib.get(), "compress"));
  if (!compress) return true;
  scoped::HeapBlock out = scoped::HeapAllocate(n);
  if (!out) return false;
  uLongf length = n;
  if (compress(out.get(), &length, static_cast<const Bytef*>(data), n) == Z_OK && length < n) {
    packed.bytes = std::move(out);
    packed.length = length;
  }
  return true;
}

bool WriteZlibBlock(HANDLE file, const void* data, std::uint32_t n) {
  Packed packed;
  if (!PackWithZlib(data, n, packed)) return false;
  if (packed.bytes) {
    const auto m = static_cast<std::uint32_t>(packed.length);
    return fileio::WriteU32(file, m) && fileio::WriteExact(file, packed.bytes.get(), m);
  }
  return fileio::WriteU32(file, n) && fileio::WriteExact(file, data, n);
}

// Inflates a payload of m < n bytes into exactly n bytes. zlib must be present, as the
// format's readers require it; the inflating itself may be done by libdeflate, which reads
// the same zlib streams faster (InflateExact).
bool InflateBlock(HANDLE file, std::uint32_t m, void* buffer, std::uint32_t n) {
  scoped::Module zlib = scoped::LoadModule(kZlibModule);
  if (!zlib || !GetProcAddress(zlib.get(), "uncompress")) return false;
  // A length past the end of the file is damage; refuse it before allocating for it.
  const auto remaining = fileio::RemainingBytes(file);
  if (remaining && *remaining < m) return false;
  scoped::HeapBlock payload = scoped::HeapAllocate(m == 0 ? 1 : m);
  if (!payload) return false;
  AdviseLargePages(payload.get(), m);
  if (!fileio::ReadExact(file, payload.get(), m)) return false;
  return InflateExact(payload.get(), m, buffer, n);
}

bool ReadZlibBlock(HANDLE file, void* buffer, std::uint32_t n) {
  std::uint32_t m = 0;
  if (!fileio::ReadU32(file, m)) return false;
  if (m < n) return InflateBlock(file, m, buffer, n);
  // A length above n is never written; reading n raw bytes from it would hand back the
  // wrong bytes as success, so it fails the read.
  if (m > n) return false;
  return fileio::ReadExact(file, buffer, n);
}

}  // namespace

bool WriteBlock(HANDLE file, const void* data, std::uint32_t n, std::uint8_t mode) {
  if (mode == kBlockModeUnsupported) return false;
  if (mode == kBlockModeZlib) return WriteZlibBlock(file, data, n);
  return fileio::WriteExact(file, data, n);
}

bool ReadBlock(HANDLE file, void* buffer, std::uint32_t n, std::uint8_t mode) {
  if (mode == kBlockModeUnsupported) return false;
  if (mode == kBlockModeZlib) return ReadZlibBlock(file, buffer, n);
  return fileio::ReadExact(file, buffer, n);
}

}  // namespace kelvra

#pragma once
// Internal to imagefile/.
// One zlib stream inflated into a buffer it must fill exactly: the stream's header and
// Adler-32 sound, and exactly outBytes bytes before its end (a stream that ends early or
// runs long fails). Bytes after the stream's end are not looked at.
//
// InflateExact uses libdeflate where the build has it (several times faster) and zlib
// otherwise; ZlibInflateExact is the zlib form on every build, so both keep one rule.
#include <cstddef>
#include <cstdint>

namespace kelvra {

bool InflateExact(const void* in, std::uint32_t inBytes, void* out, std::uint32_t outBytes);
bool ZlibInflateExact(const void* in, std::uint32_t inBytes, void* out, std::uint32_t outBytes);

// The Adler-32 of `bytes` bytes continued from `adler` (1 to start), by the faster of the
// two libraries the build has.
std::uint32_t Adler32(std::uint32_t adler, const void* data, std::size_t bytes);

}  // namespace kelvra

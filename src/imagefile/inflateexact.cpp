#include "imagefile/inflateexact.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

#ifdef KELVRA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace kelvra {

bool ZlibInflateExact(const void* in, std::uint32_t inBytes, void* out, std::uint32_t outBytes) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(in));
  stream.avail_in = inBytes;
  stream.next_out = static_cast<Bytef*>(out);
  stream.avail_out = outBytes;
  // With all the input and all the room given at once, Z_STREAM_END means the stream
  // ended with its checksum sound; the room must then be used up.
  const int result = inflate(&stream, Z_FINISH);
  const bool exact = result == Z_STREAM_END && stream.avail_out == 0;
  inflateEnd(&stream);
  return exact;
}

#ifdef KELVRA_HAVE_LIBDEFLATE

namespace {
struct DecompressorFreer {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
}  // namespace

bool InflateExact(const void* in, std::uint32_t inBytes, void* out, std::uint32_t outBytes) {
  std::unique_ptr<libdeflate_decompressor, DecompressorFreer> inflater(libdeflate_alloc_decompressor());
  if (!inflater) return false;
  // Without a length out-parameter libdeflate insists on an exact fit.
  return libdeflate_zlib_decompress(inflater.get(), in, inBytes, out, outBytes, nullptr) == LIBDEFLATE_SUCCESS;
}

std::uint32_t Adler32(std::uint32_t adler, const void* data, std::size_t bytes) {
  return libdeflate_adler32(adler, data, bytes);
}

#else

bool InflateExact(const void* in, std::uint32_t inBytes, void* out, std::uint32_t outBytes) {
  return ZlibInflateExact(in, inBytes, out, outBytes);
}

std::uint32_t Adler32(std::uint32_t adler, const void* data, std::size_t bytes) {
  const auto* p = static_cast<const Bytef*>(data);
  while (bytes > 0) {  // zlib counts in uInt
    const auto n = static_cast<uInt>(std::min<std::size_t>(bytes, 1u << 30));
    adler = static_cast<std::uint32_t>(adler32(adler, p, n));
    p += n;
    bytes -= n;
  }
  return adler;
}

#endif

}  // namespace kelvra

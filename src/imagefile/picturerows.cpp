// PictureRowReader: a stored picture's rows in order, from a raw block, a compressed block
// inflated at once, or one inflated in chunks.
#include "imagefile/picturerows.h"

#include <zlib.h>

#ifdef KELVRA_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include <algorithm>
#include <new>
#include <vector>

#include "imagefile/compress.h"
#include "imagefile/fileio.h"
#include "imagefile/imagesize.h"
#include "imagefile/inflateexact.h"
#include "imagefile/largepages.h"
#include "imagefile/scoped.h"
#include "platform/imaging/bitmap.h"
#include "platform/imaging/results.h"

namespace kelvra {

using namespace win32;

class PictureRowReader::Source {
 public:
  virtual ~Source() = default;
  // The next `bytes` bytes of the pixel block, in `scratch` or in the source's own memory
  // (valid until the next call); null when they cannot be had. `last` says they end it.
  virtual const std::uint8_t* Read(std::uint8_t* scratch, std::size_t bytes, bool last) = 0;
};

namespace {

// The pixels stored raw: read from the file as they are asked for.
class RawSource final : public PictureRowReader::Source {
 public:
  explicit RawSource(HANDLE file) : file_(file) {}
  const std::uint8_t* Read(std::uint8_t* scratch, std::size_t bytes, bool) override {
    return fileio::ReadExact(file_, scratch, static_cast<std::uint32_t>(bytes)) ? scratch : nullptr;
  }

 private:
  HANDLE file_;
};

// Makes `block` hold at least `bytes` bytes, keeping what it has when that is enough. The
// bytes are not cleared: every user writes them all before reading them.
bool Reserve(std::unique_ptr<std::uint8_t[]>& block, std::size_t& size, std::size_t bytes) {
  if (size >= bytes && block) return true;
  block.reset(new (std::nothrow) std::uint8_t[bytes == 0 ? 1 : bytes]);
  size = block ? bytes : 0;
  return block != nullptr;
}

// A small compressed block: payload read and inflated whole on the first read, with the
// same exact-length rule as ReadBlock; every read then hands out rows of the pixels.
class OneShotSource final : public PictureRowReader::Source {
 public:
  OneShotSource(HANDLE file, std::uint32_t storedBytes, std::uint32_t pixelBytes, PictureRowBuffers& buffers)
      : file_(file), storedBytes_(storedBytes), pixelBytes_(pixelBytes), buffers_(buffers) {}

  const std::uint8_t* Read(std::uint8_t*, std::size_t bytes, bool) override {
    if (!inflated_ && !Inflate()) return nullptr;
    // The rows handed out before are done with now.
    if (pixelBytes_ > kKeepBytes) ReleaseHandedOut();
    const std::uint8_t* rows = buffers_.Pixels.get() + at_;
    at_ += bytes;
    return rows;
  }

 private:
  bool Inflate() {
    if (!Reserve(buffers_.Payload, buffers_.PayloadBytes, storedBytes_) ||
        !fileio::ReadExact(file_, buffers_.Payload.get(), storedBytes_))
      return false;
    if (!Reserve(buffers_.Pixels, buffers_.PixelBytes, pixelBytes_) ||
        !InflateExact(buffers_.Payload.get(), storedBytes_, buffers_.Pixels.get(), pixelBytes_))
      return false;
    inflated_ = true;
    // A large block is given back as it is read rather than kept for the next picture:
    // the payload once inflated, the pixels page by page once their rows are done with.
    if (pixelBytes_ > kKeepBytes) {
      buffers_.Payload.reset();
      buffers_.PayloadBytes = 0;
    }
    return true;
  }

  static constexpr std::size_t kKeepBytes = std::size_t(16) << 20;

  // The whole pages of pixels already handed out go back to the system (the buffer stays
  // reserved; those pages read as zeros if touched again, and they are not).
  void ReleaseHandedOut() { released_ = ReleaseWholePages(buffers_.Pixels.get(), released_, at_); }

  HANDLE file_;
  std::uint32_t storedBytes_;
  std::uint32_t pixelBytes_;
  PictureRowBuffers& buffers_;
  bool inflated_ = false;
  std::size_t at_ = 0;
  std::size_t released_ = 0;
};

// The deflate data of a compressed block, read from the file a chunk at a time; the
// payload's two-byte zlib header is checked and passed over as the first chunk comes:
// deflate with a window of at most 32 KiB, the check bits sound, no preset dictionary.
class ChunkedPayload {
 public:
  // Small enough to stay in a core's cache while it is inflated.
  static constexpr std::size_t kChunkBytes = std::size_t(256) << 10;

  ChunkedPayload(HANDLE file, std::uint32_t storedBytes, PictureRowBuffers& buffers)
      : file_(file), unread_(storedBytes), buffers_(buffers) {}

  // Makes the next chunk of the payload the input when the last one is used up; false
  // when it cannot be read.
  bool Refill(const std::uint8_t*& next, std::uint32_t& available) {
    if (available != 0 || unread_ == 0) return true;
    if (!Reserve(buffers_.Chunk, buffers_.ChunkBytes, kChunkBytes)) return false;
    const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(unread_, kChunkBytes));
    std::uint8_t* chunk = buffers_.Chunk.get();
    if (!fileio::ReadExact(file_, chunk, n)) return false;
    unread_ -= n;
    next = chunk;
    available = n;
    if (headerPassed_) return true;
    headerPassed_ = true;
    if (n < 2) return false;
    const unsigned cmf = chunk[0], flg = chunk[1];
    next += 2;
    available -= 2;
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 && (flg & 0x20) == 0;
  }

 private:
  HANDLE file_;
  std::uint64_t unread_;
  PictureRowBuffers& buffers_;
  bool headerPassed_ = false;
};

#ifdef KELVRA_HAVE_ISAL

// A compressed block inflated in chunks by ISA-L, as fast as libdeflate inflates one at
// once. The stream must give exactly the pixel bytes and then end, its Adler-32 (checked
// by ISA-L) sound, within the stored length.
class StreamSource final : public PictureRowReader::Source {
 public:
  StreamSource(HANDLE file, std::uint32_t storedBytes, PictureRowBuffers& buffers)
      : payload_(file, storedBytes, buffers) {
    isal_inflate_init(&state_);
    state_.crc_flag = ISAL_ZLIB_NO_HDR_VER;  // the header is read here; ISA-L checks the trailer
  }

  bool Start() { return true; }

  const std::uint8_t* Read(std::uint8_t* scratch, std::size_t bytes, bool last) override {
    state_.next_out = scratch;
    state_.avail_out = static_cast<std::uint32_t>(bytes);
    // The stream may not end before the bytes are all there.
    while (state_.avail_out != 0) {
      if (state_.block_state == ISAL_BLOCK_FINISH || !Step()) return nullptr;
    }
    return !last || Ends() ? scratch : nullptr;
  }

 private:
  // One call of the inflater, with the next chunk as input when the last is used up.
  // False on bad data or a bad checksum, and when nothing moves (input cut short).
  bool Step() {
    const std::uint8_t* next = state_.next_in;
    std::uint32_t available = state_.avail_in;
    if (!payload_.Refill(next, available)) return false;
    state_.next_in = const_cast<std::uint8_t*>(next);
    state_.avail_in = available;
    const std::uint32_t in = state_.avail_in, out = state_.avail_out;
    const isal_block_state block = state_.block_state;
    if (isal_inflate(&state_) != ISAL_DECOMP_OK) return false;
    return state_.avail_in != in || state_.avail_out != out || state_.block_state != block;
  }

  // After the last pixel byte: the stream ends there, giving nothing more.
  bool Ends() {
    std::uint8_t extra = 0;
    while (state_.block_state != ISAL_BLOCK_FINISH) {
      state_.next_out = &extra;
      state_.avail_out = 1;
      if (!Step() || state_.avail_out == 0) return false;  // the stream runs long
    }
    return true;
  }

  ChunkedPayload payload_;
  inflate_state state_{};
};

#else

// A compressed block inflated in chunks by zlib. The stream must give exactly the pixel
// bytes and then end, its checksum sound, within the stored length. zlib reads the
// deflate data only; the Adler-32 of the pixels is summed by libdeflate where the build
// has it, several times faster than zlib's own.
class StreamSource final : public PictureRowReader::Source {
 public:
  StreamSource(HANDLE file, std::uint32_t storedBytes, PictureRowBuffers& buffers)
      : payload_(file, storedBytes, buffers) {}
  ~StreamSource() override {
    if (started_) inflateEnd(&stream_);
  }

  bool Start() {
    started_ = inflateInit2(&stream_, -15) == Z_OK;
    return started_;
  }

  const std::uint8_t* Read(std::uint8_t* scratch, std::size_t bytes, bool last) override {
    if (!Inflate(scratch, bytes)) return nullptr;
    adler_ = Adler32(adler_, scratch, bytes);
    return !last || (Ends() && TrailerMatches()) ? scratch : nullptr;
  }

 private:
  // Input for zlib: the next chunk once the last is used up; false when there is none.
  bool Refill() {
    const std::uint8_t* next = stream_.next_in;
    std::uint32_t available = stream_.avail_in;
    if (!payload_.Refill(next, available) || available == 0) return false;
    stream_.next_in = const_cast<Bytef*>(next);
    stream_.avail_in = available;
    return true;
  }

  // The four bytes after the deflate data: the pixels' Adler-32, most significant first.
  bool TrailerMatches() {
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
      if (!Refill()) return false;
      stored = (stored << 8) | *stream_.next_in++;
      --stream_.avail_in;
    }
    return stored == adler_;
  }

  // Fills `bytes` bytes; the stream may not end before they are all there.
  bool Inflate(std::uint8_t* out, std::size_t bytes) {
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(bytes);
    while (stream_.avail_out != 0) {
      if (ended_ || !Refill()) return false;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (result == Z_STREAM_END) {
        ended_ = true;
      } else if (result != Z_OK) {
        return false;
      }
    }
    return true;
  }

  // After the last pixel byte: the stream ends there, giving nothing more.
  bool Ends() {
    std::uint8_t extra = 0;
    while (!ended_) {
      stream_.next_out = &extra;
      stream_.avail_out = 1;
      if (!Refill()) return false;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      if (stream_.avail_out == 0) return false;  // the stream runs long
      if (result == Z_STREAM_END) {
        ended_ = true;
      } else if (result != Z_OK) {
        return false;
      }
    }
    return true;
  }

  ChunkedPayload payload_;
  z_stream stream_{};
  bool started_ = false;
  bool ended_ = false;
  std::uint32_t adler_ = 1;
};

#endif

// The colours of a depth's pixel values as a fresh toolkit image has them.
bool DefaultPalette(int bitsPerPixel, win32::RGBQUAD* colors) {
  imaging::BitmapRecord record;
  return imaging::AllocateBitmap(&record, sizeof(record), 1, 1, bitsPerPixel) == imaging::kSuccess &&
         imaging::GetBitmapPalette(record, 0, imaging::PaletteSize(bitsPerPixel), colors) == imaging::kSuccess;
}

bool ZlibPresent() {
  scoped::Module zlib = scoped::LoadModule("zlib.dll");
  return zlib && GetProcAddress(zlib.get(), "uncompress") != nullptr;
}

}  // namespace

bool ChunkedInflateIsFast() {
#ifdef KELVRA_HAVE_ISAL
  return true;
#else
  return false;
#endif
}

PictureRowReader::PictureRowReader() = default;
PictureRowReader::~PictureRowReader() = default;

bool PictureRowReader::Open(HANDLE file, std::uint32_t oneShotBytes, PictureRowBuffers* buffers) {
  layout_ = StoredPictureLayout{};
  rowsRead_ = 0;
  failed_ = true;
  inPlace_ = false;
  source_.reset();
  std::uint16_t depth = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!fileio::ReadU16(file, depth) || depth == 0 || !fileio::ReadI32(file, width) || !fileio::ReadI32(file, height))
    return false;
  const auto size = CheckStoredImageSize(depth, width, height);
  if (!size) return false;
  StoredPictureLayout layout;
  layout.BitsPerPixel = depth;
  layout.Width = width;
  layout.Height = height;
  layout.BytesPerLine = size->BytesPerLine;
  layout.PixelBytes = size->PixelBytes;
  if (depth == 8) {
    if (!fileio::ReadExact(file, layout.Palette.data(), 1024)) return false;
  } else if (depth < 8 && !DefaultPalette(depth, layout.Palette.data())) {
    return false;
  }
  if (!BlockCanHold(file, layout.PixelBytes, kBlockModeZlib) || !fileio::ReadU32(file, layout.StoredBytes)) return false;
  layout.Compressed = layout.StoredBytes < layout.PixelBytes;

  if (!layout.Compressed) {
    source_ = std::make_unique<RawSource>(file);
  } else if (!ZlibPresent()) {
    return false;
  } else if (layout.PixelBytes <= oneShotBytes) {
    source_ = std::make_unique<OneShotSource>(file, layout.StoredBytes, layout.PixelBytes,
                                              buffers != nullptr ? *buffers : ownBuffers_);
    inPlace_ = true;
  } else {
    auto stream = std::make_unique<StreamSource>(file, layout.StoredBytes, buffers != nullptr ? *buffers : ownBuffers_);
    if (!stream->Start()) return false;
    source_ = std::move(stream);
  }
  layout_ = layout;
  failed_ = false;
  return true;
}

const std::uint8_t* PictureRowReader::Next(std::uint8_t* scratch, std::int32_t count) {
  if (failed_ || count < 1 || count > layout_.Height - rowsRead_) {
    failed_ = true;
    return nullptr;
  }
  const bool last = rowsRead_ + count == layout_.Height;
  const std::uint8_t* rows = source_->Read(scratch, std::size_t(count) * layout_.BytesPerLine, last);
  if (rows == nullptr) {
    failed_ = true;
    return nullptr;
  }
  rowsRead_ += count;
  return rows;
}

}  // namespace kelvra

#pragma once
// Internal to the library and kelvra-image, which links its static form.
// Reading a stored picture's pixel rows in order, a band at a time, without making the
// whole picture: what tools use to convert or scale pictures of any size in bounded
// memory. The record and block rules are the ones GetImageBitmap reads by (kvmemory.h,
// compress.h): sizes checked before anything is allocated, a compressed block inflating
// to exactly its pixel bytes with a sound checksum, zlib present to read one.
//
// A compressed block of at most `oneShotBytes` pixel bytes is inflated at once (the
// payload and the pixels held together); a larger one is inflated in chunks as rows are
// asked for, 256 KiB of payload at a time whatever the picture's size. A raw block is
// read from the file row by row.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/win32/gdi.h"
#include "platform/win32/windef.h"

namespace kelvra {

struct StoredPictureLayout {
  std::uint16_t BitsPerPixel = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint32_t BytesPerLine = 0;
  std::uint32_t PixelBytes = 0;   // BytesPerLine × Height
  std::uint32_t StoredBytes = 0;  // the block's payload length
  bool Compressed = false;
  // The colours of the pixel values at 1, 4 and 8 bits, as the image shows them: the
  // stored palette at 8 bits, the toolkit's default one at 1 and 4 bits.
  std::array<win32::RGBQUAD, 256> Palette{};
};

// Buffers for blocks inflated at once or read in chunks, kept by a caller that reads many
// pictures so that each picture reuses the memory of the one before.
struct PictureRowBuffers {
  std::unique_ptr<std::uint8_t[]> Payload;
  std::size_t PayloadBytes = 0;
  std::unique_ptr<std::uint8_t[]> Pixels;
  std::size_t PixelBytes = 0;
  std::unique_ptr<std::uint8_t[]> Chunk;  // payload read a chunk at a time
  std::size_t ChunkBytes = 0;
};

// True where the build inflates blocks in chunks as fast as at once (it has ISA-L):
// inflating at once (a oneShotBytes above 0) then only costs memory.
bool ChunkedInflateIsFast();

class PictureRowReader {
 public:
  PictureRowReader();
  ~PictureRowReader();
  PictureRowReader(const PictureRowReader&) = delete;
  PictureRowReader& operator=(const PictureRowReader&) = delete;

  // Reads an image record (file form, pixels in mode 2) at the file's current position up
  // to its pixels. False for a depth of 0 and for whatever ReadImageRecord would refuse
  // before the pixels; a compressed block also needs zlib present. The handle stays the
  // caller's and must stay open while rows are read, and so must `buffers` when given
  // (otherwise the reader holds its own).
  bool Open(win32::HANDLE file, std::uint32_t oneShotBytes, PictureRowBuffers* buffers = nullptr);

  const StoredPictureLayout& Layout() const { return layout_; }
  std::int32_t RowsRead() const { return rowsRead_; }

  // The next `count` rows (count × BytesPerLine bytes), top first: where the reader holds
  // them (RowsInPlace), a pointer into its memory, valid until the next call; otherwise
  // read into `scratch` (room for count rows), which is returned. Null when they run past
  // the picture or the block is cut short or does not inflate; once the last row is read,
  // also when the stream does not end there with a sound checksum. After a null nothing
  // more is read.
  const std::uint8_t* Next(std::uint8_t* scratch, std::int32_t count);

  // True when the block was inflated at once, so that Next hands out rows in place and
  // needs no scratch; false for raw blocks (read from the file) and blocks inflated in
  // chunks as rows are asked for.
  bool RowsInPlace() const { return inPlace_; }

 // The pixel block behind the rows (internal).
  class Source;

 private:
  StoredPictureLayout layout_;
  std::int32_t rowsRead_ = 0;
  bool failed_ = false;
  bool inPlace_ = false;
  std::unique_ptr<Source> source_;
  PictureRowBuffers ownBuffers_;
};

}  // namespace kelvra

#pragma once
// One document's picture to one PNG, streamed: the record is read at its own depth and
// its rows are converted and written (or scaled down) as they come, so no copy of the
// whole picture is made. The reason is told apart when there is no picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagefile/picturerows.h"
#include "pngfile.h"
#include "rowconvert.h"

namespace kelvra::tool {

enum class Outcome { Done, NoPicture, Failed };

struct Extraction {
  Outcome Result = Outcome::Failed;
  std::string Reason;  // one line, for NoPicture and Failed
};

// Buffers a thread reuses from one document to the next while it reads pictures.
struct ReadBuffers {
  PictureRowBuffers Inflated;           // blocks inflated at once, or their chunks
  std::vector<std::uint8_t> Native[2];  // two bands of stored rows (one read ahead)
  std::vector<std::uint8_t> Rgb;        // a row as red, green, blue
};

// What a document holds from its reading to its finish, reused by the next document: its
// rows' converter and the PNG writer with the rows it has taken.
struct Workspace {
  std::optional<RowConverter> Converter;
  PngWriter Png;
};

// Thumbnails (-s) are refused for pictures of more pixels or pixel bytes than these,
// which could not be inflated and averaged in the two seconds a file manager gives a
// thumbnailer.
inline constexpr std::uint64_t kMaxThumbnailPixels = std::uint64_t(1) << 28;
inline constexpr std::uint64_t kMaxThumbnailPixelBytes = std::uint64_t(1) << 28;

// Where the build's inflating in chunks is slower than at once (zlib against libdeflate),
// a compressed block of up to this many pixel bytes is inflated at once, a larger one in
// chunks, so the payload and pixels held stay well within the 64 MiB beside the payload
// that a conversion may take, and a thumbnail's within its 128 MiB. With ISA-L every
// block is inflated in chunks.
inline constexpr std::uint32_t kOneShotPixelBytes = 16u << 20;

// A full-size conversion that has the machine to itself (threads > 1) also inflates at
// once pictures of up to 48 MiB of pixels whose payload is no more than 32 MiB smaller
// than them: the payload and pixels together are then within the payload and 64 MiB, and
// once the payload is let go, the pixels and the PNG writer's bands are too.
inline constexpr std::uint32_t kOneShotAloneBytes = 48u << 20;
inline constexpr std::uint32_t kOneShotAloneOverPayload = 32u << 20;

// Threads that filter and deflate one PNG at most: more gain little and cost memory.
inline constexpr int kMaxPngThreads = 8;

// Writes the picture of the document at `input` (a Linux file name, as given) to `output`
// ("-": standard output); with fitSize > 0 scaled down (never up) to fit fitSize × fitSize,
// keeping proportions, by the imaging toolkit's resampling resize. `threads` compress the
// PNG at once.
Extraction ConvertDocument(const std::string& input, const std::string& output, int fitSize, int threads);

// ConvertDocument in two halves, so that a batch can finish one document while reading
// the next. StartConversion reads the picture with `buffers` and gives all its rows to
// the workspace's PNG writer; when it is Done, what is left (deflating a small picture in
// one go, by `deflater` when given, the file's end, putting it in place) waits in the
// writer for FinishConversion, and the workspace may not be used for anything else
// before. Otherwise nothing is left open. The buffers are free again once
// StartConversion returns.
Extraction StartConversion(const std::string& input, const std::string& output, int fitSize, int threads,
                           ReadBuffers& buffers, Workspace& workspace);
Extraction FinishConversion(const std::string& output, Workspace& workspace, PngDeflater* deflater = nullptr);

// The size that fits width × height into fitSize × fitSize keeping proportions (at least
// 1 × 1); the size itself when it already fits.
void FitWithin(int width, int height, int fitSize, int& fitWidth, int& fitHeight);

}  // namespace kelvra::tool

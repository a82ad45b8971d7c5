/*
 * Walks a document's header and picture record in file order and stops at the first field that
 * settles the outcome, leaving a state and a one-line reason in StoredPictureInfo. The path
 * overload opens the file and hands it to the handle overload, which runs ReadFixedFields and,
 * when asked, PixelsDecode. The second pass depends on the first: it seeks back to the record
 * position found there and runs only once the sizes and block length have passed their checks.
 */
#include "imagefile/imageprobe.h"

#include <algorithm>
#include <vector>

#include "imagefile/compress.h"
#include "imagefile/fileio.h"
#include "imagefile/imagesize.h"
#include "imagefile/picturerows.h"
#include "imagefile/scoped.h"
#include "platform/imaging/bitmap.h"
#include "platform/win32/kernel.h"

namespace kelvra {

using namespace win32;

namespace {

// Checking the pixels holds at most a few megabytes whatever the picture's size.
constexpr std::uint32_t kCheckOneShotBytes = 8u << 20;
// Target size of one band of rows; PixelsDecode turns it into a row count.
constexpr std::uint32_t kCheckBandBytes = 1u << 20;
// Versions above this that fail to read as a header are taken for other kinds of file.
constexpr std::int32_t kMaxLikelyVersion = 1000;

}  // namespace

// Both not-found codes share one text, since a missing folder and a missing file mean the same to
// the user. Unlisted codes keep their number: 123 gives "cannot be opened (error 123)".
std::string OpenFailureText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "no such file";
    case ERROR_ACCESS_DENIED:
      return "permission denied";
    case ERROR_SHARING_VIOLATION:
      return "the file is in use by another program";
    default:
      return "cannot be opened (error " + std::to_string(error) + ")";
  }
}

namespace {

// Used in reasons only after Width, Height and BitsPerPixel have been read into `info`.
std::string SizeText(const StoredPictureInfo& info) {
  return std::to_string(info.Width) + " x " + std::to_string(info.Height) + " at " +
         std::to_string(info.BitsPerPixel) + " bits per pixel";
}

// Fills `info` from the file's current position on: the fields of the header and of the
// picture record, each checked as GetImageBitmap checks it. Returns the position of the
// record, or none when no sound record was found.
std::optional<std::uint64_t> ReadFixedFields(HANDLE file, StoredPictureInfo& info) {
  // Returning nullopt lets each check below record its outcome and leave the function in a single
  // return statement.
  auto set = [&info](PictureState state, std::string reason) {
    info.State = state;
    info.Reason = std::move(reason);
    return std::nullopt;
  };
  // The result is kept rather than acted on at once, because the version decides whether a failed
  // read means a damaged document or another kind of file.
  const bool headerRead = ReadDocumentHeader(file, info.Header);
  // A document starts with its format's version, a small number; anything else that fails
  // to read as a header (or reads as one of version 0 or less) is some other kind of file.
  if (info.FileBytes == 0) return set(PictureState::NotDocument, "the file is empty");
  // A file of text starting "ABCD" gives version 0x44434241, far above 1000, so a failed header
  // read is reported as NotDocument. With version 12 the same failure is Damaged. A large version
  // whose header reads whole passes on.
  if (info.Header.Version < 1 || (!headerRead && info.Header.Version > kMaxLikelyVersion))
    return set(PictureState::NotDocument, "the file does not start with a document header");
  if (!headerRead) return set(PictureState::Damaged, "the document header is cut short or malformed");
  info.HeaderRead = true;
  if (info.Header.Version < 11)
    return set(PictureState::NotStored, "version " + std::to_string(info.Header.Version) + " documents store no picture");
  if (info.Header.ImageCount <= 0) return set(PictureState::NotStored, "the document stores no picture (image count " + std::to_string(info.Header.ImageCount) + ")");

  std::uint8_t present = 0;
  if (!fileio::ReadU8(file, present)) return set(PictureState::Damaged, "the file ends before the picture");
  if (present == 0) return set(PictureState::NotStored, "the document's picture slot is empty");
  // Taken after the presence byte, so it points at the depth field, where PixelsDecode has to
  // start again.
  const auto recordStart = fileio::Position(file);
  std::uint16_t depth = 0;
  if (!recordStart || !fileio::ReadU16(file, depth)) return set(PictureState::Damaged, "the picture record ends early");
  if (depth == 0) return set(PictureState::NotStored, "the stored picture is empty (0 bits per pixel)");
  info.BitsPerPixel = depth;
  if (!fileio::ReadI32(file, info.Width) || !fileio::ReadI32(file, info.Height))
    return set(PictureState::Damaged, "the picture record ends early");
  // CheckStoredImageSize refuses such a depth too; testing it first gives the reader a more exact
  // reason.
  if (!imaging::IsSupportedDepth(depth))
    return set(PictureState::Damaged, std::to_string(depth) + " bits per pixel is not a depth a picture can have");
  // Past this check BytesPerLine and Height are at least 1, which the band division in
  // PixelsDecode relies on.
  const auto size = CheckStoredImageSize(depth, info.Width, info.Height);
  if (!size) return set(PictureState::Damaged, "a picture of " + SizeText(info) + " cannot be held");
  info.BytesPerLine = size->BytesPerLine;
  info.PixelBytes = size->PixelBytes;
  if (depth == 8 && !fileio::Skip(file, 1024)) return set(PictureState::Damaged, "the picture's palette is cut short");

  if (!fileio::ReadU32(file, info.StoredBytes)) return set(PictureState::Damaged, "the picture's pixel block is missing");
  if (info.StoredBytes > info.PixelBytes)
    return set(PictureState::Damaged, "the pixel block claims " + std::to_string(info.StoredBytes) +
                                          " bytes, more than the picture's " + std::to_string(info.PixelBytes));
  // A payload exactly as long as the pixels is raw; a shorter one is a zlib stream, and a longer
  // one was refused above.
  info.Compressed = info.StoredBytes < info.PixelBytes;
  // Measured after the length field, so it is compared with the payload alone; BlockCanHold
  // measures before that field and adds 4.
  const auto remaining = fileio::RemainingBytes(file);
  if (!remaining || *remaining < info.StoredBytes)
    return set(PictureState::Damaged, "the pixel block runs past the end of the file");
  // With the ratio of 1032, 1,000,000 pixel bytes need at least 969 stored bytes. This catches an
  // impossible size without inflating anything.
  if (!StoredLengthCanHold(info.PixelBytes, info.StoredBytes))
    return set(PictureState::Damaged, "a picture of " + SizeText(info) + " cannot inflate from " +
                                          std::to_string(info.StoredBytes) + " bytes");
  info.State = PictureState::Stored;
  return recordStart;
}

// Probed separately so that a missing library is reported as Undecoded and not blamed on the file.
bool ZlibAvailable() {
  scoped::Module zlib = scoped::LoadModule("zlib.dll");
  return zlib && GetProcAddress(zlib.get(), "uncompress") != nullptr;
}

// Inflates (or reads) the whole pixel block a band at a time, keeping none of it.
bool PixelsDecode(HANDLE file, std::uint64_t recordStart) {
  PictureRowReader reader;
  if (!fileio::SeekTo(file, recordStart) || !reader.Open(file, ChunkedInflateIsFast() ? 0 : kCheckOneShotBytes)) return false;
  const StoredPictureLayout& layout = reader.Layout();
  // Lines of 4096 bytes give bands of 256 rows. A line longer than the band size divides to 0,
  // hence the minimum of one row.
  const std::int32_t band = std::max<std::int32_t>(1, std::int32_t(kCheckBandBytes / layout.BytesPerLine));
  std::vector<std::uint8_t> scratch;
  // Sized for the smaller of band and picture, so a small picture does not cost a full band.
  if (!reader.RowsInPlace()) scratch.resize(std::size_t(std::min(band, layout.Height)) * layout.BytesPerLine);
  while (reader.RowsRead() < layout.Height) {
    // The last band is cut to the rows left: 600 rows in bands of 256 are read as 256, 256 and 88.
    if (reader.Next(scratch.data(), std::min(band, layout.Height - reader.RowsRead())) == nullptr) return false;
  }
  return true;
}

}  // namespace

// The handle must stand at the start of the file: FileBytes is taken from the bytes remaining, and
// the header is read from there.
StoredPictureInfo DescribeStoredPicture(HANDLE file, bool decodePixels) {
  StoredPictureInfo info;
  info.FileBytes = fileio::RemainingBytes(file).value_or(0);
  const auto recordStart = ReadFixedFields(file, info);
  if (!recordStart) return info;
  info.RecordOffset = *recordStart;
  if (!decodePixels) return info;
  // Raw blocks need no zlib, so they are checked even without it.
  if (info.Compressed && !ZlibAvailable()) {
    info.State = PictureState::Undecoded;
    info.Reason = "zlib is not available to inflate the picture";
  } else if (PixelsDecode(file, *recordStart)) {
    // State stays Stored, as ReadFixedFields left it.
    info.PixelsChecked = true;
  } else {
    info.State = PictureState::Damaged;
    info.Reason = info.Compressed ? "the pixel data does not inflate to the picture's " + std::to_string(info.PixelBytes) + " bytes"
                                  : "the pixel block is cut short";
  }
  return info;
}

StoredPictureInfo DescribeStoredPicture(const char* fileName, bool decodePixels) {
  scoped::File file(CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) {
    StoredPictureInfo info;
    // Fetched before the reason text is built, as later calls may replace the thread's last error.
    // State keeps its default, Unopened.
    info.OpenError = GetLastError();
    info.Reason = OpenFailureText(info.OpenError);
    return info;
  }
  return DescribeStoredPicture(file.Get(), decodePixels);
}

}  // namespace kelvra

/*
 * Turns one document's stored picture into a PNG in two steps that may run on different threads.
 * StartConversion opens and checks the document, then passes its rows in bands to the PNG writer
 * kept in the Workspace; FinishConversion completes that file. At full size the writer receives
 * stored rows and converts them itself, while for a thumbnail each row is converted to RGB and
 * shrunk here first. The Workspace must stay untouched between the two steps, because the writer
 * may still use its converter.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "imagefile/imageprobe.h"
#include "bandreader.h"
#include "imagefile/picturerows.h"
#include "platform/win32/kernel.h"
#include "pngfile.h"
#include "rowconvert.h"
#include "shrink.h"

namespace kelvra::tool {

namespace {

// Stored rows read and converted at once: about a quarter of a megabyte of them, so that
// a band inflated into memory is still in the core's cache when it is converted.
constexpr std::uint32_t kBandBytes = 256u << 10;

class OpenDocument {
 public:
  explicit OpenDocument(const std::string& path)
      : handle_(win32::CreateFileNative(path.c_str(), win32::GENERIC_READ, win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE,
                                        win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL)),
        error_(win32::GetLastError()) {}
  ~OpenDocument() {
    if (IsOpen()) win32::CloseHandle(handle_);
  }
  OpenDocument(const OpenDocument&) = delete;
  OpenDocument& operator=(const OpenDocument&) = delete;

  bool IsOpen() const { return handle_ != win32::INVALID_HANDLE_VALUE; }
  win32::HANDLE Get() const { return handle_; }
  win32::DWORD Error() const { return error_; }

 private:
  // Must stay declared before error_: members are initialised in this order, and GetLastError has
  // to run after the open.
  win32::HANDLE handle_;
  win32::DWORD error_;
};

Extraction Refusal(Outcome outcome, std::string reason) { return {outcome, std::move(reason)}; }

Extraction FromState(const StoredPictureInfo& info) {
  switch (info.State) {
    case PictureState::Unopened: return Refusal(Outcome::Failed, "cannot open: " + info.Reason);
    case PictureState::NotDocument: return Refusal(Outcome::Failed, "not a document: " + info.Reason);
    case PictureState::NotStored: return Refusal(Outcome::NoPicture, "no picture: " + info.Reason);
    case PictureState::Damaged: return Refusal(Outcome::Failed, "damaged: " + info.Reason);
    case PictureState::Undecoded: return Refusal(Outcome::Failed, "cannot decode: " + info.Reason);
    case PictureState::Stored: break;
  }
  return Refusal(Outcome::Done, "");
}

// The returned low half can equal INVALID_SET_FILE_POINTER on success, as for offset 0x1FFFFFFFF
// (high 1, low 0xFFFFFFFF). Clearing the last error first lets the check tell that from a failure.
bool SeekTo(win32::HANDLE file, std::uint64_t offset) {
  win32::LONG high = static_cast<win32::LONG>(offset >> 32);
  win32::SetLastError(win32::ERROR_SUCCESS);
  const win32::DWORD low = win32::SetFilePointer(file, static_cast<win32::LONG>(offset & 0xFFFFFFFF), &high, win32::FILE_BEGIN);
  return low != win32::INVALID_SET_FILE_POINTER || win32::GetLastError() == win32::ERROR_SUCCESS;
}

bool ZlibPresent() {
  const win32::HMODULE zlib = win32::LoadLibraryA("zlib.dll");
  const bool present = zlib != nullptr && win32::GetProcAddress(zlib, "uncompress") != nullptr;
  if (zlib != nullptr) win32::FreeLibrary(zlib);
  return present;
}

std::string PixelFailure(const StoredPictureLayout& layout) {
  return layout.Compressed
             ? "damaged: the pixel data does not inflate to the picture's " + std::to_string(layout.PixelBytes) + " bytes"
             : "damaged: the pixel block is cut short";
}

}  // namespace

// Scales by the tighter of the two ratios and never enlarges. 4000 x 3000 in 256 uses min(0.064,
// 0.0853) and gives 256 x 192; 10000 x 10 in 100 would round to a height of 0, which the clamp
// raises to 1.
void FitWithin(int width, int height, int fitSize, int& fitWidth, int& fitHeight) {
  fitWidth = width;
  fitHeight = height;
  if (fitSize <= 0 || (width <= fitSize && height <= fitSize)) return;
  const double scale = std::min(double(fitSize) / width, double(fitSize) / height);
  fitWidth = std::clamp(int(std::lround(width * scale)), 1, fitSize);
  fitHeight = std::clamp(int(std::lround(height * scale)), 1, fitSize);
}

Extraction StartConversion(const std::string& input, const std::string& output, int fitSize, int threads,
                           ReadBuffers& buffers, Workspace& workspace) {
  const OpenDocument file(input);
  if (!file.IsOpen()) return Refusal(Outcome::Failed, "cannot open: " + OpenFailureText(file.Error()));
  const StoredPictureInfo info = DescribeStoredPicture(file.Get(), false);
  if (info.State != PictureState::Stored) return FromState(info);

  int width = 0;
  int height = 0;
  FitWithin(info.Width, info.Height, fitSize, width, height);
  const bool shrinking = width != info.Width || height != info.Height;
  // Widened before multiplying: 70000 x 70000 is 4.9 billion, more than 32 bits hold.
  const std::uint64_t pixels = std::uint64_t(info.Width) * std::uint64_t(info.Height);
  if (shrinking && (pixels > kMaxThumbnailPixels || info.PixelBytes > kMaxThumbnailPixelBytes))
    return Refusal(Outcome::Failed, "too large for a thumbnail: " + std::to_string(info.Width) + " x " +
                                        std::to_string(info.Height) + " at " + std::to_string(info.BitsPerPixel) +
                                        " bits per pixel is more than " + std::to_string(kMaxThumbnailPixels) +
                                        " pixels or bytes");
  // Checked before png.Open, so a missing zlib is refused without starting an output file.
  if (info.Compressed && !ZlibPresent())
    return Refusal(Outcome::Failed, "cannot decode: zlib is not available to inflate the picture");

  // The size limit for inflating the picture at once, given to the reader. The kOneShotAloneBytes
  // limit needs more than one thread, so batch jobs, which pass 1, keep to the kOneShotPixelBytes
  // that their memory budget counts on.
  std::uint32_t oneShot = kOneShotPixelBytes;
  if (ChunkedInflateIsFast())
    oneShot = 0;
  else if (!shrinking && threads > 1 && info.PixelBytes <= kOneShotAloneBytes &&
           info.PixelBytes <= std::uint64_t(info.StoredBytes) + kOneShotAloneOverPayload)
    oneShot = kOneShotAloneBytes;
  PictureRowReader reader;
  if (!SeekTo(file.Get(), info.RecordOffset) || !reader.Open(file.Get(), oneShot, &buffers.Inflated))
    return Refusal(Outcome::Failed, "damaged: the picture record cannot be read again");
  const StoredPictureLayout& layout = reader.Layout();
  // The writer's bands may still be converting once the rows are all read.
  const RowConverter& converter = workspace.Converter.emplace(layout);
  // A 9000-byte line gives 262144 / 9000 = 29 rows. A line longer than kBandBytes divides to 0 and
  // is raised to 1, and a picture with fewer rows than that is read as one band.
  const int band = std::clamp<int>(int(kBandBytes / layout.BytesPerLine), 1, layout.Height);
  const std::size_t rgbRow = std::size_t(layout.Width) * 3;
  // With threads to spare, the next band is inflated while this one is converted.
  const bool readAhead = threads > 1 && !reader.RowsInPlace();
  if (!reader.RowsInPlace())
    for (int i = 0; i < (readAhead ? 2 : 1); ++i) buffers.Native[i].resize(std::size_t(band) * layout.BytesPerLine);
  buffers.Rgb.resize(rgbRow);

  PngWriter& png = workspace.Png;
  std::string error;
  // Whatever ends the reading early drops the unfinished file.
  struct DropUnfinished {
    PngWriter& png;
    bool keep = false;
    ~DropUnfinished() {
      if (!keep) png.Abort();
    }
  } drop{png};
  // At full size the PNG writer converts the stored rows itself, on its bands' threads.
  PngWriter::RowConvert convert;
  // Left empty for a thumbnail, whose rows reach the writer as RGB already.
  if (!shrinking) convert = [&converter](const std::uint8_t* row, std::uint8_t* rgb) { converter.Convert(row, rgb); };
  if (!png.Open(output, width, height, std::min(threads, kMaxPngThreads), error, convert, layout.BytesPerLine))
    return Refusal(Outcome::Failed, "cannot write " + output + ": " + error);
  std::optional<RowShrinker> shrinker;
  if (shrinking) shrinker.emplace(layout.Width, layout.Height, width, height);
  const auto emit = [&](int, const std::uint8_t* rgb) { return png.WriteRows(rgb, 1, error); };
  std::vector<std::uint8_t>* native[2] = {&buffers.Native[0], &buffers.Native[1]};
  // Declared after file and reader, so it is destroyed before them: its destructor joins the
  // read-ahead thread while both still exist.
  BandReader bands(reader, band, native, readAhead);
  const std::uint8_t* rows = nullptr;
  int count = 0;
  bool failed = false;
  bool written = true;
  // written is tested first, so a failed write asks for no further band. rows stays good only
  // until the next call, which frees its slot for refilling.
  while (written && bands.Next(rows, count, failed)) {
    if (!shrinking) {
      written = png.WriteRows(rows, count, error);
      continue;
    }
    for (int i = 0; written && i < count; ++i) {
      converter.Convert(rows + std::size_t(i) * layout.BytesPerLine, buffers.Rgb.data());
      written = shrinker->Add(buffers.Rgb.data(), emit);
    }
  }
  // Next also returns false at the normal end; failed alone marks rows that could not be read.
  if (failed) return Refusal(Outcome::Failed, PixelFailure(layout));
  if (!written) return Refusal(Outcome::Failed, "cannot write " + output + ": " + error);
  // Set only after the last row, so each return since drop was declared aborts the file.
  drop.keep = true;
  return Refusal(Outcome::Done, "");
}

Extraction FinishConversion(const std::string& output, Workspace& workspace, PngDeflater* deflater) {
  std::string error;
  if (workspace.Png.Finish(error, deflater)) return Refusal(Outcome::Done, "");
  // StartConversion's guard is gone by now, so a failed finish has to drop the file itself.
  workspace.Png.Abort();
  return Refusal(Outcome::Failed, "cannot write " + output + ": " + error);
}

Extraction ConvertDocument(const std::string& input, const std::string& output, int fitSize, int threads) {
  ReadBuffers buffers;
  Workspace workspace;
  // A failed start has already dropped its unfinished file, so only a completed read goes on to
  // FinishConversion.
  const Extraction read = StartConversion(input, output, fitSize, threads, buffers, workspace);
  return read.Result == Outcome::Done ? FinishConversion(output, workspace) : read;
}

}  // namespace kelvra::tool

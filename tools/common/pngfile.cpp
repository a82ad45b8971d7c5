#include "pngfile.h"

#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace kelvra::tool {

namespace {

// Growing a buffer leaves its new bytes as they are: every buffer here is written before
// it is read, and clearing megabytes for each picture would only cost time. The buffers
// keep the system's small pages: on virtual machines that back their memory on demand,
// a fresh large page costs several times more per byte to fault in, and a batch takes
// most of its memory in its first moments, on all threads at once.
template <class T>
struct Uncleared : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = Uncleared<U>;
  };
  Uncleared() = default;
  template <class U>
  Uncleared(const Uncleared<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using Bytes = std::vector<std::uint8_t, Uncleared<std::uint8_t>>;

// Pictures whose filtered rows fit here are deflated in one go.
constexpr std::size_t kOneShotBytes = std::size_t(4) << 20;
// Filtered bytes per band of a larger picture.
constexpr std::size_t kBandBytes = std::size_t(1) << 20;
constexpr int kLibdeflateLevel = 1;
// zlib header: deflate, 32 KiB window, fastest compression, check bits.
constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x01};

void PutBe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v >> 24), p[1] = std::uint8_t(v >> 16), p[2] = std::uint8_t(v >> 8), p[3] = std::uint8_t(v);
}

// The process's file-creation mask, read once. Reading it means setting it; the moment it
// is 0 only widens files created with explicit modes, and mkstemp's 0600 is one such.
mode_t CreationMask() {
  static const mode_t mask = [] {
    const mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

struct Span {
  const std::uint8_t* data;
  std::size_t size;
};

// How the caller's rows become PNG rows: `convert` (when set) turns one row of
// `inStride` bytes into 3 × width bytes of red, green, blue; without it rows are given
// as red, green, blue.
struct RowFormat {
  int width = 0;
  std::size_t inStride = 0;
  PngWriter::RowConvert convert;
};

// Turns the caller's rows into filtered PNG rows at `filtered`: a filter byte (Sub) and
// each byte less the one three bytes before.
void FilterRows(const RowFormat& format, const std::uint8_t* in, int rows, std::uint8_t* filtered, Bytes& rgbRow) {
  const std::size_t rgbBytes = std::size_t(format.width) * 3, rowBytes = rgbBytes + 1;
  rgbRow.resize(rgbBytes);
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* rgb = in + std::size_t(r) * format.inStride;
    if (format.convert) {
      format.convert(rgb, rgbRow.data());
      rgb = rgbRow.data();
    }
    std::uint8_t* out = filtered + std::size_t(r) * rowBytes;
    out[0] = 1;  // Sub
    out[1] = rgb[0], out[2] = rgb[1], out[3] = rgb[2];
    for (std::size_t b = 3; b < rgbBytes; ++b) out[1 + b] = std::uint8_t(rgb[b] - rgb[b - 3]);
  }
}

// One band: the caller's rows (kept as given for a band filtered on a worker thread, or
// filtered as they come), and once encoded, its deflated bytes, ended on a byte boundary
// (or ending the stream), and the Adler-32 of its filtered bytes.
struct Band {
  Bytes raw;
  Bytes filtered;
  int rows = 0;
  Bytes output;
  std::uint32_t adler = 1;
  std::size_t inputBytes = 0;
  bool last = false;
  bool done = false;
  bool failed = false;
};

// Deflates bands with libdeflate, fast and tight at a low level. libdeflate ends every
// stream with a final block, so a band that others follow is made joinable: a pass of
// zlib's inflate, stopping at each block boundary, finds where its last block starts
// (whose final bit is cleared) and where it ends, and an empty stored block then brings
// it to a byte boundary, as zlib's own sync flush would. The pass also checks the band.
class BandCoder {
 public:
  BandCoder() : compressor_(libdeflate_alloc_compressor(kLevel)), junk_(std::size_t(1) << 16) {
    started_ = inflateInit2(&inflater_, -15) == Z_OK;
  }
  ~BandCoder() {
    if (compressor_ != nullptr) libdeflate_free_compressor(compressor_);
    if (started_) inflateEnd(&inflater_);
  }
  BandCoder(const BandCoder&) = delete;
  BandCoder& operator=(const BandCoder&) = delete;

  // Filters the band's rows as given, then deflates them.
  bool Encode(const RowFormat& format, Band& band) {
    filtered_.resize((std::size_t(format.width) * 3 + 1) * std::size_t(band.rows));
    FilterRows(format, band.raw.data(), band.rows, filtered_.data(), rgbRow_);
    return Deflate(filtered_.data(), filtered_.size(), band);
  }

  // Deflates `bytes` filtered bytes into the band.
  bool Deflate(const std::uint8_t* filtered, std::size_t bytes, Band& band) {
    if (compressor_ == nullptr || !started_) return false;
    band.inputBytes = bytes;
    band.adler = libdeflate_adler32(1, filtered, bytes);
    band.output.resize(libdeflate_deflate_compress_bound(compressor_, bytes) + 8);
    const std::size_t n = libdeflate_deflate_compress(compressor_, filtered, bytes, band.output.data(), band.output.size());
    if (n == 0) return false;
    band.output.resize(n);
    return band.last || MakeJoinable(band.output);
  }

 private:
  static constexpr int kLevel = 1;

  bool MakeJoinable(Bytes& stream) {
    if (inflateReset(&inflater_) != Z_OK) return false;
    inflater_.next_in = stream.data();
    inflater_.avail_in = uInt(stream.size());
    // Each stop at a block boundary tells where the next block's header starts, or, when
    // the block just ended was the last, where the stream ends.
    std::uint64_t lastHeader = 0;
    std::uint64_t end = 0;
    for (;;) {
      inflater_.next_out = junk_.data();
      inflater_.avail_out = uInt(junk_.size());
      if (inflate(&inflater_, Z_BLOCK) != Z_OK) return false;
      if ((inflater_.data_type & 128) == 0) continue;
      if ((inflater_.data_type & 64) != 0) {
        end = ConsumedBits();
        break;
      }
      lastHeader = ConsumedBits();
    }
    stream.resize(std::size_t((end + 7) / 8));
    stream[std::size_t(lastHeader / 8)] &= std::uint8_t(~(1u << (lastHeader % 8)));
    const int unused = int(stream.size() * 8 - end);
    if (unused != 0) stream.back() &= std::uint8_t(0xFF >> unused);
    // An empty stored block: three zero header bits, zeros to the byte boundary, then the
    // lengths 0 and its complement.
    if (unused < 3) stream.push_back(0);
    stream.insert(stream.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
  }

  std::uint64_t ConsumedBits() const { return std::uint64_t(inflater_.total_in) * 8 - (inflater_.data_type & 63); }

  libdeflate_compressor* compressor_;
  z_stream inflater_{};
  bool started_ = false;
  Bytes junk_;
  Bytes rgbRow_;
  Bytes filtered_;
};

}  // namespace

struct PngDeflater::Parts {
  ~Parts() {
    if (compressor != nullptr) libdeflate_free_compressor(compressor);
  }
  // Room for at least `bytes` of output, uncleared: the compressor writes only as far as
  // the deflated picture goes, often a fraction of the room it asks for.
  std::uint8_t* Output(std::size_t bytes) {
    if (bytes > capacity) {
      output.reset(new std::uint8_t[bytes]);
      capacity = bytes;
    }
    return output.get();
  }
  libdeflate_compressor* compressor = nullptr;  // made when first needed
  std::unique_ptr<std::uint8_t[]> output;
  std::size_t capacity = 0;
};

PngDeflater::PngDeflater() : parts_(std::make_unique<Parts>()) {}
PngDeflater::~PngDeflater() = default;

class PngWriter::Impl {
 public:
  ~Impl() {
    Abort();
    StopWorkers();
  }

  // Drops an unfinished file and whatever bands are still on their way; the writer can be
  // opened again, keeping its threads and buffers.
  void Abort() {
    {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [&] { return std::all_of(queue_.begin(), queue_.end(), [](const auto& b) { return b->done; }); });
      for (auto& band : queue_) spare_.push_back(std::move(band));
      queue_.clear();
    }
    if (current_) spare_.push_back(std::move(current_));
    if (out_ != nullptr && out_ != stdout) std::fclose(out_);
    out_ = nullptr;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
  }

  bool Open(const std::string& path, int width, int height, int threads, std::string& error,
            RowConvert convert, std::size_t inStride) {
    Abort();
    format_ = {width, convert ? inStride : std::size_t(width) * 3, std::move(convert)};
    rowsIn_ = 0;
    headerWritten_ = false;
    adler_ = 1;
    if (width <= 0 || height <= 0) return Fail("the picture is empty", error);
    width_ = width;
    height_ = height;
    rowBytes_ = std::size_t(width) * 3 + 1;
    path_ = path;
    if (path == "-") {
      out_ = stdout;
    } else {
      // A temporary beside the target, so that the final rename stays on one file system.
      temp_ = path + ".XXXXXX";
      const int fd = mkstemp(temp_.data());
      if (fd < 0) {
        temp_.clear();
        return Fail(std::strerror(errno), error);
      }
      out_ = fdopen(fd, "wb");
      if (out_ == nullptr) {
        close(fd);
        return Fail(std::strerror(errno), error);
      }
    }
    static const std::uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    std::uint8_t header[13];
    PutBe32(header, std::uint32_t(width));
    PutBe32(header + 4, std::uint32_t(height));
    header[8] = 8;   // bits per channel
    header[9] = 2;   // red, green, blue
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering (a filter byte per row)
    header[12] = 0;  // not interlaced
    if (std::fwrite(kSignature, 1, 8, out_) != 8 || !Chunk("IHDR", {{header, 13}})) return Fail(WriteError(), error);

    const std::size_t total = rowBytes_ * std::size_t(height);
    oneShot_ = total <= kOneShotBytes;
    bandRows_ = oneShot_ ? height : std::max<int>(1, int(kBandBytes / rowBytes_));
    const int wanted = oneShot_ ? 1 : std::max(1, threads);
    if (wanted != threads_ && !workers_.empty()) StopWorkers();
    threads_ = wanted;
    maxInFlight_ = std::size_t(threads_) + 2;
    // A band deflated on the caller's thread is filtered as its rows come; one deflated
    // on a worker keeps the rows as given, so that conversion and filtering run there.
    filterAsWritten_ = oneShot_ || threads_ == 1;
    return true;
  }

  bool WriteRows(const std::uint8_t* rows, int count, std::string& error) {
    if (count < 0 || rowsIn_ + count > height_) return Fail("more rows than the picture has", error);
    while (count > 0) {
      if (!current_) current_ = NewBand();
      const int n = std::min(count, bandRows_ - current_->rows);
      if (filterAsWritten_)
        FilterRows(format_, rows, n, current_->filtered.data() + std::size_t(current_->rows) * rowBytes_, rgbRow_);
      else
        std::memcpy(current_->raw.data() + std::size_t(current_->rows) * format_.inStride, rows,
                    std::size_t(n) * format_.inStride);
      rows += std::size_t(n) * format_.inStride;
      count -= n;
      current_->rows += n;
      rowsIn_ += n;
      // A picture deflated in one go waits for Finish; a band is sent on once full.
      if (!oneShot_ && (current_->rows == bandRows_ || rowsIn_ == height_)) {
        current_->last = rowsIn_ == height_;
        if (!Submit(error)) return false;
      }
    }
    return true;
  }

  bool Finish(std::string& error, PngDeflater* deflater) {
    if (rowsIn_ != height_) return Fail("the picture is not complete", error);
    if (oneShot_) {
      if (deflater == nullptr) {
        if (!ownDeflater_) ownDeflater_ = std::make_unique<PngDeflater>();
        deflater = ownDeflater_.get();
      }
      const bool written = WriteOneShot(*current_, deflater->Get(), error);
      spare_.push_back(std::move(current_));
      if (!written) return false;
    } else if (!Drain(0, error)) {
      return false;
    }
    if (!Chunk("IEND", {})) return Fail(WriteError(), error);
    if (std::fflush(out_) != 0) return Fail(WriteError(), error);
    if (out_ == stdout) {
      out_ = nullptr;
      return true;
    }
    // mkstemp makes the file private; a picture is an ordinary file for its owner's umask.
    if (fchmod(fileno(out_), 0666 & ~CreationMask()) != 0) return Fail(std::strerror(errno), error);
    const int closed = std::fclose(out_);
    out_ = nullptr;
    if (closed != 0) return Fail(std::strerror(errno), error);
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) return Fail(std::strerror(errno), error);
    temp_.clear();
    return true;
  }

 private:
  static bool Fail(const std::string& reason, std::string& error) {
    error = reason;
    return false;
  }
  std::string WriteError() const { return errno != 0 ? std::strerror(errno) : "write error"; }

  bool Chunk(const char* type, std::initializer_list<Span> parts) {
    std::size_t length = 0;
    for (const Span& s : parts) length += s.size;
    std::uint8_t head[8];
    PutBe32(head, std::uint32_t(length));
    std::memcpy(head + 4, type, 4);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (std::fwrite(head, 1, 8, out_) != 8) return false;
    for (const Span& s : parts) {
      crc = libdeflate_crc32(crc, s.data, s.size);
      if (s.size != 0 && std::fwrite(s.data, 1, s.size, out_) != s.size) return false;
    }
    std::uint8_t tail[4];
    PutBe32(tail, crc);
    return std::fwrite(tail, 1, 4, out_) == 4;
  }

  std::shared_ptr<Band> NewBand() {
    std::shared_ptr<Band> band;
    if (!spare_.empty()) {
      band = std::move(spare_.back());
      spare_.pop_back();
    } else {
      band = std::make_shared<Band>();
    }
    if (filterAsWritten_)
      band->filtered.resize(rowBytes_ * std::size_t(bandRows_));
    else
      band->raw.resize(format_.inStride * std::size_t(bandRows_));
    band->rows = 0;
    band->inputBytes = 0;
    band->done = band->failed = band->last = false;
    return band;
  }

  bool Submit(std::string& error) {
    std::shared_ptr<Band> band = std::move(current_);
    if (threads_ == 1) {
      if (!mainCoder_) mainCoder_ = std::make_unique<BandCoder>();
      band->failed = !mainCoder_->Deflate(band->filtered.data(), rowBytes_ * std::size_t(band->rows), *band);
      band->done = true;
      queue_.push_back(std::move(band));
      return Drain(0, error);
    }
    StartWorkers();
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(band);
      work_.push_back(std::move(band));
    }
    wake_.notify_one();
    return Drain(maxInFlight_, error);
  }

  // Writes finished bands in order until at most `keep` are in flight.
  bool Drain(std::size_t keep, std::string& error) {
    std::unique_lock lock(mutex_);
    while (queue_.size() > keep || (!queue_.empty() && queue_.front()->done)) {
      done_.wait(lock, [&] { return queue_.front()->done; });
      std::shared_ptr<Band> band = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      if (band->failed) return Fail("cannot compress the picture", error);
      if (!WriteBand(*band)) return Fail(WriteError(), error);
      spare_.push_back(std::move(band));
      lock.lock();
    }
    return true;
  }

  bool WriteBand(const Band& band) {
    const bool first = !headerWritten_;
    headerWritten_ = true;
    adler_ = first ? band.adler : std::uint32_t(adler32_combine(adler_, band.adler, z_off_t(band.inputBytes)));
    std::uint8_t check[4];
    PutBe32(check, adler_);
    return Chunk("IDAT", {{kZlibHeader, first ? 2u : 0u},
                          {band.output.data(), band.output.size()},
                          {check, band.last ? 4u : 0u}});
  }

  bool WriteOneShot(const Band& band, PngDeflater::Parts& deflater, std::string& error) {
    const std::size_t input = rowBytes_ * std::size_t(band.rows);
    if (deflater.compressor == nullptr) deflater.compressor = libdeflate_alloc_compressor(kLibdeflateLevel);
    if (deflater.compressor == nullptr) return Fail("out of memory", error);
    const std::size_t room = libdeflate_zlib_compress_bound(deflater.compressor, input);
    std::uint8_t* output = deflater.Output(room);
    const std::size_t n = libdeflate_zlib_compress(deflater.compressor, band.filtered.data(), input, output, room);
    if (n == 0) return Fail("cannot compress the picture", error);
    if (!Chunk("IDAT", {{output, n}})) return Fail(WriteError(), error);
    return true;
  }

  void StartWorkers() {
    if (!workers_.empty()) return;
    for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { Work(); });
  }

  void StopWorkers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    stop_ = false;
  }

  void Work() {
    BandCoder coder;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !work_.empty(); });
      if (work_.empty()) break;
      std::shared_ptr<Band> band = std::move(work_.front());
      work_.pop_front();
      lock.unlock();
      const bool failed = !coder.Encode(format_, *band);
      lock.lock();
      band->failed = failed;
      band->done = true;
      done_.notify_all();
    }
  }

  std::string path_;
  std::string temp_;
  std::FILE* out_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::size_t rowBytes_ = 0;
  bool oneShot_ = true;
  int bandRows_ = 1;
  int threads_ = 1;
  std::size_t maxInFlight_ = 2;
  int rowsIn_ = 0;
  bool headerWritten_ = false;
  std::uint32_t adler_ = 1;

  std::shared_ptr<Band> current_;
  std::vector<std::shared_ptr<Band>> spare_;
  std::unique_ptr<BandCoder> mainCoder_;
  std::unique_ptr<PngDeflater> ownDeflater_;  // for Finish without one
  bool filterAsWritten_ = true;
  Bytes rgbRow_;
  RowFormat format_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Band>> queue_;  // submitted, in file order
  std::deque<std::shared_ptr<Band>> work_;   // not yet taken by a worker
  std::vector<std::thread> workers_;
  bool stop_ = false;
};

PngWriter::PngWriter() : impl_(std::make_unique<Impl>()) {}
PngWriter::~PngWriter() = default;

bool PngWriter::Open(const std::string& path, int width, int height, int threads, std::string& error,
                     RowConvert convert, std::size_t inStride) {
  return impl_->Open(path, width, height, threads, error, std::move(convert), inStride);
}
bool PngWriter::WriteRows(const std::uint8_t* rows, int count, std::string& error) {
  return impl_->WriteRows(rows, count, error);
}
bool PngWriter::Finish(std::string& error, PngDeflater* deflater) { return impl_->Finish(error, deflater); }
void PngWriter::Abort() { impl_->Abort(); }

bool WritePng(const std::string& path, int width, int height, const BgrxRow& row, std::string& error) {
  PngWriter writer;
  if (!writer.Open(path, width, height, 1, error)) return false;
  Bytes rgb(std::size_t(width) * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = row(y);
    for (int x = 0; x < width; ++x) {
      rgb[3 * x + 0] = src[4 * x + 2];
      rgb[3 * x + 1] = src[4 * x + 1];
      rgb[3 * x + 2] = src[4 * x + 0];
    }
    if (!writer.WriteRows(rgb.data(), 1, error)) return false;
  }
  return writer.Finish(error);
}

}  // namespace kelvra::tool

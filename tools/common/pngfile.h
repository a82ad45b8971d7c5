#pragma once
// Writing 8-bit RGB PNG files row by row, all or nothing: a file appears under its name
// only once it is complete, and a failure leaves no file behind. Shared by the tools.
//
// Every row gets the Sub filter (each byte less the one three bytes before), which suits
// photographs, scans and woven patterns alike and costs one subtraction a byte. The image
// data is one zlib stream made at a low level: a small picture in one go by libdeflate;
// a large one in bands of about a megabyte, each deflated on its own and on several
// threads at once, then joined in order with one checksum. Memory stays a few bands per
// thread whatever the picture's size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelvra::tool {

// The compressor of pictures deflated in one go and room for what it makes. A writer
// keeps one of its own unless Finish is given one: a batch that finishes many documents
// on a few threads gives each thread one, so that this memory is held per thread rather
// than per document waiting to be finished.
class PngDeflater {
 public:
  PngDeflater();
  ~PngDeflater();
  PngDeflater(const PngDeflater&) = delete;
  PngDeflater& operator=(const PngDeflater&) = delete;

  struct Parts;
  Parts& Get() { return *parts_; }

 private:
  std::unique_ptr<Parts> parts_;
};

class PngWriter {
 public:
  PngWriter();
  ~PngWriter();  // an unfinished picture is dropped
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Turns one of the caller's rows into 3 × width bytes of red, green, blue.
  using RowConvert = std::function<void(const std::uint8_t* row, std::uint8_t* rgb)>;

  // Starts a width × height picture at `path` ("-": standard output, written as it comes).
  // `threads` filter and deflate bands at once (at least 1). Rows are given as red, green,
  // blue, or, with `convert`, as rows of `inStride` bytes that it turns into those (on
  // the band's thread, so conversion runs in parallel too). False with a one-line reason.
  bool Open(const std::string& path, int width, int height, int threads, std::string& error,
            RowConvert convert = {}, std::size_t inStride = 0);
  // The next `count` rows, in the form Open was given; they are copied.
  bool WriteRows(const std::uint8_t* rows, int count, std::string& error);
  // After the last row: ends the stream (a picture deflated in one go is deflated here,
  // by `deflater` when given, else by the writer's own) and puts the file in place.
  bool Finish(std::string& error, PngDeflater* deflater = nullptr);
  // Drops an unfinished picture (its temporary file goes). Open may follow any of these;
  // the writer keeps its threads and buffers for the next picture.
  void Abort();

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Row y (0 = top) of a picture: `width` pixels of 4 bytes, blue, green, red, unused.
using BgrxRow = std::function<const std::uint8_t*(int y)>;

// A whole picture given by rows of 4-byte pixels; false with a one-line reason.
bool WritePng(const std::string& path, int width, int height, const BgrxRow& row, std::string& error);

}  // namespace kelvra::tool

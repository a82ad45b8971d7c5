#pragma once
// Writing 8-bit RGB PNG files row by row, all or nothing: a file appears under its name
// only once it is complete, and a failure leaves no file behind. Shared by the tools.
//
// Every row gets the Sub filter (each byte less the one three bytes before), which suits
// photographs, scans and woven patterns alike and costs one subtraction a byte. The image
// data is one zlib stream made at a low level: a small picture in one go by libdeflate;
// a large one in bands of about a megabyte, each deflated on its own (by zlib, which can
// end a band on a byte boundary without ending the stream) and on several threads at
// once, then joined in order with one checksum. Memory stays a few bands per thread
// whatever the picture's size.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kelvra::tool {

class PngWriter {
 public:
  PngWriter();
  ~PngWriter();  // an unfinished file is removed
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Starts a width × height picture at `path` ("-": standard output, written as it comes).
  // `threads` deflate bands at once (at least 1). False with a one-line reason.
  bool Open(const std::string& path, int width, int height, int threads, std::string& error);
  // The next `count` rows, 3 × width bytes each: red, green, blue.
  bool WriteRows(const std::uint8_t* rgb, int count, std::string& error);
  // After the last row: ends the stream and puts the file in place.
  bool Finish(std::string& error);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Row y (0 = top) of a picture: `width` pixels of 4 bytes, blue, green, red, unused.
using BgrxRow = std::function<const std::uint8_t*(int y)>;

// A whole picture given by rows of 4-byte pixels; false with a one-line reason.
bool WritePng(const std::string& path, int width, int height, const BgrxRow& row, std::string& error);

}  // namespace kelvra::tool

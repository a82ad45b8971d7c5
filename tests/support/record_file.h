#pragma once
// Test helper: a scratch file for element records. Fill it with bytes and read it through
// a HANDLE, or write it through a HANDLE and look at the bytes. The file is removed when
// the helper goes away; an open handle is closed first.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win32/windef.h"

namespace kelvra::test {

using Bytes = std::vector<std::uint8_t>;

class RecordFile {
 public:
  RecordFile();
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Replaces the contents and returns a handle open for reading at the start.
  win32::HANDLE ReadFrom(const Bytes& contents);
  // Empties the file and returns a handle open for writing.
  win32::HANDLE WriteTo();
  // Closes the open handle, if any, and returns the file's bytes.
  Bytes Contents();
  // Closes the open handle, if any.
  void Close();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  win32::HANDLE handle_ = nullptr;
};

// Little-endian pieces for writing expected records as tables.
Bytes LE32(std::int32_t v);
Bytes Chars(const std::string& s);
// Each character of s as a UTF-16 unit (s is ASCII here).
Bytes Units(const std::string& s);
Bytes Cat(std::initializer_list<Bytes> parts);

}  // namespace kelvra::test

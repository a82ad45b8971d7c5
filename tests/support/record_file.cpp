/*
 * Holds one scratch file whose path is fixed in the constructor, and at most one open handle to
 * it. ReadFrom, WriteTo and Contents each close the previous handle before they open the file
 * again, so a handle returned earlier is dead after the next call. The object owns that handle and
 * callers do not close it. The free functions below build byte vectors that Cat joins in order.
 */
#include "support/record_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/win32/kernel.h"

namespace kelvra::test {

RecordFile::RecordFile() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelvra-record-XXXXXX";
  // mkstemp creates the file and writes the chosen name over the six X's in place, so pattern is
  // the real path afterwards.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot make a scratch file");
  close(fd);
  path_ = pattern;
}

RecordFile::~RecordFile() {
  Close();
  std::remove(path_.c_str());
}

void RecordFile::Close() {
  if (handle_ != nullptr) win32::CloseHandle(handle_);
  handle_ = nullptr;
}

win32::HANDLE RecordFile::ReadFrom(const Bytes& contents) {
  Close();
  {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
  }
  handle_ = win32::CreateFileA(path_.c_str(), win32::GENERIC_READ, win32::FILE_SHARE_READ, nullptr,
                               win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == win32::INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open the scratch file");
  return handle_;
}

win32::HANDLE RecordFile::WriteTo() {
  Close();
  handle_ = win32::CreateFileA(path_.c_str(), win32::GENERIC_WRITE, 0, nullptr, win32::CREATE_ALWAYS,
                               win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == win32::INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open the scratch file");
  return handle_;
}

Bytes RecordFile::Contents() {
  Close();
  std::ifstream in(path_, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes LE32(std::int32_t v) {
  // Unsigned, so negative values shift predictably: -2 gives FE FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Units(const std::string& s) {
  Bytes b;
  for (unsigned char c : s) {
    b.push_back(c);
    b.push_back(0);
  }
  return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace kelvra::test

#pragma once
// Test helpers for the image-file tests: little-endian byte builders for hand-made
// document and record bytes, a scratch folder, whole-file reads and writes, and guards
// for the kernel's test settings (zlib absent, heap failure).
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/win32/kernel.h"

namespace kelvra::test {

using ByteVector = std::vector<std::uint8_t>;

// Builds bytes field by field, little-endian, in the order of a record's table.
class Bytes {
 public:
  Bytes& U8(std::uint8_t v) { return Put(v, 1); }
  Bytes& U16(std::uint16_t v) { return Put(v, 2); }
  Bytes& I32(std::int32_t v) { return Put(static_cast<std::uint32_t>(v), 4); }
  Bytes& U32(std::uint32_t v) { return Put(v, 4); }
  // A header string: count, then the text.
  Bytes& Str(const std::string& s) {
    I32(static_cast<std::int32_t>(s.size()));
    data_.insert(data_.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Raw(const ByteVector& v) {
    data_.insert(data_.end(), v.begin(), v.end());
    return *this;
  }
  Bytes& Fill(std::size_t n, std::uint8_t v) {
    data_.insert(data_.end(), n, v);
    return *this;
  }
  const ByteVector& Data() const { return data_; }

 private:
  Bytes& Put(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  ByteVector data_;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    // A random name, made with create_directory, which fails on a name already taken.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = std::filesystem::temp_directory_path() / ("kelvra-test-" + std::to_string(random()));
      std::error_code ec;
      if (std::filesystem::create_directory(path_, ec)) return;
    }
    std::abort();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::u16string WideFile(const std::string& name) const {
    const std::string s = File(name);
    return std::u16string(s.begin(), s.end());  // scratch paths are ASCII
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteWholeFile(const std::string& path, const ByteVector& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline ByteVector ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that zlib cannot shrink.
inline ByteVector RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  ByteVector v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

// zlib's compress(), reached as the library reaches it: through the kernel's "zlib.dll".
using CompressFn = int (*)(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen);
inline CompressFn ZlibCompress() {
  static const CompressFn fn = [] {
    win32::HMODULE zlib = win32::LoadLibraryA("zlib.dll");  // kept loaded for the tests
    return zlib ? reinterpret_cast<CompressFn>(win32::GetProcAddress(zlib, "compress")) : nullptr;
  }();
  if (fn == nullptr) std::abort();
  return fn;
}

// The zlib stream of `data`, as the format stores it.
inline ByteVector ZlibStream(const ByteVector& data) {
  uLongf length = data.size() + data.size() / 100 + 64;
  ByteVector out(length);
  if (ZlibCompress()(out.data(), &length, data.data(), data.size()) != Z_OK) std::abort();
  out.resize(length);
  return out;
}

// An open kernel handle on a file, closed at scope end.
class OpenFile {
 public:
  OpenFile(const std::string& path, win32::DWORD access, win32::DWORD disposition)
      : handle_(win32::CreateFileA(path.c_str(), access, 0, nullptr, disposition, win32::FILE_ATTRIBUTE_NORMAL,
                                   nullptr)) {}
  ~OpenFile() {
    if (handle_ != win32::INVALID_HANDLE_VALUE) win32::CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  win32::HANDLE Get() const { return handle_; }
  bool IsOpen() const { return handle_ != win32::INVALID_HANDLE_VALUE; }
  // The position from the file's start.
  std::uint32_t Position() const { return win32::SetFilePointer(handle_, 0, nullptr, win32::FILE_CURRENT); }

 private:
  win32::HANDLE handle_;
};

inline OpenFile CreateForWriting(const std::string& path) {
  return OpenFile(path, win32::GENERIC_READ | win32::GENERIC_WRITE, win32::CREATE_ALWAYS);
}
inline OpenFile OpenForReading(const std::string& path) {
  return OpenFile(path, win32::GENERIC_READ, win32::OPEN_EXISTING);
}

// zlib absent for the guard's lifetime.
class ZlibAbsent {
 public:
  ZlibAbsent() { win32::SetModuleAvailable("zlib.dll", win32::FALSE); }
  ~ZlibAbsent() { win32::SetModuleAvailable("zlib.dll", win32::TRUE); }
};

// After `allocations` more heap allocations, every one fails, for the guard's lifetime.
class HeapFailsAfter {
 public:
  explicit HeapFailsAfter(int allocations) { win32::SetProcessHeapFailAfter(allocations); }
  ~HeapFailsAfter() { win32::SetProcessHeapFailAfter(-1); }
};

}  // namespace kelvra::test

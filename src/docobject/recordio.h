#pragma once
// One small reader and one small writer per record form, so that an element's record
// code reads like its table:
//
//   StreamReader in(file);
//   return in.Int32(color) && in.Int32(Inset) && in.Text(Text);
//
// The stream pair works on a file HANDLE. Its failure is sticky: after the first failed
// call (a failed file call, or the file ending inside a field) every later call fails
// without touching the file, and a failed call never changes its destination. A field is
// only ever assigned whole.
//
// The memory pair works on a byte buffer whose size the caller has made right (from the
// element's BufferSize); it trusts the buffer, as the memory images it reads are the ones
// its writer made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/win32/windef.h"

namespace kelvra {

class KELVRA_API StreamReader {
 public:
  explicit StreamReader(win32::HANDLE file) : file_(file) {}

  bool ok() const { return ok_; }

  bool Byte(std::uint8_t& value);
  // Any byte other than 0 is true.
  bool Bool(bool& value);
  bool Int32(std::int32_t& value);
  bool UInt32(std::uint32_t& value);
  // Exactly `count` bytes into `data`.
  bool Bytes(void* data, std::size_t count);
  // Reads `count` bytes and drops them.
  bool Skip(std::size_t count);
  // An 8-bit text, and a wide text in the form ReadVersion selects (docstream.h).
  bool Ansi(vcl::AnsiString& text);
  bool Text(vcl::WideString& text);

 private:
  // Reads the count and the `count` characters of `unitSize` bytes each that follow into
  // `units`; false (nothing kept) on failure. A count of 0 or less gives `present` false.
  bool CountedUnits(std::size_t unitSize, std::string& units, bool& present);
  bool Fail() { return ok_ = false; }

  win32::HANDLE file_;
  bool ok_ = true;
};

class KELVRA_API StreamWriter {
 public:
  explicit StreamWriter(win32::HANDLE file) : file_(file) {}

  bool ok() const { return ok_; }

  bool Byte(std::uint8_t value);
  bool Bool(bool value);  // 1 or 0
  bool Int32(std::int32_t value);
  bool UInt32(std::uint32_t value);
  bool Bytes(const void* data, std::size_t count);
  bool Ansi(const vcl::AnsiString& text);
  // In the form WriteVersion selects (docstream.h).
  bool Text(const vcl::WideString& text);

 private:
  win32::HANDLE file_;
  bool ok_ = true;
};

class KELVRA_API MemoryWriter {
 public:
  explicit MemoryWriter(std::uint8_t* pos) : pos_(pos) {}

  // The position after everything written so far.
  std::uint8_t* pos() const { return pos_; }

  void Byte(std::uint8_t value) { *pos_++ = value; }
  void Bool(bool value) { Byte(value ? 1 : 0); }
  void Int32(std::int32_t value);
  void UInt32(std::uint32_t value) { Int32(static_cast<std::int32_t>(value)); }
  void Ansi(const vcl::AnsiString& text);
  void Text(const vcl::WideString& text);

 private:
  std::uint8_t* pos_;
};

class KELVRA_API MemoryReader {
 public:
  explicit MemoryReader(const std::uint8_t* pos) : pos_(pos) {}

  const std::uint8_t* pos() const { return pos_; }

  std::uint8_t Byte() { return *pos_++; }
  bool Bool() { return Byte() != 0; }
  std::int32_t Int32();
  std::uint32_t UInt32() { return static_cast<std::uint32_t>(Int32()); }
  // Leave the destination as it was for a count of 0 or less.
  void Ansi(vcl::AnsiString& text);
  void Text(vcl::WideString& text);

 private:
  const std::uint8_t* pos_;
};

}  // namespace kelvra

// AnsiString <-> WideString through the process's ANSI code page, with the kernel's
// conversion calls (ASCII text directly). Characters that the code page lacks become "?"
// (the calls' default character); bytes that form no character become what
// MultiByteToWideChar makes of them.
#include <cstring>
#include <string>

#include "platform/vcl/astring.h"
#include "platform/win32/codepage.h"

namespace vcl {
namespace {

// Every ANSI code page (the only kind the process's can be) holds ASCII as it is, so text
// of ASCII alone converts unit for unit; anything else goes through the conversion calls.
bool IsAscii(const char* bytes, int length) {
  for (int i = 0; i < length; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

bool IsAscii(const std::u16string& wide) {
  for (char16_t u : wide)
    if (u >= 0x80) return false;
  return true;
}

std::u16string ToWide(const char* bytes, int length) {
  std::u16string wide;
  if (length <= 0) return wide;
  if (IsAscii(bytes, length)) return std::u16string(bytes, bytes + length);
  const int n = win32::MultiByteToWideChar(win32::CP_ACP, 0, bytes, length, nullptr, 0);
  if (n <= 0) return wide;
  wide.resize(static_cast<std::size_t>(n));
  const int written = win32::MultiByteToWideChar(win32::CP_ACP, 0, bytes, length, wide.data(), n);
  wide.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  return wide;
}

std::string ToAnsi(const std::u16string& wide) {
  std::string bytes;
  if (wide.empty()) return bytes;
  if (IsAscii(wide)) return std::string(wide.begin(), wide.end());
  const int length = static_cast<int>(wide.size());
  const int n = win32::WideCharToMultiByte(win32::CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(n));
  const int written =
      win32::WideCharToMultiByte(win32::CP_ACP, 0, wide.data(), length, bytes.data(), n, nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  return bytes;
}

}  // namespace

AnsiString::AnsiString(const WideString& w) : text_(ToAnsi(w.str())) {}

WideString::WideString(const char* s) : text_(s ? ToWide(s, static_cast<int>(std::strlen(s))) : std::u16string()) {}

WideString::WideString(const AnsiString& a) : text_(ToWide(a.data(), a.Length())) {}

}  // namespace vcl

// AnsiString <-> WideString through the process's ANSI code page, with the kernel's
// conversion calls. Characters that the code page lacks become "?" (the calls' default
// character); bytes that form no character become what MultiByteToWideChar makes of them.
#include <cstring>
#include <string>

#include "platform/vcl/astring.h"
#include "platform/win32/codepage.h"

namespace vcl {
namespace {

std::u16string ToWide(const char* bytes, int length) {
  std::u16string wide;
  if (length <= 0) return wide;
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

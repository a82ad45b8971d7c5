/*
 * Re-encodes a UTF-8 path in the process's ANSI code page by way of UTF-16, and gives no result
 * when the text is not valid UTF-8 or the conversion reports a substituted default character.
 */
#include "ansipath.h"

#include "platform/win32/codepage.h"

namespace kelvra::tool {

std::optional<std::string> AnsiPath(const std::string& utf8) {
  // The conversion calls treat a length of zero as an error, so empty text is returned before
  // them.
  if (utf8.empty()) return utf8;
  const int n = static_cast<int>(utf8.size());
  const int wide = win32::MultiByteToWideChar(win32::CP_UTF8, win32::MB_ERR_INVALID_CHARS, utf8.data(), n, nullptr, 0);
  if (wide == 0) return std::nullopt;
  std::u16string text(static_cast<std::size_t>(wide), u'\0');
  win32::MultiByteToWideChar(win32::CP_UTF8, win32::MB_ERR_INVALID_CHARS, utf8.data(), n, text.data(), wide);
  win32::BOOL lossy = win32::FALSE;
  const int bytes = win32::WideCharToMultiByte(win32::CP_ACP, 0, text.data(), wide, nullptr, 0, nullptr, &lossy);
  if (bytes == 0 || lossy) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(bytes), '\0');
  win32::WideCharToMultiByte(win32::CP_ACP, 0, text.data(), wide, ansi.data(), bytes, nullptr, &lossy);
  if (lossy) return std::nullopt;
  return ansi;
}

}  // namespace kelvra::tool

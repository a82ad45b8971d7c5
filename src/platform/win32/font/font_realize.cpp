/*
 * Maps a logical font to an engine request and opens its face, which the font object then owns;
 * callers only borrow the pointer.
 */
#include "platform/win32/font/font_realize.h"

#include <string>

#include "platform/win32/codepage.h"
#include "platform/win32/font/font_cache.h"

namespace win32 {

FontRequest RequestFromLogFont(const LOGFONTW& lf) {
  FontRequest r;
  int length = 0;
  while (length < LF_FACESIZE - 1 && lf.lfFaceName[length] != 0) ++length;
  if (length > 0) {
    // A UTF-16 unit takes at most three UTF-8 bytes, so 31 units need at most 93 of these 96.
    char utf8[LF_FACESIZE * 3];
    const int n = WideCharToMultiByte(CP_UTF8, 0, lf.lfFaceName, length, utf8, int(sizeof utf8), nullptr, nullptr);
    if (n > 0) r.face.assign(utf8, std::size_t(n));
  }
  r.height = lf.lfHeight;
  r.weight = lf.lfWeight;
  r.italic = lf.lfItalic != 0;
  r.charset = lf.lfCharSet;
  r.antialiased = lf.lfQuality != NONANTIALIASED_QUALITY;
  return r;
}

const FontFace* RealizeFont(const gdi::FontObject& font) {
  // Concurrent callers wait here until realized is written, so the read below needs no lock; a
  // null result is kept too, not retried.
  std::call_once(font.realizeOnce, [&font] { font.realized = OpenFont(RequestFromLogFont(font.logFont)); });
  return static_cast<const FontFace*>(font.realized.get());
}

}  // namespace win32

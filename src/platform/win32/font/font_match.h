#pragma once
// Internal to the software GDI's text code.
// Finding the font file for a request through fontconfig, the way fontconfig matches: the
// installed face closest in family, weight, slant and language, so a face that is not
// installed falls back to the configured default (sans-serif) face.
#include <optional>
#include <string>

#include "platform/win32/font/font_request.h"

namespace win32 {

struct FontFileMatch {
  std::string path;
  int index = 0;        // face index inside the file
  std::string family;   // the matched face's family name, as GetTextFace reports it
};

// The folder of application fonts searched besides the system's: the free "Tahoma" and
// "MS Sans Serif" of the fonts-wine package live there, outside fontconfig's default path.
inline constexpr const char* kApplicationFontFolder = "/usr/share/wine/fonts";

// The best installed scalable face for the request; none when no font is installed.
// Thread-safe. Each call asks fontconfig, so callers cache the result.
std::optional<FontFileMatch> MatchFontFile(const FontRequest& request);

}  // namespace win32

#pragma once
// Internal to the software GDI's text code.
// One scalable face opened with FreeType at one pixel size: its GDI metrics and its
// cached glyphs. Immutable after opening apart from the glyph cache, so one face is
// shared by every font object (and thread) that asks for the same file and size.
#include <memory>
#include <string>
#include <string_view>

#include "platform/win32/font/font_glyph_cache.h"
#include "platform/win32/font/font_match.h"
#include "platform/win32/font/font_metrics.h"

namespace win32 {

// How a face is opened: the file, the size and how its glyphs are rendered.
struct FaceKey {
  std::string path;
  int index = 0;
  int requestedHeight = 0;  // GDI sign convention, turned into pixels per em on opening
  bool antialiased = true;
  bool bold = false;    // bold asked for: drawn widened when the face is not bold itself
  bool italic = false;  // italic asked for: drawn slanted when the face is upright
};

class FontFace {
 public:
  // Opens the file at the requested size; null when FreeType cannot use it.
  static std::unique_ptr<FontFace> Open(const FaceKey& key, std::string family);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FontMetrics& Metrics() const { return metrics_; }
  const std::string& Family() const { return family_; }
  // The cached glyphs, read through a reader that keeps the glyphs it gives valid.
  GlyphCache::Reader Glyphs() const { return GlyphCache::Reader(cache_); }

  // The advance of a UTF-16 string in pixels; a lone surrogate counts as a missing glyph.
  long Advance(std::u16string_view text) const;

 private:
  class Source;
  FontFace(std::unique_ptr<Source> source, FontMetrics metrics, std::string family);

  std::unique_ptr<Source> source_;  // the FreeType face; used only through cache_
  FontMetrics metrics_;
  std::string family_;
  GlyphCache cache_;
};

// Decodes one character from UTF-16 at text[i], advancing i past it. A lone surrogate
// comes back as itself, which no face maps, so it shows as the missing glyph.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t hi = text[i++];
  if (hi >= 0xD800 && hi < 0xDC00 && i < text.size()) {
    const char32_t lo = text[i];
    if (lo >= 0xDC00 && lo < 0xE000) {
      ++i;
      return 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
    }
  }
  return hi;
}

}  // namespace win32

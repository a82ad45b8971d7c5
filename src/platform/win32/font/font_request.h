#pragma once
// Internal to the software GDI's text code.
// What a caller asks of the font engine: the parts of a logical font that choose a face
// and its pixel size. Drawing attributes (underline, strike-out) stay with the caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace win32 {

struct FontRequest {
  std::string face;            // family name in UTF-8; empty asks for the default face
  std::int32_t height = 0;     // pixels: < 0 character (em) height, > 0 cell height, 0 default
  std::int32_t weight = 0;     // 1..1000 as GDI weights; 0 means normal (400)
  bool italic = false;
  std::uint8_t charset = 1;    // GDI character set code; 1 is "default"
  bool antialiased = true;     // grey-scale coverage; false gives two levels only

  bool operator==(const FontRequest&) const = default;
};

struct FontRequestHash {
  std::size_t operator()(const FontRequest& r) const noexcept {
    std::size_t h = std::hash<std::string>()(r.face);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::size_t(std::uint32_t(r.height)));
    mix(std::size_t(std::uint32_t(r.weight)));
    mix(std::size_t(r.italic) | std::size_t(r.antialiased) << 1 | std::size_t(r.charset) << 2);
    return h;
  }
};

}  // namespace win32

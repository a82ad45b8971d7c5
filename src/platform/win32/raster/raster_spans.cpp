// Span writers per pixel format and the clipping span sink.
#include "platform/win32/raster/raster_spans.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace win32::raster {

// A ROP2 code r names a truth table: bit (2p + d) of r-1 is the result for pen bit p and
// destination bit d. Writing D' = (D & A) ^ X per bit gives X = f(p,0) and
// A = f(p,0) ^ f(p,1), so each of A and X is a choice, per pen bit, between all-zeros and
// all-ones.
RopMasks Rop2Masks(int rop2, std::uint32_t pixel, std::uint32_t allBits) {
  unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
  auto bit = [t](unsigned i) -> std::uint32_t { return ((t >> i) & 1) ? 0xFFFFFFFFu : 0u; };
  std::uint32_t x0 = bit(0), a0 = bit(0) ^ bit(1);  // pen bit 0
  std::uint32_t x1 = bit(2), a1 = bit(2) ^ bit(3);  // pen bit 1
  RopMasks m;
  m.xorMask = ((pixel & x1) | (~pixel & x0)) & allBits;
  m.andMask = ((pixel & a1) | (~pixel & a0)) & allBits;
  return m;
}

namespace {

void Span32(const Surface& s, int y, int x0, int x1, RopMasks m) {
  auto* p = reinterpret_cast<std::uint32_t*>(s.Row(y)) + x0;
  int n = x1 - x0;
  if (m.andMask == 0 && n <= 8) {  // the pixel of a vertical line, a short run: no call
    for (int i = 0; i < n; ++i) p[i] = m.xorMask;
    return;
  }
  if (m.andMask == 0) {
    // Where wchar_t is 32 bits the C library's wmemset is the fastest 32-bit fill;
    // elsewhere (16-bit wchar_t on Windows) a plain fill.
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
      std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(m.xorMask), static_cast<std::size_t>(n));
    } else {
      std::fill_n(p, n, m.xorMask);
    }
    return;
  }
  for (int i = 0; i < n; ++i) p[i] = (p[i] & m.andMask) ^ m.xorMask;
}

void Span24(const Surface& s, int y, int x0, int x1, RopMasks m) {
  std::uint8_t* p = s.Row(y) + 3 * x0;
  int n = x1 - x0;
  auto a0 = static_cast<std::uint8_t>(m.andMask), a1 = static_cast<std::uint8_t>(m.andMask >> 8),
       a2 = static_cast<std::uint8_t>(m.andMask >> 16);
  auto c0 = static_cast<std::uint8_t>(m.xorMask), c1 = static_cast<std::uint8_t>(m.xorMask >> 8),
       c2 = static_cast<std::uint8_t>(m.xorMask >> 16);
  if (m.andMask == 0) {
    for (int i = 0; i < n; ++i, p += 3) {
      p[0] = c0;
      p[1] = c1;
      p[2] = c2;
    }
    return;
  }
  for (int i = 0; i < n; ++i, p += 3) {
    p[0] = static_cast<std::uint8_t>((p[0] & a0) ^ c0);
    p[1] = static_cast<std::uint8_t>((p[1] & a1) ^ c1);
    p[2] = static_cast<std::uint8_t>((p[2] & a2) ^ c2);
  }
}

void Span16(const Surface& s, int y, int x0, int x1, RopMasks m) {
  auto* p = reinterpret_cast<std::uint16_t*>(s.Row(y)) + x0;
  int n = x1 - x0;
  auto a = static_cast<std::uint16_t>(m.andMask), c = static_cast<std::uint16_t>(m.xorMask);
  if (a == 0) {
    std::fill_n(p, n, c);
    return;
  }
  for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint16_t>((p[i] & a) ^ c);
}

void Span8(const Surface& s, int y, int x0, int x1, RopMasks m) {
  std::uint8_t* p = s.Row(y) + x0;
  int n = x1 - x0;
  auto a = static_cast<std::uint8_t>(m.andMask), c = static_cast<std::uint8_t>(m.xorMask);
  if (a == 0) {
    std::memset(p, c, static_cast<std::size_t>(n));
    return;
  }
  for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>((p[i] & a) ^ c);
}

// Packed formats: the masks are repeated across a byte; partial bytes at the ends are
// merged under a bit mask.
template <int Bits>
void SpanPacked(const Surface& s, int y, int x0, int x1, RopMasks m) {
  constexpr int perByte = 8 / Bits;
  constexpr std::uint32_t valueMask = (1u << Bits) - 1;
  std::uint8_t a = 0, c = 0;
  for (int i = 0; i < perByte; ++i) {
    a = static_cast<std::uint8_t>(a | ((m.andMask & valueMask) << (i * Bits)));
    c = static_cast<std::uint8_t>(c | ((m.xorMask & valueMask) << (i * Bits)));
  }
  std::uint8_t* row = s.Row(y);
  auto apply = [a, c](std::uint8_t& b, std::uint8_t keep) {
    std::uint8_t v = static_cast<std::uint8_t>((b & a) ^ c);
    b = static_cast<std::uint8_t>((b & keep) | (v & ~keep));
  };
  // Bits of pixels [from, to) within one byte, pixel 0 in the high bits.
  auto bitsOf = [](int from, int to) -> std::uint8_t {
    unsigned hi = 0xFFu >> (from * Bits);
    unsigned lo = 0xFFu >> (to * Bits);
    return static_cast<std::uint8_t>(hi & ~lo);
  };
  int firstByte = x0 / perByte, lastByte = (x1 - 1) / perByte;
  if (firstByte == lastByte) {
    apply(row[firstByte], static_cast<std::uint8_t>(~bitsOf(x0 % perByte, (x1 - 1) % perByte + 1)));
    return;
  }
  int b = firstByte;
  if (x0 % perByte) {
    apply(row[b], static_cast<std::uint8_t>(~bitsOf(x0 % perByte, perByte)));
    ++b;
  }
  int fullEnd = x1 / perByte;  // bytes [b, fullEnd) are whole
  if (a == 0) {
    if (fullEnd > b) std::memset(row + b, c, static_cast<std::size_t>(fullEnd - b));
  } else {
    for (int i = b; i < fullEnd; ++i) row[i] = static_cast<std::uint8_t>((row[i] & a) ^ c);
  }
  if (x1 % perByte) apply(row[fullEnd], static_cast<std::uint8_t>(~bitsOf(0, x1 % perByte)));
}

}  // namespace

SpanWriter SpanWriterFor(PixelFormat f) {
  switch (f) {
    case PixelFormat::Index1: return SpanPacked<1>;
    case PixelFormat::Index4: return SpanPacked<4>;
    case PixelFormat::Index8: return Span8;
    case PixelFormat::Rgb555:
    case PixelFormat::Rgb565: return Span16;
    case PixelFormat::Bgr24: return Span24;
    case PixelFormat::Bgrx32: return Span32;
  }
  return Span32;
}

SpanSink::SpanSink(const Surface& surface, const std::vector<RECT>& clip, RopMasks masks)
    : surface_(surface), clip_(clip), bounds_{0, 0, 0, 0}, masks_(masks), write_(SpanWriterFor(surface.format)) {
  if (!clip_.empty()) {
    bounds_ = clip_.front();
    for (const RECT& r : clip_) {
      bounds_.left = std::min(bounds_.left, r.left);
      bounds_.top = std::min(bounds_.top, r.top);
      bounds_.right = std::max(bounds_.right, r.right);
      bounds_.bottom = std::max(bounds_.bottom, r.bottom);
    }
  }
}

void SpanSink::Span(int y, int x0, int x1) {
  if (y < bounds_.top || y >= bounds_.bottom) return;
  for (const RECT& r : clip_) {
    if (y < r.top || y >= r.bottom) continue;
    int a = std::max<int>(x0, r.left), b = std::min<int>(x1, r.right);
    if (a < b) write_(surface_, y, a, b, masks_);
  }
}

void SpanSink::Fill(const RECT& rect) {
  for (const RECT& r : clip_) {
    int l = std::max(rect.left, r.left), t = std::max(rect.top, r.top);
    int rr = std::min(rect.right, r.right), b = std::min(rect.bottom, r.bottom);
    if (l >= rr || t >= b) continue;
    if (rr - l == 1 && surface_.format == PixelFormat::Bgrx32 && masks_.andMask == 0) {
      // A column of single pixels (the side of a box): stored directly, row by row.
      for (int y = t; y < b; ++y) reinterpret_cast<std::uint32_t*>(surface_.Row(y))[l] = masks_.xorMask;
      continue;
    }
    for (int y = t; y < b; ++y) write_(surface_, y, l, rr, masks_);
  }
}

}  // namespace win32::raster

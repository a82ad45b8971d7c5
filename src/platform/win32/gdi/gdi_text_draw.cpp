// Measuring and drawing text: GetTextExtentPoint32W, TextOutW and ExtTextOutW.
//
// The reference point (x, y) is placed by the DC's text alignment: TA_LEFT, TA_CENTER or
// TA_RIGHT against the advance width, and TA_TOP (the cell's top), TA_BASELINE or
// TA_BOTTOM (the cell's bottom) vertically. With TA_UPDATECP the current position is the
// reference point and moves to the far end of left- or right-aligned text (centred text
// leaves it where it is). The cell is the advance width by tmHeight.
#include <algorithm>
#include <string_view>

#include "platform/win32/font/font_realize.h"
#include "platform/win32/gdi/gdi_internal.h"

namespace win32 {
namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT ToDevice(const gdi::DeviceContext& dc, const RECT& r) {
  const POINT o = dc.Offset();
  return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

// Fills a device rectangle, cut to the ETO_CLIPPED rectangle when there is one.
void Fill(gdi::DeviceContext& dc, RECT device, const RECT* clip, COLORREF colour) {
  if (clip) device = Intersect(device, *clip);
  if (!IsEmpty(device)) gdi::FillSolidRect(dc, device, colour);
}

// The advance of text as drawn: the dx entries when given (one per UTF-16 unit, as GDI
// counts them), else the glyphs' own advances.
long TextWidth(const FontFace& face, std::u16string_view text, const INT* dx) {
  if (!dx) return face.Advance(text);
  long width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += dx[i];
  return width;
}

}  // namespace

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR str, int count, LPSIZE size) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !dc->state.font || !size || count < 0 || (count > 0 && !str)) return FALSE;
  const FontFace* face = RealizeFont(*dc->state.font);
  if (!face) return FALSE;
  // No text measures 0 x 0, not a line of the font's height.
  size->cx = count == 0 ? 0 : LONG(face->Advance(std::u16string_view(str, std::size_t(count))));
  size->cy = count == 0 ? 0 : face->Metrics().height;
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR str, int count) {
  if (count < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, str, UINT(count), nullptr);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR str, UINT count, const INT* dx) {
  gdi::DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || !dc->state.font || (count > 0 && !str) || count > 0x7FFFFFFFu) return FALSE;
  const FontFace* face = RealizeFont(*dc->state.font);
  if (!face) return FALSE;
  const gdi::DcState& st = dc->state;
  const FontMetrics& m = face->Metrics();
  const std::u16string_view text(str ? str : u"", count);

  // The ETO_CLIPPED rectangle in device units; ETO_OPAQUE fills the same rectangle.
  RECT clipStore{};
  const RECT* clip = nullptr;
  if (rect && (options & ETO_CLIPPED)) {
    clipStore = ToDevice(*dc, *rect);
    clip = &clipStore;
  }
  if (rect && (options & ETO_OPAQUE)) Fill(*dc, ToDevice(*dc, *rect), clip, st.bkColor);
  if (text.empty()) return TRUE;

  const bool updateCp = (st.textAlign & TA_UPDATECP) != 0;
  if (updateCp) {
    x = st.currentPosition.x;
    y = st.currentPosition.y;
  }
  const long width = TextWidth(*face, text, dx);
  long left = x;
  switch (st.textAlign & TA_CENTER) {
    case TA_CENTER: left = x - width / 2; break;
    case TA_RIGHT: left = x - width; break;
    default: break;
  }
  int baseline = y + m.ascent;  // TA_TOP
  switch (st.textAlign & TA_BASELINE) {
    case TA_BASELINE: baseline = y; break;
    case TA_BOTTOM: baseline = y - m.descent; break;
    default: break;
  }

  const POINT origin = dc->ToDevice(0, 0);
  const long devLeft = left + origin.x;
  const int devBaseline = baseline + origin.y;
  if (st.bkMode == OPAQUE) {
    const RECT cell{LONG(devLeft), devBaseline - m.ascent, LONG(devLeft + width), devBaseline + m.descent};
    Fill(*dc, cell, clip, st.bkColor);
  }

  // Glyphs are blended at logical positions; BlendCoverage maps and clips them.
  long pen = left;
  const GlyphCache::Reader glyphs = face->Glyphs();
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t first = i;
    const Glyph& g = glyphs.Get(NextCodePoint(text, i));
    if (!g.coverage.empty())
      gdi::BlendCoverage(*dc, int(pen + g.left), baseline - g.top, g.width, g.height, g.coverage.data(), g.width,
                         st.textColor, clip);
    if (dx) {
      for (std::size_t k = first; k < i; ++k) pen += dx[k];
    } else {
      pen += g.advance;
    }
  }

  const LOGFONTW& lf = dc->state.font->logFont;
  if (lf.lfUnderline) {
    const int top = devBaseline + m.underlineOffset;
    Fill(*dc, RECT{LONG(devLeft), top, LONG(devLeft + width), top + m.underlineThickness}, clip, st.textColor);
  }
  if (lf.lfStrikeOut) {
    const int top = devBaseline + m.strikeoutOffset;
    Fill(*dc, RECT{LONG(devLeft), top, LONG(devLeft + width), top + m.strikeoutThickness}, clip, st.textColor);
  }

  if (updateCp) {
    switch (st.textAlign & TA_CENTER) {
      case TA_CENTER: break;
      case TA_RIGHT: dc->state.currentPosition.x = LONG(left); break;
      default: dc->state.currentPosition.x = LONG(left + width); break;
    }
  }
  return TRUE;
}

}  // namespace win32

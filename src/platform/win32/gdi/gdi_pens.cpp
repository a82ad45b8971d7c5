// Pen objects: CreatePen, CreatePenIndirect, ExtCreatePen and what GetObject reports.
#include <algorithm>
#include <cstring>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {

// A CreatePen pen is reported as a LOGPEN, cut short if the buffer is small. An extended pen is
// written whole or not at all, since elpNumEntries would otherwise promise entries that were not
// copied.
int PenObject::DescribeW(int size, void* out) const {
  if (!extended) {
    LOGPEN lp{};
    lp.lopnStyle = style;
    lp.lopnWidth = {width, 0};
    lp.lopnColor = color;
    if (!out) return sizeof lp;
    int n = std::min<int>(size, sizeof lp);
    if (n <= 0) return 0;
    std::memcpy(out, &lp, static_cast<std::size_t>(n));
    return n;
  }
  // EXTLOGPEN ends in a one-entry array that really holds elpNumEntries entries.
  std::size_t entries = userStyle.size();
  // Three dash lengths need the offset of elpStyleEntry plus 12 bytes.
  std::size_t need = offsetof(EXTLOGPEN, elpStyleEntry) + std::max<std::size_t>(entries, 1) * sizeof(DWORD);
  if (entries == 0) need = sizeof(EXTLOGPEN);
  if (!out) return static_cast<int>(need);
  if (size < static_cast<int>(need)) return 0;
  auto* elp = static_cast<EXTLOGPEN*>(out);
  // Fields not set below, such as the hatch and the single entry of a pen without a user style,
  // read as zero.
  std::memset(out, 0, need);
  elp->elpPenStyle = style;
  elp->elpWidth = static_cast<DWORD>(width);
  elp->elpBrushStyle = brushStyle;
  elp->elpColor = color;
  elp->elpNumEntries = static_cast<DWORD>(entries);
  if (entries) std::memcpy(elp->elpStyleEntry, userStyle.data(), entries * sizeof(DWORD));
  return static_cast<int>(need);
}

}  // namespace win32::gdi

namespace win32 {

using gdi::PenObject;

HPEN CreatePen(int style, int width, COLORREF color) {
  DWORD s = static_cast<DWORD>(style);
  // PS_USERSTYLE and PS_ALTERNATE lie above PS_INSIDEFRAME, so they are left to ExtCreatePen.
  if ((s & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  // Type bits such as PS_GEOMETRIC are refused. Cap and join bits are kept for GetObject, but
  // PlanPen does not read them for these pens.
  if (s & ~(PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)) return nullptr;
  auto pen = std::make_shared<PenObject>();
  pen->style = s;
  pen->width = width < 0 ? 0 : width;
  pen->color = color & 0xFFFFFF;
  return static_cast<HPEN>(gdi::RegisterObject(pen));
}

HPEN CreatePenIndirect(const LOGPEN* plp) {
  if (!plp) return nullptr;
  return CreatePen(static_cast<int>(plp->lopnStyle), plp->lopnWidth.x, plp->lopnColor);
}

// Every argument is checked before the pen is made, so a refused call registers nothing.
HPEN ExtCreatePen(DWORD penStyle, DWORD width, const LOGBRUSH* plbrush, DWORD count, const DWORD* style) {
  if (!plbrush) return nullptr;
  DWORD kind = penStyle & PS_STYLE_MASK;
  bool geometric = (penStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
  if ((penStyle & PS_TYPE_MASK) > PS_GEOMETRIC || kind > PS_ALTERNATE) return nullptr;
  if ((penStyle & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (penStyle & PS_JOIN_MASK) > PS_JOIN_MITER) return nullptr;
  // A geometric pen may take a null brush: it gets a valid handle, but IsNull holds and PlanPen
  // marks it invisible.
  if (plbrush->lbStyle != BS_SOLID && !(geometric && plbrush->lbStyle == BS_NULL)) return nullptr;
  if (geometric) {
    if (kind == PS_ALTERNATE) return nullptr;
  } else if (width != 1) {
    return nullptr;
  }
  if (kind == PS_USERSTYLE) {
    if (count == 0 || count > 16 || !style) return nullptr;
    // At least one length must be nonzero, or walking the pattern along a line would never
    // advance.
    bool anyLength = false;
    for (DWORD i = 0; i < count; ++i) anyLength = anyLength || style[i] != 0;
    if (!anyLength || (count == 1 && style[0] == 0)) return nullptr;
  } else if (count != 0) {
    return nullptr;
  }
  // The width is stored as an int, so anything larger would turn negative in the cast.
  if (width > 0x7FFFFFFF) return nullptr;
  auto pen = std::make_shared<PenObject>();
  pen->style = penStyle;
  pen->width = static_cast<int>(width);
  pen->color = plbrush->lbColor & 0xFFFFFF;
  pen->extended = true;
  pen->brushStyle = plbrush->lbStyle;
  // The lengths are copied as given, and PlanPen scales them when drawing: a cosmetic pen with the
  // single length 5 gets the pattern 15 on, 15 off.
  if (kind == PS_USERSTYLE) pen->userStyle.assign(style, style + count);
  return static_cast<HPEN>(gdi::RegisterObject(pen));
}

}  // namespace win32

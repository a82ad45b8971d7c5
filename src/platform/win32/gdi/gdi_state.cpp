// DC modes and colours, and the window/viewport origins (MM_TEXT: device = logical -
// window origin + viewport origin).
#include "platform/win32/gdi/gdi_internal.h"

namespace win32 {

using gdi::DeviceContext;

namespace {

// The field callback must return a reference into the DC's own state, because the new value is
// stored through it. Nothing is checked here, so setters with a limited range must reject bad
// values before calling. The failure value is returned only when the DC is unknown, and nothing is
// stored then.
template <class T, class F>
T Swap(HDC hdc, T failure, F&& field, T value) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return failure;
  T& slot = field(dc->state);
  T old = slot;
  slot = value;
  return old;
}

template <class T, class F>
T Read(HDC hdc, T failure, F&& field) {
  DeviceContext* dc = gdi::FindDC(hdc);
  return dc ? field(dc->state) : failure;
}

// The member pointer picks the window or viewport origin, so one body serves the Set and Offset
// calls of both. With an origin of (10, 20), a relative (5, -5) stores (15, 15) and hands back
// (10, 20) through old.
BOOL SetPoint(HDC hdc, POINT gdi::DcState::*member, int x, int y, LPPOINT old, bool relative) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*member;
  // Must come before the assignment below, since p refers to the live state. A null old means the
  // caller doesn't want the previous origin.
  if (old) *old = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL GetPoint(HDC hdc, POINT gdi::DcState::*member, LPPOINT out) {
  DeviceContext* dc = gdi::FindDC(hdc);
  // Unlike the optional old of SetPoint, a null out is a failure, as there is nowhere to put the
  // result.
  if (!dc || !out) return FALSE;
  *out = dc->state.*member;
  return TRUE;
}

}  // namespace

int SetROP2(HDC hdc, int rop2) {
  // R2 codes start at 1, so 0 can't be mistaken for a previous mode. A rejected mode leaves the
  // state as it was.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return Swap(hdc, 0, [](gdi::DcState& s) -> int& { return s.rop2; }, rop2);
}
int GetROP2(HDC hdc) { return Read(hdc, 0, [](gdi::DcState& s) { return s.rop2; }); }

int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Swap(hdc, 0, [](gdi::DcState& s) -> int& { return s.bkMode; }, mode);
}
int GetBkMode(HDC hdc) { return Read(hdc, 0, [](gdi::DcState& s) { return s.bkMode; }); }

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  // Failure is CLR_INVALID because 0 is a real colour, black. Masking to 24 bits also keeps a
  // stored colour from ever equalling CLR_INVALID.
  return Swap(hdc, CLR_INVALID, [](gdi::DcState& s) -> COLORREF& { return s.bkColor; }, color & 0xFFFFFF);
}
COLORREF GetBkColor(HDC hdc) { return Read(hdc, CLR_INVALID, [](gdi::DcState& s) { return s.bkColor; }); }

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return Swap(hdc, CLR_INVALID, [](gdi::DcState& s) -> COLORREF& { return s.textColor; }, color & 0xFFFFFF);
}
COLORREF GetTextColor(HDC hdc) { return Read(hdc, CLR_INVALID, [](gdi::DcState& s) { return s.textColor; }); }

UINT SetTextAlign(HDC hdc, UINT align) {
  // Unknown bits are dropped, not refused. Alignment 0 (left, top) is valid, hence GDI_ERROR for
  // failure.
  return Swap(hdc, GDI_ERROR, [](gdi::DcState& s) -> UINT& { return s.textAlign; }, align & TA_MASK);
}
UINT GetTextAlign(HDC hdc) { return Read(hdc, GDI_ERROR, [](gdi::DcState& s) { return s.textAlign; }); }

int SetStretchBltMode(HDC hdc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Swap(hdc, 0, [](gdi::DcState& s) -> int& { return s.stretchMode; }, mode);
}
int GetStretchBltMode(HDC hdc) { return Read(hdc, 0, [](gdi::DcState& s) { return s.stretchMode; }); }

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &gdi::DcState::windowOrigin, x, y, old, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) { return GetPoint(hdc, &gdi::DcState::windowOrigin, pt); }
// The window origin is subtracted in the mapping, so a positive dx shifts later output left; the
// viewport counterpart shifts it right.
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return SetPoint(hdc, &gdi::DcState::windowOrigin, dx, dy, old, true);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &gdi::DcState::viewportOrigin, x, y, old, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) { return GetPoint(hdc, &gdi::DcState::viewportOrigin, pt); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return SetPoint(hdc, &gdi::DcState::viewportOrigin, dx, dy, old, true);
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
  DeviceContext* dc = gdi::FindDC(hdc);
  // A count of 0 succeeds even with null pts; the array is only required when there is something
  // to convert.
  if (!dc || count < 0 || (count > 0 && !pts)) return FALSE;
  // Read once for the whole array. With an offset of (90, 0), logical (15, 4) becomes device (105,
  // 4), and DPtoLP subtracts the same offset to get back.
  POINT o = dc->Offset();
  for (int i = 0; i < count; ++i) pts[i] = {pts[i].x + o.x, pts[i].y + o.y};
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc || count < 0 || (count > 0 && !pts)) return FALSE;
  POINT o = dc->Offset();
  for (int i = 0; i < count; ++i) pts[i] = {pts[i].x - o.x, pts[i].y - o.y};
  return TRUE;
}

BOOL GdiFlush() { return TRUE; }

}  // namespace win32

// GDI on Windows: every call forwards to the real one, the interface's types converted
// (backend.h). Objects made and deleted here are counted for GdiLiveObjectCount.
#include <atomic>

#include "platform/win32/windows/backend.h"

namespace win32 {

using windows::CountCreated;
using windows::FromReal;
using windows::ToReal;

namespace windows {
namespace {
// CountCreated adds one for each non-null handle, and a successful delete below takes one off.
// Relaxed order is enough because the number guards no other data.
std::atomic<int> g_liveObjects{0};

// Stock objects are not counted, and deleting one deletes nothing.
bool IsStockObject(HGDIOBJ h) {
  // An index with no object yields null, so without the null test a null h could pass for a stock
  // object.
  for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
    if (h != nullptr && ::GetStockObject(i) == h) return true;
  }
  return false;
}
}  // namespace

// Kept outside the unnamed namespace because backend.h declares it and its CountCreated template
// calls it from whichever file uses that template.
void AddLiveObjects(int delta) { g_liveObjects.fetch_add(delta, std::memory_order_relaxed); }
}  // namespace windows

// A snapshot: other threads may create or delete objects while it is being read.
int GdiLiveObjectCount() { return windows::g_liveObjects.load(std::memory_order_relaxed); }

BOOL DeleteObject(HGDIOBJ h) {
  // Asked before the delete, while h still names the object; afterwards the handle value is no
  // longer valid to compare.
  const bool stock = windows::IsStockObject(h);
  const BOOL deleted = ::DeleteObject(h);
  // GetStockObject adds nothing to the count, so a successful call on a stock object must take
  // nothing off. A failed delete leaves the count alone too.
  if (deleted && !stock) windows::AddLiveObjects(-1);
  return deleted;
}

// Balances the one that CreateCompatibleDC adds. DCs are not stock objects, so success alone
// decides.
BOOL DeleteDC(HDC hdc) {
  const BOOL deleted = ::DeleteDC(ToReal(hdc));
  if (deleted) windows::AddLiveObjects(-1);
  return deleted;
}

// The pattern for the creating calls: ToReal on the arguments, FromReal on the handle, then
// CountCreated, which passes a null result through uncounted. A new creating function needs the
// same wrapper, or its later delete would push the count too low.
HDC CreateCompatibleDC(HDC hdc) { return CountCreated(FromReal<HDC>(::CreateCompatibleDC(ToReal(hdc)))); }
int SaveDC(HDC hdc) { return FromReal<int>(::SaveDC(ToReal(hdc))); }
// nSavedDC is a level that SaveDC returned, or a negative number counted back from the latest
// save, with -1 for the last one.
BOOL RestoreDC(HDC hdc, int nSavedDC) { return FromReal<BOOL>(::RestoreDC(ToReal(hdc), ToReal(nSavedDC))); }
int GetDeviceCaps(HDC hdc, int index) { return FromReal<int>(::GetDeviceCaps(ToReal(hdc), ToReal(index))); }
// Returns the object that was selected before and creates nothing, so it is not counted. Callers
// put that object back before deleting their own. HGDIOBJ has no handle overload in backend.h and
// goes through the generic ToReal unchanged.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) { return FromReal<HGDIOBJ>(::SelectObject(ToReal(hdc), ToReal(h))); }
// Left uncounted on purpose, to agree with the stock test in DeleteObject.
HGDIOBJ GetStockObject(int index) { return FromReal<HGDIOBJ>(::GetStockObject(ToReal(index))); }
// Hands out a handle that the DC already holds, so there is no new object to count.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) { return FromReal<HGDIOBJ>(::GetCurrentObject(ToReal(hdc), ToReal(type))); }
DWORD GetObjectType(HGDIOBJ h) { return FromReal<DWORD>(::GetObjectType(ToReal(h))); }
// The real call fills the untyped buffer with its own structure, and the caller reads it as the
// interface's one. That works because backend.h asserts equal layouts for BITMAP, DIBSECTION,
// LOGPEN, LOGBRUSH, EXTLOGPEN and LOGFONTW; another structure read this way needs its own check
// there.
int GetObjectW(HGDIOBJ h, int size, LPVOID out) { return FromReal<int>(::GetObjectW(ToReal(h), ToReal(size), ToReal(out))); }
// Differs from GetObjectW for fonts, which arrive as LOGFONTA with a byte-character face name.
int GetObjectA(HGDIOBJ h, int size, LPVOID out) { return FromReal<int>(::GetObjectA(ToReal(h), ToReal(size), ToReal(out))); }
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) { return CountCreated(FromReal<HBITMAP>(::CreateCompatibleBitmap(ToReal(hdc), ToReal(cx), ToReal(cy)))); }
// One bitmap is counted; the pixel memory returned through ppvBits is not counted apart. When
// hSection is null that memory belongs to the bitmap and goes with it, so the pointer must not be
// used after DeleteObject.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD offset) { return CountCreated(FromReal<HBITMAP>(::CreateDIBSection(ToReal(hdc), ToReal(pbmi), ToReal(usage), ToReal(ppvBits), ToReal(hSection), ToReal(offset)))); }
// pbmi is not const because the real call writes to it: with null bits it fills in the header
// instead of copying pixels.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID bits, BITMAPINFO* pbmi, UINT usage) { return FromReal<int>(::GetDIBits(ToReal(hdc), ToReal(hbm), ToReal(start), ToReal(lines), ToReal(bits), ToReal(pbmi), ToReal(usage))); }
int SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, const void* bits, const BITMAPINFO* pbmi, UINT usage) { return FromReal<int>(::SetDIBits(ToReal(hdc), ToReal(hbm), ToReal(start), ToReal(lines), ToReal(bits), ToReal(pbmi), ToReal(usage))); }
int StretchDIBits(HDC hdc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* pbmi, UINT usage, DWORD rop) { return FromReal<int>(::StretchDIBits(ToReal(hdc), ToReal(xDest), ToReal(yDest), ToReal(destWidth), ToReal(destHeight), ToReal(xSrc), ToReal(ySrc), ToReal(srcWidth), ToReal(srcHeight), ToReal(bits), ToReal(pbmi), ToReal(usage), ToReal(rop))); }
// w and h are unsigned here, while StretchDIBits takes signed sizes, so a negative size cannot ask
// for mirroring.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines, const void* bits, const BITMAPINFO* pbmi, UINT usage) { return FromReal<int>(::SetDIBitsToDevice(ToReal(hdc), ToReal(xDest), ToReal(yDest), ToReal(w), ToReal(h), ToReal(xSrc), ToReal(ySrc), ToReal(startScan), ToReal(lines), ToReal(bits), ToReal(pbmi), ToReal(usage))); }
HPEN CreatePen(int style, int width, COLORREF color) { return CountCreated(FromReal<HPEN>(::CreatePen(ToReal(style), ToReal(width), ToReal(color)))); }
HPEN CreatePenIndirect(const LOGPEN* plp) { return CountCreated(FromReal<HPEN>(::CreatePenIndirect(ToReal(plp)))); }
// style points to count dash lengths. The DWORD pointer overload of ToReal is needed because the
// interface's DWORD is int-based and the real one long-based: same size, but distinct pointer
// types.
HPEN ExtCreatePen(DWORD penStyle, DWORD width, const LOGBRUSH* plbrush, DWORD count, const DWORD* style) { return CountCreated(FromReal<HPEN>(::ExtCreatePen(ToReal(penStyle), ToReal(width), ToReal(plbrush), ToReal(count), ToReal(style)))); }
HBRUSH CreateSolidBrush(COLORREF color) { return CountCreated(FromReal<HBRUSH>(::CreateSolidBrush(ToReal(color)))); }
HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) { return CountCreated(FromReal<HBRUSH>(::CreateBrushIndirect(ToReal(plbrush)))); }
// Returns the previous mode, which lets a caller restore it later. The background, text and
// stretch setters below do the same with their own values.
int SetROP2(HDC hdc, int rop2) { return FromReal<int>(::SetROP2(ToReal(hdc), ToReal(rop2))); }
int GetROP2(HDC hdc) { return FromReal<int>(::GetROP2(ToReal(hdc))); }
int SetBkMode(HDC hdc, int mode) { return FromReal<int>(::SetBkMode(ToReal(hdc), ToReal(mode))); }
int GetBkMode(HDC hdc) { return FromReal<int>(::GetBkMode(ToReal(hdc))); }
// A COLORREF has the same 0x00BBGGRR layout on both sides, so it passes as a plain number.
COLORREF SetBkColor(HDC hdc, COLORREF color) { return FromReal<COLORREF>(::SetBkColor(ToReal(hdc), ToReal(color))); }
COLORREF GetBkColor(HDC hdc) { return FromReal<COLORREF>(::GetBkColor(ToReal(hdc))); }
COLORREF SetTextColor(HDC hdc, COLORREF color) { return FromReal<COLORREF>(::SetTextColor(ToReal(hdc), ToReal(color))); }
COLORREF GetTextColor(HDC hdc) { return FromReal<COLORREF>(::GetTextColor(ToReal(hdc))); }
UINT SetTextAlign(HDC hdc, UINT align) { return FromReal<UINT>(::SetTextAlign(ToReal(hdc), ToReal(align))); }
UINT GetTextAlign(HDC hdc) { return FromReal<UINT>(::GetTextAlign(ToReal(hdc))); }
int SetStretchBltMode(HDC hdc, int mode) { return FromReal<int>(::SetStretchBltMode(ToReal(hdc), ToReal(mode))); }
int GetStretchBltMode(HDC hdc) { return FromReal<int>(::GetStretchBltMode(ToReal(hdc))); }
// old may be null when the caller does not want the previous origin: the pointer cast in ToReal
// keeps null as null. Otherwise the real call writes straight into the caller's POINT.
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return FromReal<BOOL>(::SetWindowOrgEx(ToReal(hdc), ToReal(x), ToReal(y), ToReal(old))); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) { return FromReal<BOOL>(::GetWindowOrgEx(ToReal(hdc), ToReal(pt))); }
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) { return FromReal<BOOL>(::OffsetWindowOrgEx(ToReal(hdc), ToReal(dx), ToReal(dy), ToReal(old))); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) { return FromReal<BOOL>(::SetViewportOrgEx(ToReal(hdc), ToReal(x), ToReal(y), ToReal(old))); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) { return FromReal<BOOL>(::GetViewportOrgEx(ToReal(hdc), ToReal(pt))); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) { return FromReal<BOOL>(::OffsetViewportOrgEx(ToReal(hdc), ToReal(dx), ToReal(dy), ToReal(old))); }
// Converts the points in place. Casting the whole array relies on the equal POINT size asserted in
// backend.h; with another size, each point after the first would be misread.
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) { return FromReal<BOOL>(::LPtoDP(ToReal(hdc), ToReal(pts), ToReal(count))); }
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) { return FromReal<BOOL>(::DPtoLP(ToReal(hdc), ToReal(pts), ToReal(count))); }
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) { return FromReal<int>(::IntersectClipRect(ToReal(hdc), ToReal(left), ToReal(top), ToReal(right), ToReal(bottom))); }
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) { return FromReal<int>(::ExcludeClipRect(ToReal(hdc), ToReal(left), ToReal(top), ToReal(right), ToReal(bottom))); }
// The DC works from a copy of the region, so the caller still owns hrgn and must delete it, which
// is also when the count falls. A null hrgn removes the clip region.
int SelectClipRgn(HDC hdc, HRGN hrgn) { return FromReal<int>(::SelectClipRgn(ToReal(hdc), ToReal(hrgn))); }
int GetClipBox(HDC hdc, LPRECT rect) { return FromReal<int>(::GetClipBox(ToReal(hdc), ToReal(rect))); }
// Regions are counted like other objects and leave the count through DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom) { return CountCreated(FromReal<HRGN>(::CreateRectRgn(ToReal(left), ToReal(top), ToReal(right), ToReal(bottom)))); }
HRGN CreateRectRgnIndirect(const RECT* rect) { return CountCreated(FromReal<HRGN>(::CreateRectRgnIndirect(ToReal(rect)))); }
// Changes an existing region rather than making one, hence no CountCreated.
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) { return FromReal<BOOL>(::SetRectRgn(ToReal(hrgn), ToReal(left), ToReal(top), ToReal(right), ToReal(bottom))); }
int GetRgnBox(HRGN hrgn, LPRECT rect) { return FromReal<int>(::GetRgnBox(ToReal(hrgn), ToReal(rect))); }
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) { return FromReal<BOOL>(::MoveToEx(ToReal(hdc), ToReal(x), ToReal(y), ToReal(old))); }
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) { return FromReal<BOOL>(::GetCurrentPositionEx(ToReal(hdc), ToReal(pt))); }
BOOL LineTo(HDC hdc, int x, int y) { return FromReal<BOOL>(::LineTo(ToReal(hdc), ToReal(x), ToReal(y))); }
// Reads the caller's array directly through the const POINT overload, without copying it.
BOOL Polyline(HDC hdc, const POINT* pts, int count) { return FromReal<BOOL>(::Polyline(ToReal(hdc), ToReal(pts), ToReal(count))); }
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) { return FromReal<BOOL>(::Rectangle(ToReal(hdc), ToReal(left), ToReal(top), ToReal(right), ToReal(bottom))); }
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) { return FromReal<BOOL>(::Ellipse(ToReal(hdc), ToReal(left), ToReal(top), ToReal(right), ToReal(bottom))); }
// Returns the colour actually set, which can differ from the one asked for when the surface cannot
// hold it exactly; SetPixelV gives just success or failure.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) { return FromReal<COLORREF>(::SetPixel(ToReal(hdc), ToReal(x), ToReal(y), ToReal(color))); }
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return FromReal<BOOL>(::SetPixelV(ToReal(hdc), ToReal(x), ToReal(y), ToReal(color))); }
COLORREF GetPixel(HDC hdc, int x, int y) { return FromReal<COLORREF>(::GetPixel(ToReal(hdc), ToReal(x), ToReal(y))); }
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) { return FromReal<BOOL>(::PatBlt(ToReal(hdc), ToReal(x), ToReal(y), ToReal(w), ToReal(h), ToReal(rop))); }
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) { return FromReal<BOOL>(::BitBlt(ToReal(hdc), ToReal(x), ToReal(y), ToReal(cx), ToReal(cy), ToReal(hdcSrc), ToReal(x1), ToReal(y1), ToReal(rop))); }
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) { return FromReal<BOOL>(::StretchBlt(ToReal(hdcDest), ToReal(xDest), ToReal(yDest), ToReal(wDest), ToReal(hDest), ToReal(hdcSrc), ToReal(xSrc), ToReal(ySrc), ToReal(wSrc), ToReal(hSrc), ToReal(rop))); }
// GDI may batch drawing calls. Flush before touching the pixels of a CreateDIBSection bitmap
// through its pointer, or drawing still pending may land after the direct access.
BOOL GdiFlush() { return FromReal<BOOL>(::GdiFlush()); }
HFONT CreateFontIndirectW(const LOGFONTW* lplf) { return CountCreated(FromReal<HFONT>(::CreateFontIndirectW(ToReal(lplf)))); }
HFONT CreateFontIndirectA(const LOGFONTA* lplf) { return CountCreated(FromReal<HFONT>(::CreateFontIndirectA(ToReal(lplf)))); }
// The numeric arguments pass unchanged; the face name is cast from char16_t to wchar_t units,
// which backend.h asserts are the same size.
HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) { return CountCreated(FromReal<HFONT>(::CreateFontW(ToReal(cHeight), ToReal(cWidth), ToReal(cEscapement), ToReal(cOrientation), ToReal(cWeight), ToReal(bItalic), ToReal(bUnderline), ToReal(bStrikeOut), ToReal(iCharSet), ToReal(iOutPrecision), ToReal(iClipPrecision), ToReal(iQuality), ToReal(iPitchAndFamily), ToReal(pszFaceName)))); }
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) { return FromReal<BOOL>(::GetTextMetricsW(ToReal(hdc), ToReal(tm))); }
// count is the room in name in characters, not bytes.
int GetTextFaceW(HDC hdc, int count, LPWSTR name) { return FromReal<int>(::GetTextFaceW(ToReal(hdc), ToReal(count), ToReal(name))); }
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR str, int count, LPSIZE size) { return FromReal<BOOL>(::GetTextExtentPoint32W(ToReal(hdc), ToReal(str), ToReal(count), ToReal(size))); }
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR str, int count) { return FromReal<BOOL>(::TextOutW(ToReal(hdc), ToReal(x), ToReal(y), ToReal(str), ToReal(count))); }
// rect and dx may be null, and the casts keep them so. dx needs no overload, since INT is int on
// both sides, while rect and str go through their typed ones.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR str, UINT count, const INT* dx) { return FromReal<BOOL>(::ExtTextOutW(ToReal(hdc), ToReal(x), ToReal(y), ToReal(options), ToReal(rect), ToReal(str), ToReal(count), ToReal(dx))); }

}  // namespace win32

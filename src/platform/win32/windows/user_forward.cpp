// USER on Windows: the display's DC, rectangle arithmetic and the rectangle fills forward to the real calls.
#include "platform/win32/windows/backend.h"

namespace win32 {

using windows::FromReal;
using windows::ToReal;

// A null window stands for the whole screen; each DC taken here is given back through ReleaseDC
// with the same window.
HDC GetDC(HWND hWnd) { return FromReal<HDC>(::GetDC(ToReal(hWnd))); }
int ReleaseDC(HWND hWnd, HDC hdc) { return FromReal<int>(::ReleaseDC(ToReal(hWnd), ToReal(hdc))); }
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom) { return FromReal<BOOL>(::SetRect(ToReal(rc), ToReal(left), ToReal(top), ToReal(right), ToReal(bottom))); }
BOOL SetRectEmpty(LPRECT rc) { return FromReal<BOOL>(::SetRectEmpty(ToReal(rc))); }
BOOL CopyRect(LPRECT dst, const RECT* src) { return FromReal<BOOL>(::CopyRect(ToReal(dst), ToReal(src))); }
// Empty means no area: right not beyond left, or bottom not beyond top, so (5,5,5,9) counts as
// empty.
BOOL IsRectEmpty(const RECT* rc) { return FromReal<BOOL>(::IsRectEmpty(ToReal(rc))); }
BOOL EqualRect(const RECT* a, const RECT* b) { return FromReal<BOOL>(::EqualRect(ToReal(a), ToReal(b))); }
// Without an overlap dst becomes empty and the result is zero; (0,0,10,10) and (5,5,20,20) give
// (5,5,10,10).
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) { return FromReal<BOOL>(::IntersectRect(ToReal(dst), ToReal(a), ToReal(b))); }
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) { return FromReal<BOOL>(::UnionRect(ToReal(dst), ToReal(a), ToReal(b))); }
BOOL OffsetRect(LPRECT rc, int dx, int dy) { return FromReal<BOOL>(::OffsetRect(ToReal(rc), ToReal(dx), ToReal(dy))); }
// Each side moves outward, so dx = 2 widens the rectangle by 4; negative amounts shrink it.
BOOL InflateRect(LPRECT rc, int dx, int dy) { return FromReal<BOOL>(::InflateRect(ToReal(rc), ToReal(dx), ToReal(dy))); }
// The left and top edges count as inside, the right and bottom edges do not.
BOOL PtInRect(const RECT* rc, POINT pt) { return FromReal<BOOL>(::PtInRect(ToReal(rc), ToReal(pt))); }
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush) { return FromReal<int>(::FillRect(ToReal(hdc), ToReal(rc), ToReal(brush))); }
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush) { return FromReal<int>(::FrameRect(ToReal(hdc), ToReal(rc), ToReal(brush))); }
BOOL InvertRect(HDC hdc, const RECT* rc) { return FromReal<BOOL>(::InvertRect(ToReal(hdc), ToReal(rc))); }

}  // namespace win32

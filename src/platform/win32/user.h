#pragma once
// The display's DC, the USER rectangle helpers and the brush fills that live in USER. Rectangles are
// half-open: right and bottom are outside. "Empty" means right <= left or bottom <= top.
#include "kelvraexport.h"
#include "platform/win32/gdi.h"
#include "platform/win32/windef.h"

namespace win32 {

struct HWND__ { int unused; };
using HWND = HWND__*;

// The display's DC (hWnd NULL; there are no windows here): bitmaps made compatible with it
// have the display's format. ReleaseDC gives it back (1), and is 0 for any other DC.
KELVRA_API HDC GetDC(HWND hWnd);
KELVRA_API int ReleaseDC(HWND hWnd, HDC hdc);

KELVRA_API BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom);
KELVRA_API BOOL SetRectEmpty(LPRECT rc);
KELVRA_API BOOL CopyRect(LPRECT dst, const RECT* src);
KELVRA_API BOOL IsRectEmpty(const RECT* rc);  // TRUE also for a NULL pointer
KELVRA_API BOOL EqualRect(const RECT* a, const RECT* b);
// dst = a ∩ b; when that is empty dst is set to (0,0,0,0) and the result is FALSE.
KELVRA_API BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// dst = the smallest rectangle holding both; empty inputs are ignored. FALSE (and dst
// empty) when both are empty.
KELVRA_API BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
KELVRA_API BOOL OffsetRect(LPRECT rc, int dx, int dy);
// Grows every side outwards by dx/dy (negative shrinks).
KELVRA_API BOOL InflateRect(LPRECT rc, int dx, int dy);
// TRUE when left <= x < right and top <= y < bottom.
KELVRA_API BOOL PtInRect(const RECT* rc, POINT pt);

// Fills columns left..right-1 and rows top..bottom-1 with the brush (no pen, no ROP2).
KELVRA_API int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
// The 1-pixel border of the same area, in the brush's colour.
KELVRA_API int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
// Inverts every pixel of the area.
KELVRA_API BOOL InvertRect(HDC hdc, const RECT* rc);

}  // namespace win32

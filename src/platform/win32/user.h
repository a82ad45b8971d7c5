#pragma once
// The display's DC, the USER rectangle helpers and the brush fills that live in USER. Rectangles are
// half-open: right and bottom are outside. "Empty" means right <= left or bottom <= top.
#include "platform/win32/gdi.h"
#include "platform/win32/windef.h"

namespace win32 {

struct HWND__ { int unused; };
using HWND = HWND__*;

// The display's DC (hWnd NULL; there are no windows here): bitmaps made compatible with it
// have the display's format. ReleaseDC gives it back (1), and is 0 for any other DC.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hdc);

BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rc);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rc);  // TRUE also for a NULL pointer
BOOL EqualRect(const RECT* a, const RECT* b);
// dst = a ∩ b; when that is empty dst is set to (0,0,0,0) and the result is FALSE.
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// dst = the smallest rectangle holding both; empty inputs are ignored. FALSE (and dst
// empty) when both are empty.
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL OffsetRect(LPRECT rc, int dx, int dy);
// Grows every side outwards by dx/dy (negative shrinks).
BOOL InflateRect(LPRECT rc, int dx, int dy);
// TRUE when left <= x < right and top <= y < bottom.
BOOL PtInRect(const RECT* rc, POINT pt);

// Fills columns left..right-1 and rows top..bottom-1 with the brush (no pen, no ROP2).
int FillRect(HDC hdc, const RECT* rc, HBRUSH brush);
// The 1-pixel border of the same area, in the brush's colour.
int FrameRect(HDC hdc, const RECT* rc, HBRUSH brush);
// Inverts every pixel of the area.
BOOL InvertRect(HDC hdc, const RECT* rc);

}  // namespace win32

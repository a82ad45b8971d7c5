#pragma once
// TPoint, TSize and TRect: the framework's geometry records. They are the Win32 POINT,
// SIZE and RECT with constructors and a few helpers, so they pass straight to GDI calls.
// Rectangles are half-open: Right and Bottom lie outside.
#include "kelvraexport.h"
#include "platform/win32/windef.h"

namespace vcl {

struct KELVRA_API TPoint : win32::POINT {
  constexpr TPoint() : win32::POINT{0, 0} {}
  constexpr TPoint(int X, int Y) : win32::POINT{X, Y} {}
  constexpr TPoint(const win32::POINT& p) : win32::POINT(p) {}
  friend constexpr bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
};

struct KELVRA_API TSize : win32::SIZE {
  constexpr TSize() : win32::SIZE{0, 0} {}
  constexpr TSize(int cx, int cy) : win32::SIZE{cx, cy} {}
  friend constexpr bool operator==(const TSize& a, const TSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct KELVRA_API TRect : win32::RECT {
  constexpr TRect() : win32::RECT{0, 0, 0, 0} {}
  constexpr TRect(int Left, int Top, int Right, int Bottom) : win32::RECT{Left, Top, Right, Bottom} {}
  constexpr TRect(const TPoint& TopLeft, const TPoint& BottomRight)
      : win32::RECT{TopLeft.x, TopLeft.y, BottomRight.x, BottomRight.y} {}
  constexpr TRect(const win32::RECT& r) : win32::RECT(r) {}

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr TPoint TopLeft() const { return {left, top}; }
  constexpr TPoint BottomRight() const { return {right, bottom}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  // Left and top inclusive, right and bottom exclusive, as PtInRect.
  constexpr bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend constexpr bool operator==(const TRect& a, const TRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

constexpr TPoint Point(int X, int Y) { return {X, Y}; }
constexpr TRect Rect(int Left, int Top, int Right, int Bottom) { return {Left, Top, Right, Bottom}; }
constexpr TRect Bounds(int Left, int Top, int Width, int Height) { return {Left, Top, Left + Width, Top + Height}; }

// The overlap of two rectangles; empty (all zero) when they do not meet.
constexpr TRect IntersectRects(const TRect& a, const TRect& b) {
  TRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
          a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
  return r.IsEmpty() ? TRect() : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr TRect UnionRects(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
          a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace vcl

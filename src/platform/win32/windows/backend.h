#pragma once
// Internal to the Windows backend: the interface's headers first, then the real
// <windows.h> (whose macros must never reach the library above), and the conversions
// between the interface's types and the real ones. The interface declares its types with
// the Windows ABI's layout; the checks below hold the two to it, so a pointer to one is a
// pointer to the other.
#include <cstddef>
#include <type_traits>

#include "platform/win32/codepage.h"
#include "platform/win32/gdi.h"
#include "platform/win32/kernel.h"
#include "platform/win32/user.h"
#include "platform/win32/windef.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32::windows {

// Structures passed by pointer: same size and the same offsets as the real ones.
#define KELVRA_SAME_LAYOUT(T, last)                                                  \
  static_assert(sizeof(win32::T) == sizeof(::T) && alignof(win32::T) == alignof(::T) && \
                offsetof(win32::T, last) == offsetof(::T, last))
KELVRA_SAME_LAYOUT(POINT, y);
KELVRA_SAME_LAYOUT(SIZE, cy);
KELVRA_SAME_LAYOUT(RECT, bottom);
KELVRA_SAME_LAYOUT(RGBQUAD, rgbReserved);
KELVRA_SAME_LAYOUT(BITMAP, bmBits);
KELVRA_SAME_LAYOUT(BITMAPINFOHEADER, biClrImportant);
KELVRA_SAME_LAYOUT(BITMAPINFO, bmiColors);
KELVRA_SAME_LAYOUT(DIBSECTION, dsOffset);
KELVRA_SAME_LAYOUT(LOGPEN, lopnColor);
KELVRA_SAME_LAYOUT(LOGBRUSH, lbHatch);
KELVRA_SAME_LAYOUT(EXTLOGPEN, elpStyleEntry);
KELVRA_SAME_LAYOUT(LOGFONTW, lfFaceName);
KELVRA_SAME_LAYOUT(LOGFONTA, lfFaceName);
KELVRA_SAME_LAYOUT(TEXTMETRICW, tmCharSet);
KELVRA_SAME_LAYOUT(SECURITY_ATTRIBUTES, bInheritHandle);
#undef KELVRA_SAME_LAYOUT
static_assert(sizeof(win32::WCHAR) == sizeof(::WCHAR));

// Scalars (and untyped pointers) pass as they are.
template <typename T>
T ToReal(T v) {
  return v;
}
#define KELVRA_HANDLE(T)                                                    \
  inline ::T ToReal(win32::T h) { return reinterpret_cast<::T>(h); }
KELVRA_HANDLE(HDC)
KELVRA_HANDLE(HBITMAP)
KELVRA_HANDLE(HPEN)
KELVRA_HANDLE(HBRUSH)
KELVRA_HANDLE(HFONT)
KELVRA_HANDLE(HRGN)
KELVRA_HANDLE(HMODULE)
KELVRA_HANDLE(HWND)
#undef KELVRA_HANDLE
#define KELVRA_STRUCT(T)                                                                          \
  inline ::T* ToReal(win32::T* p) { return reinterpret_cast<::T*>(p); }                            \
  inline const ::T* ToReal(const win32::T* p) { return reinterpret_cast<const ::T*>(p); }
KELVRA_STRUCT(POINT)
KELVRA_STRUCT(SIZE)
KELVRA_STRUCT(RECT)
KELVRA_STRUCT(BITMAPINFO)
KELVRA_STRUCT(LOGPEN)
KELVRA_STRUCT(LOGBRUSH)
KELVRA_STRUCT(LOGFONTW)
KELVRA_STRUCT(LOGFONTA)
KELVRA_STRUCT(TEXTMETRICW)
KELVRA_STRUCT(SECURITY_ATTRIBUTES)
#undef KELVRA_STRUCT
// The interface's 32-bit integers are int-based, the real ones long-based: same size.
static_assert(sizeof(win32::DWORD) == sizeof(::DWORD) && sizeof(win32::LONG) == sizeof(::LONG));
inline ::DWORD* ToReal(win32::DWORD* p) { return reinterpret_cast<::DWORD*>(p); }
inline const ::DWORD* ToReal(const win32::DWORD* p) { return reinterpret_cast<const ::DWORD*>(p); }
inline ::LONG* ToReal(win32::LONG* p) { return reinterpret_cast<::LONG*>(p); }
inline ::POINT ToReal(win32::POINT p) { return ::POINT{p.x, p.y}; }
inline ::WCHAR* ToReal(win32::WCHAR* s) { return reinterpret_cast<::WCHAR*>(s); }
inline const ::WCHAR* ToReal(const win32::WCHAR* s) { return reinterpret_cast<const ::WCHAR*>(s); }

// A real result as the interface's type.
template <typename R, typename V>
R FromReal(V v) {
  if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<R>(v);
  } else {
    return static_cast<R>(v);
  }
}

// The live GDI object count (GdiLiveObjectCount): the backend counts what it creates and
// deletes, as the real system keeps no count a program can read reliably.
void AddLiveObjects(int delta);
template <typename H>
H CountCreated(H h) {
  if (h != nullptr) AddLiveObjects(1);
  return h;
}

}  // namespace win32::windows

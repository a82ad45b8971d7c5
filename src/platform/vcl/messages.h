#pragma once
// Window messages as the framework dispatches them: TMessage, the message numbers the
// library handles, the framework's own CM_ notifications, and the mouse position packed
// in LParam as the system packs it (x in the low 16 bits, y in the high 16 bits, each a
// signed 16-bit value, so positions left of or above a capturing control are negative).
#include "kelvraexport.h"
#include "platform/win32/windef.h"

namespace vcl {

struct KELVRA_API TMessage {
  win32::UINT Msg = 0;
  win32::WPARAM WParam = 0;
  win32::LPARAM LParam = 0;
  win32::LRESULT Result = 0;

  // The halves of the parameters as unsigned 16-bit words, as the framework's message
  // record offers them: a mouse position left of a capturing control reads 65535 here
  // and -1 through TWMMouse.
  win32::WORD WParamLo() const { return win32::LOWORD(static_cast<win32::DWORD>(WParam)); }
  win32::WORD WParamHi() const { return win32::HIWORD(static_cast<win32::DWORD>(WParam)); }
  win32::WORD LParamLo() const { return win32::LOWORD(static_cast<win32::DWORD>(LParam)); }
  win32::WORD LParamHi() const { return win32::HIWORD(static_cast<win32::DWORD>(LParam)); }
};

// WM_PAINT's WParam carries the device context to paint on, already moved to the
// control's origin and clipped to its bounds.
inline constexpr win32::UINT WM_PAINT = 0x000F;
inline constexpr win32::UINT WM_KEYDOWN = 0x0100;
inline constexpr win32::UINT WM_KEYUP = 0x0101;
inline constexpr win32::UINT WM_CHAR = 0x0102;
inline constexpr win32::UINT WM_MOUSEMOVE = 0x0200;
inline constexpr win32::UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr win32::UINT WM_LBUTTONUP = 0x0202;
inline constexpr win32::UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr win32::UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr win32::UINT WM_RBUTTONUP = 0x0205;
inline constexpr win32::UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr win32::UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr win32::UINT WM_MBUTTONUP = 0x0208;
inline constexpr win32::UINT WM_MBUTTONDBLCLK = 0x0209;

// The framework's component messages.
inline constexpr win32::UINT CM_BASE = 0xB000;
inline constexpr win32::UINT CM_MOUSEENTER = CM_BASE + 19;
inline constexpr win32::UINT CM_MOUSELEAVE = CM_BASE + 20;

// The key that cancels a drag.
inline constexpr win32::WORD VK_ESCAPE = 0x1B;

// Key and button flags in the WParam of mouse messages.
inline constexpr win32::WPARAM MK_LBUTTON = 0x0001;
inline constexpr win32::WPARAM MK_RBUTTON = 0x0002;
inline constexpr win32::WPARAM MK_SHIFT = 0x0004;
inline constexpr win32::WPARAM MK_CONTROL = 0x0008;
inline constexpr win32::WPARAM MK_MBUTTON = 0x0010;

constexpr win32::LPARAM MousePosToLParam(int x, int y) {
  return static_cast<win32::LPARAM>(
      win32::MAKELONG(static_cast<win32::WORD>(x & 0xFFFF), static_cast<win32::WORD>(y & 0xFFFF)));
}
constexpr int LParamX(win32::LPARAM lp) {
  return static_cast<std::int16_t>(win32::LOWORD(static_cast<win32::DWORD>(lp)));
}
constexpr int LParamY(win32::LPARAM lp) {
  return static_cast<std::int16_t>(win32::HIWORD(static_cast<win32::DWORD>(lp)));
}

// A mouse message read the way the framework's mouse record reads it: the position as
// signed 16-bit values. LOWORD/HIWORD of the LParam (or TMessage::LParamLo/LParamHi) read
// the same words unsigned.
struct KELVRA_API TWMMouse {
  win32::WPARAM Keys;
  int XPos;
  int YPos;
  static constexpr TWMMouse From(const TMessage& m) { return {m.WParam, LParamX(m.LParam), LParamY(m.LParam)}; }
};

}  // namespace vcl

// The display's DC. Nothing here shows on a screen, so the display is only its format:
// GetDC(NULL) gives a fresh memory DC (whose compatible bitmaps have the display's
// 32-bit format), and ReleaseDC deletes what GetDC gave and nothing else.
#include <mutex>
#include <unordered_set>

#include "platform/win32/user.h"

namespace win32 {

namespace {

struct GivenDCs {
  std::mutex mutex;
  std::unordered_set<HDC> dcs;
};

GivenDCs& Given() {
  static GivenDCs given;
  return given;
}

}  // namespace

HDC GetDC(HWND hWnd) {
  if (hWnd != nullptr) return nullptr;  // there are no windows
  const HDC dc = CreateCompatibleDC(nullptr);
  if (dc != nullptr) {
    GivenDCs& given = Given();
    std::lock_guard lock(given.mutex);
    given.dcs.insert(dc);
  }
  return dc;
}

int ReleaseDC(HWND hWnd, HDC hdc) {
  if (hWnd != nullptr) return 0;
  {
    GivenDCs& given = Given();
    std::lock_guard lock(given.mutex);
    if (given.dcs.erase(hdc) == 0) return 0;
  }
  DeleteDC(hdc);
  return 1;
}

}  // namespace win32

// Memory device contexts: creation, selection of objects, SaveDC/RestoreDC, capabilities.
#include <algorithm>
#include <utility>

#include "platform/win32/gdi/gdi_stock.h"

namespace win32::gdi {

// Keeps what a memory DC draws with in one DcState, which the functions below find through the
// handle, change, and copy onto a stack to save. Drawing is limited by deviceClip_, so each change
// of bitmap or clip has to be followed by RefreshClip. A bitmap other than the stock one carries a
// flag that admits it to one DC at a time: SelectObject claims it, and selecting another bitmap or
// destroying the DC releases it.
DeviceContext::~DeviceContext() {
  if (state.bitmap && !state.bitmap->IsStock()) state.bitmap->selectedInDc.store(false);
}

// Needs a selected bitmap. state.clip itself stays uncut, so selecting a larger bitmap brings back
// parts that a smaller one hid: a clip of (50, 0, 200, 40) gives (50, 0, 100, 40) on a 100 x 100
// bitmap.
void DeviceContext::RefreshClip() {
  deviceClip_.clear();
  const raster::Surface& s = state.bitmap->surface;
  // Nothing is drawn on the shared stock bitmap, so DCs on different threads never race on it.
  if (state.bitmap->IsStock()) return;
  RECT bounds{0, 0, s.width, s.height};
  if (!state.hasClip) {
    deviceClip_.push_back(bounds);
    return;
  }
  for (const RECT& r : state.clip) {
    RECT c{std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
           std::min(r.bottom, bounds.bottom)};
    if (c.left < c.right && c.top < c.bottom) deviceClip_.push_back(c);
  }
}

}  // namespace win32::gdi

namespace win32 {

using gdi::DeviceContext;
using gdi::ObjectKind;

int SelectClipRgn(HDC hdc, HRGN hrgn);

// hdc is only checked; the new DC takes no settings from it, and NULL is accepted.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !gdi::FindDC(hdc)) return nullptr;
  auto dc = std::make_shared<DeviceContext>();
  const gdi::StockEntry& bitmap = gdi::StockBitmap();
  const gdi::StockEntry& pen = gdi::Stock(BLACK_PEN);
  const gdi::StockEntry& brush = gdi::Stock(WHITE_BRUSH);
  const gdi::StockEntry& font = gdi::Stock(SYSTEM_FONT);
  // Object and handle are stored in pairs: the shared pointer keeps the object alive, the handle
  // is what SelectObject later returns as the old one.
  dc->state.bitmap = std::static_pointer_cast<gdi::BitmapObject>(bitmap.object);
  dc->state.bitmapHandle = static_cast<HBITMAP>(bitmap.handle);
  dc->state.pen = std::static_pointer_cast<gdi::PenObject>(pen.object);
  dc->state.penHandle = static_cast<HPEN>(pen.handle);
  dc->state.brush = std::static_pointer_cast<gdi::BrushObject>(brush.object);
  dc->state.brushHandle = static_cast<HBRUSH>(brush.handle);
  dc->state.font = std::static_pointer_cast<gdi::FontObject>(font.object);
  dc->state.fontHandle = static_cast<HFONT>(font.handle);
  dc->RefreshClip();
  return static_cast<HDC>(gdi::RegisterObject(dc));
}

BOOL DeleteDC(HDC hdc) {
  if (!gdi::FindDC(hdc)) return FALSE;
  return gdi::UnregisterObject(hdc) ? TRUE : FALSE;
}

// Returns the handle replaced, or NULL with the DC unchanged on failure; regions answer
// differently, see below.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return nullptr;
  std::shared_ptr<gdi::GdiObject> object = gdi::FindObject(h);
  if (!object) return nullptr;
  gdi::DcState& s = dc->state;
  switch (object->Kind()) {
    case ObjectKind::Pen: {
      HGDIOBJ old = s.penHandle;
      s.pen = std::static_pointer_cast<gdi::PenObject>(std::move(object));
      s.penHandle = static_cast<HPEN>(h);
      return old;
    }
    case ObjectKind::Brush: {
      HGDIOBJ old = s.brushHandle;
      s.brush = std::static_pointer_cast<gdi::BrushObject>(std::move(object));
      s.brushHandle = static_cast<HBRUSH>(h);
      return old;
    }
    case ObjectKind::Font: {
      HGDIOBJ old = s.fontHandle;
      s.font = std::static_pointer_cast<gdi::FontObject>(std::move(object));
      s.fontHandle = static_cast<HFONT>(h);
      return old;
    }
    case ObjectKind::Bitmap: {
      auto bitmap = std::static_pointer_cast<gdi::BitmapObject>(std::move(object));
      HGDIOBJ old = s.bitmapHandle;
      // Must come before the flag is tested: this DC has already set it, so selecting the same
      // bitmap again would be refused.
      if (bitmap == s.bitmap) return old;
      // exchange tests and claims in one atomic step, so two threads cannot both win the bitmap.
      // The old one is released only afterwards, so a refusal leaves the DC as it was.
      if (!bitmap->IsStock() && bitmap->selectedInDc.exchange(true)) return nullptr;  // in another DC
      if (!s.bitmap->IsStock()) s.bitmap->selectedInDc.store(false);
      s.bitmap = std::move(bitmap);
      s.bitmapHandle = static_cast<HBITMAP>(h);
      dc->RefreshClip();
      return old;
    }
    // The DC copies the region and keeps no handle, so there is no old one to return; the result
    // is the region type cast to a handle, or -1 on error.
    case ObjectKind::Region: {
      int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(type == ERROR ? -1 : type));
    }
    case ObjectKind::Dc: return nullptr;
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return dc->state.penHandle;
    case OBJ_BRUSH: return dc->state.brushHandle;
    case OBJ_FONT: return dc->state.fontHandle;
    case OBJ_BITMAP: return dc->state.bitmapHandle;
    default: return nullptr;
  }
}

// The selected bitmap is the DC's surface, not drawing state: SaveDC/RestoreDC leave it.
int SaveDC(HDC hdc) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  // A saved level must not keep a bitmap alive that the DC has since let go.
  dc->saved.back().bitmap = nullptr;
  return static_cast<int>(dc->saved.size());
}

// A positive number names a level, a negative one counts back from the newest. With three saved,
// -1 gives 3 and -3 gives 1, while -4 gives 0 and is refused.
BOOL RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  int target = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;  // the depth whose state comes back
  if (nSavedDC == 0 || target < 1 || target > depth) return FALSE;
  gdi::DcState restored = std::move(dc->saved[static_cast<std::size_t>(target - 1)]);
  // Drops the restored level and all newer ones; its state was moved out first.
  dc->saved.resize(static_cast<std::size_t>(target - 1));
  // The saved bitmap pointer is null, so the current bitmap is carried over before the state is
  // replaced; RefreshClip dereferences it.
  restored.bitmap = std::move(dc->state.bitmap);
  restored.bitmapHandle = dc->state.bitmapHandle;
  dc->state = std::move(restored);
  dc->RefreshClip();
  return TRUE;
}

// Only the resolution follows the selected bitmap; colour depth and DPI are fixed, whatever the
// bitmap's format.
int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = gdi::FindDC(hdc);
  if (!dc) return 0;
  switch (index) {
    case HORZRES: return dc->state.bitmap->surface.width;
    case VERTRES: return dc->state.bitmap->surface.height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

}  // namespace win32

#pragma once
// Internal to the software GDI and its text code (gdi_*.cpp, raster_*.cpp, font_*.cpp).
// Library code uses gdi.h only.
//
// Every GDI object derives from GdiObject and lives in one process-wide handle table as a
// shared_ptr: a DC holds shared_ptrs to what is selected into it, so deleting a selected
// pen, brush or font only invalidates its handle and the object goes when the DC lets go.
// The table is safe to use from several threads; a DeviceContext is not (one thread uses
// a DC at a time, as in Win32).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/raster/raster_surface.h"

namespace win32::gdi {

enum class ObjectKind : std::uint8_t { Dc, Bitmap, Pen, Brush, Font, Region };

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind);
  virtual ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  ObjectKind Kind() const { return kind_; }
  bool IsStock() const { return stock_; }
  // Called once, before the object is published: stock objects are not counted as live
  // and DeleteObject leaves them alone.
  void MarkStock();

  // What GetObjectW / GetObjectA copy out: the number of bytes written, or the size
  // needed when out is NULL; 0 when size is too small for anything.
  virtual int DescribeW(int size, void* out) const = 0;
  virtual int DescribeA(int size, void* out) const { return DescribeW(size, out); }

 private:
  ObjectKind kind_;
  bool stock_ = false;
};

// ---- The handle table ---------------------------------------------------------------------
// Handles are never reused while the process runs, so a stale handle is refused.
HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
// Removes the handle; false when it is unknown. Holders of the object keep it alive.
bool UnregisterObject(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> FindObjectAs(HGDIOBJ handle, ObjectKind kind) {
  std::shared_ptr<GdiObject> object = FindObject(handle);
  if (!object || object->Kind() != kind) return nullptr;
  return std::static_pointer_cast<T>(std::move(object));
}

// ---- Objects ---------------------------------------------------------------------------------
class PenObject : public GdiObject {
 public:
  PenObject() : GdiObject(ObjectKind::Pen) {}
  int DescribeW(int size, void* out) const override;

  DWORD style = PS_SOLID;  // style, end cap, join and type bits
  int width = 1;           // as given; 0 draws like 1
  COLORREF color = 0;
  bool extended = false;  // made by ExtCreatePen: gaps are never painted
  UINT brushStyle = BS_SOLID;
  std::vector<DWORD> userStyle;  // PS_USERSTYLE dash lengths

  DWORD Style() const { return style & PS_STYLE_MASK; }
  DWORD EndCap() const { return style & PS_ENDCAP_MASK; }
  DWORD Join() const { return style & PS_JOIN_MASK; }
  bool IsGeometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
  int DrawWidth() const { return width < 1 ? 1 : width; }
  bool IsNull() const { return Style() == PS_NULL || brushStyle == BS_NULL; }
};

class BrushObject : public GdiObject {
 public:
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  int DescribeW(int size, void* out) const override;

  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;

  bool IsNull() const { return style == BS_NULL; }
};

// Disjoint device rectangles, sorted by top then left.
class RegionObject : public GdiObject {
 public:
  RegionObject() : GdiObject(ObjectKind::Region) {}
  int DescribeW(int size, void* out) const override;

  std::vector<RECT> rects;
};

// A font is its LOGFONTW. The text code realises it (face lookup, sizes) once, on first
// use, and keeps the result in `realized` (its own type behind the void) for the
// object's lifetime; stock fonts are plain FontObjects too.
class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONTW& lf) : GdiObject(ObjectKind::Font), logFont(lf) {}
  int DescribeW(int size, void* out) const override;
  int DescribeA(int size, void* out) const override;

  const LOGFONTW logFont;
  mutable std::once_flag realizeOnce;
  mutable std::shared_ptr<const void> realized;
};

class BitmapObject : public GdiObject {
 public:
  BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
  int DescribeW(int size, void* out) const override;

  // The pixels' place and layout. Before reading or writing pixels through it, call
  // WritePendingPixels (DeviceContext::Surface does); sizes, format and palette hold as
  // they are.
  raster::Surface surface;
  std::vector<RGBQUAD> palette;  // surface.palette points here
  BITMAPINFOHEADER header{};     // as created (biHeight keeps its sign)
  DWORD bitfields[3] = {0, 0, 0};
  bool dibSection = false;                 // GetObject returns a DIBSECTION
  std::atomic<bool> selectedInDc{false};  // a bitmap is selected into one DC at a time

  // Frees pixels from AllocatePixelMemory; `bytes` is the size they were allocated with.
  struct FreeDeleter {
    FreeDeleter() noexcept : bytes(0) {}
    explicit FreeDeleter(std::size_t allocated) noexcept : bytes(allocated) {}
    void operator()(std::uint8_t* p) const;
    std::size_t bytes;
  };
  std::unique_ptr<std::uint8_t, FreeDeleter> pixels;

  // A compatible bitmap (32 bits, rows without padding, no pointer to its bits handed
  // out) starts with its pixels unwritten and pending: all of them hold one value, 0 at
  // first. A fill of the whole bitmap while they are pending only changes that value; the
  // first call that reads or draws them writes it out. A bitmap painted over at once is
  // then written once, not cleared, filled and painted. Like drawing, one thread at a time.
  void MakePending() {
    pending_ = true;
    pendingPixel_ = 0;
  }
  // Whether a fill of `device` (through `clip`) with `pixel` was taken as the pending
  // value: it covers the whole of a pending bitmap.
  bool FillPending(const RECT& device, const std::vector<RECT>& clip, std::uint32_t pixel);
  void WritePendingPixels() {
    if (pending_) WritePending();
  }

 private:
  void WritePending();

  bool pending_ = false;
  std::uint32_t pendingPixel_ = 0;
};

// ---- Device contexts ----------------------------------------------------------------------------
// The state SaveDC pushes and RestoreDC pops.
struct DcState {
  std::shared_ptr<BitmapObject> bitmap;
  HBITMAP bitmapHandle = nullptr;
  std::shared_ptr<PenObject> pen;
  HPEN penHandle = nullptr;
  std::shared_ptr<BrushObject> brush;
  HBRUSH brushHandle = nullptr;
  std::shared_ptr<FontObject> font;
  HFONT fontHandle = nullptr;

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT currentPosition{0, 0};  // logical
  POINT windowOrigin{0, 0};
  POINT viewportOrigin{0, 0};

  bool hasClip = false;
  std::vector<RECT> clip;  // device rectangles, disjoint; used when hasClip
};

class DeviceContext : public GdiObject {
 public:
  DeviceContext() : GdiObject(ObjectKind::Dc) {}
  ~DeviceContext() override;
  int DescribeW(int, void*) const override { return 0; }

  DcState state;
  std::vector<DcState> saved;

  // The selected bitmap's pixels, ready to read and draw.
  const raster::Surface& Surface() const {
    state.bitmap->WritePendingPixels();
    return state.bitmap->surface;
  }
  // Device offset: device = logical + Offset().
  POINT Offset() const {
    return {state.viewportOrigin.x - state.windowOrigin.x, state.viewportOrigin.y - state.windowOrigin.y};
  }
  // Saturates far outside any bitmap instead of overflowing.
  POINT ToDevice(int x, int y) const {
    auto clamp = [](std::int64_t v) {
      return static_cast<LONG>(v < -(1 << 30) ? -(1 << 30) : v > (1 << 30) ? (1 << 30) : v);
    };
    return {clamp(std::int64_t{x} + state.viewportOrigin.x - state.windowOrigin.x),
            clamp(std::int64_t{y} + state.viewportOrigin.y - state.windowOrigin.y)};
  }
  // What may be drawn: the clip (when set) cut to the bitmap, as disjoint device
  // rectangles. Kept current by RefreshClip, which every change of clip or bitmap calls.
  const std::vector<RECT>& DeviceClip() const { return deviceClip_; }
  void RefreshClip();

 private:
  std::vector<RECT> deviceClip_;
};

// The DC behind a handle, or NULL. Valid until DeleteDC.
DeviceContext* FindDC(HDC handle);

// ---- Entries for the text code ---------------------------------------------------------------------
// Blends a w x h coverage map (0 = leave, 255 = the colour) whose top-left pixel goes to
// logical (x, y), through the DC's origins and clip, cut further to *extraClip (device
// units) when given. Works on every pixel format (indexed ones take the nearest entry).
void BlendCoverage(DeviceContext& dc, int x, int y, int w, int h, const std::uint8_t* coverage, int coveragePitch,
                   COLORREF colour, const RECT* extraClip = nullptr);
// Fills a device rectangle (half-open) with a colour through the DC's clip, ignoring the
// ROP2 mode: the opaque background of text.
void FillSolidRect(DeviceContext& dc, const RECT& device, COLORREF colour);

}  // namespace win32::gdi

// Stock pens, brushes, fonts and the default DC bitmap.
#include "platform/win32/gdi/gdi_stock.h"

#include <array>
#include <string_view>

#include "platform/win32/gdi/gdi_pixel_memory.h"

namespace win32::gdi {
namespace {

// One more than DEFAULT_GUI_FONT (17), the highest index MakeStock fills. Adding a stock object
// with a higher index means raising this too, or the write runs past the array.
constexpr int kStockCount = 18;

// The object is marked as stock before it is registered, so its handle never refers to an unmarked
// object. Registration must also precede the move, which leaves the local pointer null. The entry
// then shares ownership of the object.
StockEntry Publish(std::shared_ptr<GdiObject> object) {
  object->MarkStock();
  StockEntry e;
  e.handle = RegisterObject(object);
  e.object = std::move(object);
  return e;
}

StockEntry Brush(UINT style, COLORREF color) {
  auto b = std::make_shared<BrushObject>();
  b->style = style;
  b->color = color;
  return Publish(b);
}

StockEntry Pen(DWORD style, COLORREF color) {
  auto p = std::make_shared<PenObject>();
  p->style = style;
  p->color = color;
  return Publish(p);
}

StockEntry Font(std::u16string_view face, LONG height, LONG weight, BYTE pitch) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = pitch;
  // Copies at most LF_FACESIZE - 1 characters; the zeroed LOGFONTW supplies the terminator, so a
  // longer name is cut but still ends properly.
  for (std::size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i) lf.lfFaceName[i] = face[i];
  return Publish(std::make_shared<FontObject>(lf));
}

std::array<StockEntry, kStockCount> MakeStock() {
  // Indices not assigned below, such as DEFAULT_PALETTE, keep a default entry with a null handle.
  std::array<StockEntry, kStockCount> s;
  s[WHITE_BRUSH] = Brush(BS_SOLID, RGB(255, 255, 255));
  s[LTGRAY_BRUSH] = Brush(BS_SOLID, RGB(192, 192, 192));
  s[GRAY_BRUSH] = Brush(BS_SOLID, RGB(128, 128, 128));
  s[DKGRAY_BRUSH] = Brush(BS_SOLID, RGB(64, 64, 64));
  s[BLACK_BRUSH] = Brush(BS_SOLID, RGB(0, 0, 0));
  s[NULL_BRUSH] = Brush(BS_NULL, 0);
  s[WHITE_PEN] = Pen(PS_SOLID, RGB(255, 255, 255));
  s[BLACK_PEN] = Pen(PS_SOLID, RGB(0, 0, 0));
  s[NULL_PEN] = Pen(PS_NULL, RGB(0, 0, 0));
  s[OEM_FIXED_FONT] = Font(u"Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  s[ANSI_FIXED_FONT] = Font(u"Courier", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  s[ANSI_VAR_FONT] = Font(u"MS Sans Serif", 12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  s[SYSTEM_FONT] = Font(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
  s[DEVICE_DEFAULT_FONT] = Font(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
  s[SYSTEM_FIXED_FONT] = Font(u"Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
  // A negative height asks for the character height, while the positive ones above give the cell
  // height, which includes internal leading.
  s[DEFAULT_GUI_FONT] = Font(u"Tahoma", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
  return s;
}

StockEntry MakeStockBitmap() {
  auto bm = std::make_shared<BitmapObject>();
  bm->palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  // The deleter gets the same byte count as the allocation, because FreePixelMemory has to be told
  // the block's size. Four bytes hold the single row: 1 bit rounded up to a 32-bit boundary. The
  // memory is zero-filled, so the pixel is index 0, black.
  bm->pixels = std::unique_ptr<std::uint8_t, BitmapObject::FreeDeleter>(AllocatePixelMemory(4), BitmapObject::FreeDeleter(4));
  bm->surface.top = bm->pixels.get();
  bm->surface.stride = 4;
  bm->surface.width = 1;
  bm->surface.height = 1;
  bm->surface.format = raster::PixelFormat::Index1;
  // Points into the object's own palette, so that must be filled first and not reallocated
  // afterwards.
  bm->surface.palette = bm->palette.data();
  bm->surface.paletteSize = 2;
  bm->header.biSize = sizeof(BITMAPINFOHEADER);
  bm->header.biWidth = 1;
  // A negative height means rows run from the top down, matching a surface whose top is the start
  // of the block.
  bm->header.biHeight = -1;
  bm->header.biPlanes = 1;
  bm->header.biBitCount = 1;
  return Publish(bm);
}

}  // namespace

const StockEntry& Stock(int index) {
  // The whole table is built on the first call, even one with a bad index, and initialised once
  // even if threads race. Returned references stay valid because neither static changes
  // afterwards.
  static const std::array<StockEntry, kStockCount> stock = MakeStock();
  static const StockEntry none;
  if (index < 0 || index >= kStockCount) return none;
  return stock[static_cast<std::size_t>(index)];
}

// Kept out of the indexed table, so GetStockObject can't return it.
const StockEntry& StockBitmap() {
  static const StockEntry bitmap = MakeStockBitmap();
  return bitmap;
}

}  // namespace win32::gdi

namespace win32 {

HGDIOBJ GetStockObject(int index) { return gdi::Stock(index).handle; }

}  // namespace win32

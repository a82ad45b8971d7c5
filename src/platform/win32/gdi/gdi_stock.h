#pragma once
// Internal to the software GDI: the stock objects, made on first use and never freed.
#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {

struct StockEntry {
  HGDIOBJ handle = nullptr;
  std::shared_ptr<GdiObject> object;
};

// The stock object of a GetStockObject index; an empty entry for unknown indices.
const StockEntry& Stock(int index);
// The 1x1 monochrome bitmap every new DC starts with. Nothing is drawn on it.
const StockEntry& StockBitmap();

}  // namespace win32::gdi

// An image scaled into a box, keeping its proportions, centred.
#include <cstdint>

#include "docobject/docpaint.h"
#include "imagefile/kvmemory.h"
#include "platform/vcl/dialogs.h"

namespace kelvra {

using namespace win32;

void PaintImage(HDC dc, TKelvraBitmap* image, int x, int y, int width, int height) {
  if (image == nullptr || image->Width <= 0 || image->Height <= 0) return;
  // An empty box has no scale to draw at (and would make a mirrored copy).
  if (width <= 0 || height <= 0) return;
  const std::int64_t w = image->Width, h = image->Height;
  // s = min(width / w, height / h), kept as a fraction so that the side that fills the
  // box fills it exactly.
  std::int64_t drawnWidth = width, drawnHeight = height;
  if (width * h <= height * w) {
    drawnHeight = h * width / w;
    image->DisplayScale = static_cast<double>(width) / static_cast<double>(w);
  } else {
    drawnWidth = w * height / h;
    image->DisplayScale = static_cast<double>(height) / static_cast<double>(h);
  }
  // A sliver of an image still shows as one pixel rather than as a failed copy.
  drawnWidth = drawnWidth < 1 ? 1 : drawnWidth;
  drawnHeight = drawnHeight < 1 ? 1 : drawnHeight;
  const int left = x + static_cast<int>((width - drawnWidth) / 2);
  const int top = y + static_cast<int>((height - drawnHeight) / 2);

  bool copied = false;
  if (const HDC source = image->GetDC()) {
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    copied = StretchBlt(dc, left, top, static_cast<int>(drawnWidth), static_cast<int>(drawnHeight), source, 0, 0,
                        image->Width, image->Height, SRCCOPY) != FALSE;
    if (oldMode != 0) SetStretchBltMode(dc, oldMode);
    image->ReleaseDC(source);
  }
  if (!copied) vcl::ShowMessage("Image Copy fail //s");
}

}  // namespace kelvra

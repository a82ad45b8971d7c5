#pragma once
// TBitmap: an image in memory (a top-down device-independent bitmap) with a canvas that
// draws on it. PixelFormat chooses the depth; pfDevice is the display format, 32-bit
// blue-green-red-unused. Changing the size or depth makes a new image: it is filled with
// the canvas's brush and the old pixels are copied over the part both share, converted
// to the new depth. ScanLine gives row pointers; rows are padded to 4 bytes.
#include <memory>

#include "kelvraexport.h"
#include "platform/vcl/canvas.h"
#include "platform/win32/gdi.h"

namespace vcl {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

class KELVRA_API TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int Value) { SetSize(Value, height_); }
  void SetHeight(int Value) { SetSize(width_, Value); }
  // Negative sizes count as 0. A size of 0 on either side leaves no image.
  void SetSize(int AWidth, int AHeight);
  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat Value);
  bool Empty() const { return !dib_; }

  // The canvas; its device context holds this image while it exists.
  TCanvas* Canvas() const;
  // The first byte of row Row (0 is the top). Throws std::out_of_range for a row outside
  // the image, as the framework refuses it.
  void* ScanLine(int Row);
  // Bytes from one row to the next.
  int RowPitch() const;
  // The image's GDI bitmap, owned by this object. The canvas lets go of it first, so the
  // caller may select it into a device context of its own.
  win32::HBITMAP Handle();

  // Copies another TBitmap's size, depth and pixels.
  void Assign(const TPersistent* Source) override;

 private:
  class BitmapCanvas;
  friend class BitmapCanvas;
  void Rebuild(int width, int height, TPixelFormat format);

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pfDevice;
  win32::HBITMAP dib_ = nullptr;  // owned
  void* bits_ = nullptr;          // owned by dib_
  std::unique_ptr<BitmapCanvas> canvas_;
};

}  // namespace vcl

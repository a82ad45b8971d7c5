#pragma once
// TPen: colour, width, style and mix mode of lines and outlines. The mode is not part of
// the GDI pen: a canvas sets it as the device context's binary raster operation while it
// draws, so it applies to the brush fill of shapes too.
#include "kelvraexport.h"
#include "platform/vcl/color.h"
#include "platform/vcl/graphicsobject.h"
#include "platform/win32/gdi.h"

namespace vcl {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};

// The binary raster operation (R2_*) of a pen mode.
KELVRA_API int PenModeToROP2(TPenMode Mode);

class KELVRA_API TPen : public TGraphicsObject {
 public:
  TPen() = default;
  ~TPen() override;

  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  int Width() const { return width_; }
  void SetWidth(int Value);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode Value);

  // The GDI pen of colour, width and style, made on first use and owned by this object.
  win32::HPEN Handle();

  void Assign(const TPersistent* Source) override;

 private:
  void Modified();

  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  win32::HPEN handle_ = nullptr;  // owned
};

}  // namespace vcl

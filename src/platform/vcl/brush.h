#pragma once
// TBrush: the fill of shapes and the background of text. Solid and clear styles (the
// hatched styles are not drawn by this GDI). Setting a colour on a clear brush makes it
// solid, as the framework does.
#include "kelvraexport.h"
#include "platform/vcl/color.h"
#include "platform/vcl/graphicsobject.h"
#include "platform/win32/gdi.h"

namespace vcl {

enum TBrushStyle { bsSolid, bsClear };

class KELVRA_API TBrush : public TGraphicsObject {
 public:
  TBrush() = default;
  ~TBrush() override;

  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle Value);

  // The GDI brush (solid, or the null brush when clear), made on first use and owned.
  win32::HBRUSH Handle();

  void Assign(const TPersistent* Source) override;

 private:
  void Modified();

  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  win32::HBRUSH handle_ = nullptr;  // owned
};

}  // namespace vcl

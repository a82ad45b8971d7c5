#pragma once
// The designer's host: the form read from its text (the document view inside the
// ruler, the three colour pickers), the sheet read from its text in the view, and the
// wiring between them: a picker's colour goes to the sheet's colour chip, the ruler
// follows the pointer over the view.
#include <memory>
#include <string>

#include "controls/kvcmy.h"
#include "controls/kvcolorgrid.h"
#include "controls/kvdocument.h"
#include "controls/kvhls.h"
#include "controls/vezedor2a.h"
#include "docobject/kvdoccolorchip.h"
#include "host/kvhostsheet.h"
#include "platform/vcl/forms.h"

namespace kelvra::designer {

class DesignerHost {
 public:
  // The form text and the sheet: a sheet text, or a sheet file the designer saved.
  // False with the reason (file and, for a text, line) in `error`.
  bool Load(const std::string& formPath, const std::string& sheetPath, std::string& error);
  // Shows `sheet` in the view in place of the current one, which goes.
  void ReplaceSheet(std::unique_ptr<KvHostSheet> sheet);

  vcl::TForm& Form() const { return *form_; }
  KvDocument& Document() const { return *document_; }
  KvHostSheet& Sheet() const { return *sheet_; }
  VeZedor2A& Ruler() const { return *ruler_; }

  // Design or run mode; the form repaints on the next ProcessMessages.
  void SetDesign(bool design);
  // The view's zoom and position, and the ruler's with them.
  void SetZoom(std::int32_t num, std::int32_t den);
  void SetPosition(std::int32_t x, std::int32_t y);
  // A client area of width x height: the pickers keep to the right edge, the ruler and
  // the view take the rest.
  void Resize(int width, int height);
  // Paints what is marked for painting, as a message loop does after its input. A paint
  // over the ruler's strips wipes the position markers it believes shown; they are drawn
  // again, so the next move of the pointer leaves none behind.
  void Paint();
  // The colour of the sheet's first colour chip, shown at once.
  void SetChipColor(vcl::TColor color);

 private:
  template <typename T>
  T* Find(const char* name, std::string& error) const;
  void WireForm();
  void FindChip();
  void FollowView();
  void FillGrid();

  std::unique_ptr<vcl::TForm> form_;
  std::unique_ptr<KvHostSheet> sheet_;
  KvDocument* document_ = nullptr;  // owned by the form, as the controls below
  VeZedor2A* ruler_ = nullptr;
  KvHLS* hls_ = nullptr;
  KvCMY* cmy_ = nullptr;
  KvColorGrid* grid_ = nullptr;
  KvDocColorChip* chip_ = nullptr;  // owned by the sheet; none when the sheet has no chip
};

}  // namespace kelvra::designer

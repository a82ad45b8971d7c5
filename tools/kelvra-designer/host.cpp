#include "host.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/vcl/formtext.h"
#include "platform/vcl/registry.h"
#include "sheetfile.h"
#include "sheettext.h"

namespace kelvra::designer {
namespace {

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

}  // namespace

template <typename T>
T* DesignerHost::Find(const char* name, std::string& error) const {
  T* found = dynamic_cast<T*>(form_->FindComponent(name));
  if (found == nullptr && error.empty()) error = std::string("the form has no ") + T::MetaClass().ClassName() + " " + name;
  return found;
}

bool DesignerHost::Load(const std::string& formPath, const std::string& sheetPath, std::string& error) {
  vcl::RunRegisterProcs();
  kvdocument::Register();  // the view's unit does not add itself to the palette
  sheet_ = IsSheetRecordFile(sheetPath) ? LoadSheetRecords(sheetPath, error) : ReadSheetFile(sheetPath, error);
  if (!sheet_) return false;
  FindChip();

  std::string text;
  if (!ReadFile(formPath, text, error)) return false;
  form_ = std::make_unique<vcl::TForm>(nullptr);
  form_->AddMethod("PickerColorChange", vcl::TNotifyEvent([this](vcl::TObject* sender) {
                     if (auto* control = dynamic_cast<vcl::TControl*>(sender)) SetChipColor(control->Color());
                   }));
  form_->AddMethod("GridMouseDown",
                   vcl::TMouseEvent([this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
                     const int cell = grid_->GetColorIndex(x, y);
                     if (cell >= 0) SetChipColor(grid_->CellColor(cell));
                   }));
  vcl::AnsiString readError;
  vcl::TReadOptions options;
  options.AnyRootClass = true;  // the text names the designer's own form class
  if (!vcl::ReadComponentText(text, *form_, &readError, options)) {
    error = formPath + ": " + readError.str();
    return false;
  }
  error.clear();
  document_ = Find<KvDocument>("Document", error);
  ruler_ = Find<VeZedor2A>("Ruler", error);
  hls_ = Find<KvHLS>("HLS", error);
  cmy_ = Find<KvCMY>("CMY", error);
  grid_ = Find<KvColorGrid>("Grid", error);
  if (!error.empty()) {
    error = formPath + ": " + error;
    return false;
  }
  WireForm();
  return true;
}

void DesignerHost::FindChip() {
  chip_ = nullptr;
  for (int i = 0; i < sheet_->Elements.Count() && chip_ == nullptr; ++i) {
    chip_ = dynamic_cast<KvDocColorChip*>(static_cast<KvDocElement*>(sheet_->Elements.Items(i)));
  }
}

void DesignerHost::ReplaceSheet(std::unique_ptr<KvHostSheet> sheet) {
  document_->ResetSelectElement();
  document_->SetSheet(sheet.get());
  sheet_ = std::move(sheet);
  FindChip();
  document_->Invalidate();
}

void DesignerHost::SetZoom(std::int32_t num, std::int32_t den) {
  document_->SetZoom(num, den);
  FollowView();
}

void DesignerHost::SetPosition(std::int32_t x, std::int32_t y) {
  document_->SetPosition(x, y);
  FollowView();
}

// The ruler measures what the view shows: the document point at the view's corner, at
// the view's scale.
void DesignerHost::FollowView() {
  const TViewStatus v = document_->GetViewStatus();
  ruler_->SetStartX(v.PosX);
  ruler_->SetStartY(v.PosY);
  ruler_->SetZoom(static_cast<double>(v.ZoomNum) / v.ZoomDen);
}

void DesignerHost::Resize(int width, int height) {
  const int right = width - form_->Width();  // how far the right and bottom edges move
  const int down = height - form_->Height();
  form_->SetBounds(form_->Left(), form_->Top(), width, height);
  for (vcl::TControl* picker : {static_cast<vcl::TControl*>(hls_), static_cast<vcl::TControl*>(cmy_),
                                static_cast<vcl::TControl*>(grid_)}) {
    picker->SetBounds(picker->Left() + right, picker->Top(), picker->Width(), picker->Height());
  }
  ruler_->SetBounds(ruler_->Left(), ruler_->Top(), ruler_->Width() + right, ruler_->Height() + down);
  document_->SetBounds(document_->Left(), document_->Top(), document_->Width() + right, document_->Height() + down);
  form_->Invalidate();
}

void DesignerHost::WireForm() {
  document_->SetSheet(sheet_.get());
  // The ruler's strips meet at the view's top-left corner and mark the pointer's place.
  // The view's mouse events carry document positions, which the ruler marks.
  document_->OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    ruler_->PositionBar(vcl::TPoint(x, y));
  };
  // The view leaves choosing to the host: a left press that starts no drag selects what
  // lies under the pointer (Shift adds arrows to the selection).
  document_->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState shift, int, int) {
    if (button != vcl::mbLeft) return;
    const win32::POINT p{static_cast<std::int32_t>(std::floor(document_->RealPosX())),
                         static_cast<std::int32_t>(std::floor(document_->RealPosY()))};
    document_->Select(p, true, shift.Contains(vcl::ssShift));
  };
  FillGrid();
}

// The grid's cells: a hue circle at full and at half lightness.
void DesignerHost::FillGrid() {
  const int n = grid_->ColorCount();
  for (int i = 0; i < n; ++i) {
    const double h = 6.0 * (i % 12) / 12.0;
    const int sector = static_cast<int>(h);
    const int rise = static_cast<int>((h - sector) * 255);
    int r = 0, g = 0, b = 0;
    switch (sector) {
      case 0: r = 255, g = rise; break;
      case 1: r = 255 - rise, g = 255; break;
      case 2: g = 255, b = rise; break;
      case 3: g = 255 - rise, b = 255; break;
      case 4: r = rise, b = 255; break;
      default: r = 255, b = 255 - rise; break;
    }
    if (i >= 12) r /= 2, g /= 2, b /= 2;
    grid_->ReDrawCell(i, static_cast<vcl::TColor>(r | g << 8 | b << 16));
  }
}

void DesignerHost::Paint() {
  const vcl::TRect dirty = form_->InvalidRect();
  const int l = ruler_->Left(), t = ruler_->Top(), thick = ruler_->Thick();
  const vcl::TRect top(l, t, l + ruler_->Width(), t + thick), left(l, t, l + thick, t + ruler_->Height());
  const bool wiped = ruler_->BarShown() && (!vcl::IntersectRects(dirty, top).IsEmpty() || !vcl::IntersectRects(dirty, left).IsEmpty());
  if (!wiped) {
    form_->ProcessMessages();
    return;
  }
  // A setter makes the ruler forget its markers (changing a value twice leaves it as it
  // was); then they are drawn afresh over the new paint.
  const vcl::TPoint at = ruler_->LastPos();
  const bool degree = ruler_->Degree();
  ruler_->SetDegree(!degree);
  ruler_->SetDegree(degree);
  form_->ProcessMessages();
  ruler_->PositionBar(at);
}

void DesignerHost::SetDesign(bool design) { document_->SetDesign(design); }

void DesignerHost::SetChipColor(vcl::TColor color) {
  if (chip_ == nullptr || document_ == nullptr) return;
  chip_->ColorCell.Set(color);
  document_->Invalidate();
}

}  // namespace kelvra::designer

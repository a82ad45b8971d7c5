// KvDocument selection: picking the element under a point, the selection queries and
// counts, and taking elements out of the sheet.
#include "controls/kvdocument.h"
#include "controls/kvdocument_detail.h"
#include "docobject/multiselect.h"
#include "docobject/serialcounters.h"
#include "undo/recording.h"

namespace kelvra {

using namespace win32;
using kvdocument_detail::ElementAt;
using kvdocument_detail::IsArrow;
using kvdocument_detail::IsSelectedArrow;
using kvdocument_detail::IsSelectedSheafImage;

namespace {

// Squared distance from p to the centre of e's rectangle, the centre halved towards zero.
double CentreDistance(const KvDocElement& e, POINT p) {
  double dx = static_cast<double>((std::int64_t{e.Left} + e.Right) / 2 - p.x);
  double dy = static_cast<double>((std::int64_t{e.Top} + e.Bottom) / 2 - p.y);
  return dx * dx + dy * dy;
}

}  // namespace

// Which element a point picks, among those `only` allows (all without it):
// 1. the last arrow in list order whose hit test is true;
// 2. else, over the other elements that are hit: a sheaf image always becomes the result;
//    the first other hit becomes it unless, in run mode, it is a box; a later one replaces
//    the result when there is none yet, or when its centre is strictly nearer the point
//    (in run mode only for a non-box). Every hit test runs, since the arrow's and the
//    sheaf image's hit tests keep their selection flags up to date.
KvDocElement* KvDocument::Pick(POINT p, bool multi, KvDocElement* only) {
  SetMultiSelect(multi);
  if (!sheet_) return nullptr;
  auto allowed = [only](KvDocElement* e) { return !only || e == only; };
  const vcl::TList& elements = sheet_->Elements;

  KvDocElement* result = nullptr;
  for (int i = 0; i < elements.Count(); ++i) {
    KvDocElement* e = ElementAt(elements, i);
    if (IsArrow(e) && e->HitTest(p.x, p.y) && allowed(e)) result = e;
  }
  if (result) return result;

  bool found = false;
  for (int i = 0; i < elements.Count(); ++i) {
    KvDocElement* e = ElementAt(elements, i);
    if (IsArrow(e) || !e->HitTest(p.x, p.y)) continue;
    bool box = e->Kind == ElementKind::Box;
    if (e->Kind == ElementKind::SheafImage) {
      if (allowed(e)) result = e;
    } else if (!found) {
      found = true;
      if (allowed(e) && (design_ || !box)) result = e;
    } else if (allowed(e)) {
      bool nearer = result && CentreDistance(*e, p) < CentreDistance(*result, p);
      if (!result || (nearer && (design_ || !box))) result = e;
    }
  }
  return result;
}

bool KvDocument::Select(POINT p, bool refresh, bool multi) { return ElementSelect(p, refresh, multi, nullptr); }

bool KvDocument::ElementSelect(POINT p, bool refresh, bool multi, KvDocElement* element) {
  selected_ = Pick(p, multi, element);
  if (refresh) Refresh();
  return selected_ != nullptr;
}

KvDocElement* KvDocument::GetSelectElement(bool inner) const {
  if (!selected_ || !inner) return selected_;
  if (selected_->Kind == ElementKind::Input) return selected_->InnerElement();
  if (selected_->Kind == ElementKind::Chart) {
    auto* chart = dynamic_cast<KvDocChart*>(selected_);
    if (!chart || chart->Cells.Count() == 0) return nullptr;
    int index = chart->CellIndex >= 0 && chart->CellIndex < chart->Cells.Count() ? chart->CellIndex : 0;
    return ElementAt(chart->Cells, index);
  }
  return selected_;
}

KvDocElement* KvDocument::GetCellValue(int i) const {
  auto* chart = dynamic_cast<KvDocChart*>(selected_);
  if (!chart) return nullptr;
  return ElementAt(chart->Cells, i);
}

void KvDocument::ResetSelectElement() {
  if (!selected_) return;
  selected_ = nullptr;
  activeHandle_ = 0;
}

int KvDocument::GetSelectedArrowNum() {
  int count = 0;
  if (IsArrow(selected_) && sheet_) {
    for (int i = 0; i < sheet_->Elements.Count(); ++i) count += IsSelectedArrow(ElementAt(sheet_->Elements, i));
  }
  Refresh();
  return count;
}

int KvDocument::GetSelectedEltNum() {
  int count = 0;
  if (sheet_) {
    for (int i = 0; i < sheet_->Elements.Count(); ++i) {
      KvDocElement* e = ElementAt(sheet_->Elements, i);
      count += IsSelectedArrow(e) || IsSelectedSheafImage(e);
    }
  }
  Refresh();
  return count;
}

// The element leaves the sheet's list but is not freed: its removal record keeps it for
// undo (and the sheet's record, taken first, holds the list it was in).
void KvDocument::RemoveFromSheet(KvDocElement* element) {
  sheet_->Change(SheetChange::Removal);
  RecordState(sheet_, sheet_);
  RecordRemoval(sheet_, element);
  sheet_->Elements.Remove(element);
}

void KvDocument::RemoveSelect() {
  if (selected_ && sheet_) {
    if (IsArrow(selected_) || selected_->Kind == ElementKind::SheafImage) {
      // Every selected arrow and sheaf image goes; the scan goes on at the same index
      // after a removal.
      vcl::TList& elements = sheet_->Elements;
      for (int i = 0; i < elements.Count();) {
        KvDocElement* e = ElementAt(elements, i);
        if (IsSelectedArrow(e) || IsSelectedSheafImage(e)) {
          RemoveFromSheet(e);
        } else {
          ++i;
        }
      }
    } else {
      RemoveFromSheet(selected_);
    }
  }
  selected_ = nullptr;
  activeHandle_ = 0;
  Refresh();
}

void KvDocument::RemoveData() {
  selected_ = nullptr;
  if (sheet_) {
    vcl::TList& elements = sheet_->Elements;
    if (elements.Count() > 0) {
      sheet_->Change(SheetChange::Removal);
      RecordState(sheet_, sheet_);
    }
    while (elements.Count() > 0) {
      KvDocElement* e = ElementAt(elements, 0);
      elements.Delete(0);
      RecordRemoval(sheet_, e);
    }
    ResetSerialCounters();
    sheet_->NumberCounter = 0;
    sheet_->FormulaCounter = 0;
    sheet_->ThirdCounter = 0;
  }
  activeHandle_ = 0;
  Refresh();
}

}  // namespace kelvra

// KvDocument under the mouse: positions in document units snapped to the grid, cursor
// feedback per handle, the drag of the selected element (or of every selected arrow)
// with its rubber band, and chart cell picking with the right button.
//
// The selection state machine:
//
//   Idle ----(Select / ElementSelect finds an element)----> Hovering
//   Hovering --(left press on a handle: BeginTrack, Track)--> Dragging
//   Dragging --(each move: Track to the snapped point)------> Dragging
//   Dragging --(release: MoveHandle, EndTrack, Handle 0)----> Hovering
//   any ------(RemoveSelect, RemoveData, ResetSelectElement)-> Idle
//
// While hovering, moves keep ActiveHandle and the cursor in step with the handle under
// the mouse. The handlers never pick: the host does, from its OnMouseDown, which receives
// document coordinates.
#include "controls/kvdocument.h"
#include "controls/kvdocument_detail.h"
#include "docobject/gdiscope.h"
#include "undo/recording.h"

namespace kelvra {

using namespace win32;
using vcl::TShiftState;
using kvdocument_detail::ElementAt;
using kvdocument_detail::IsArrow;
using kvdocument_detail::IsSelectedArrow;

namespace {

constexpr std::uint8_t kChartCellHandle = 15;

vcl::TCursor HandleCursor(std::uint8_t code) {
  switch (code) {
    case 1:
    case 8:
      return vcl::crSizeNWSE;
    case 2:
    case 7:
    case 11:
      return vcl::crSizeNS;
    case 3:
    case 6:
      return vcl::crSizeNESW;
    case 4:
    case 5:
    case 10:
      return vcl::crSizeWE;
    case 9:
      return vcl::crSizeAll;
    case 12:
    case 13:
    case 14:
      return vcl::crHandPoint;
    default:
      return vcl::crArrow;
  }
}

// The unsnapped document position in floating point: X * ZoomDen is an integer product,
// the division is real. A zero ZoomNum (which callers must not set) gives the view
// position, as the integer mapping does.
double RealPosition(int pixel, std::int32_t zoomNum, std::int32_t zoomDen, std::int32_t pos) {
  if (zoomNum == 0) return pos;
  return static_cast<double>(std::int64_t{pixel} * zoomDen) / zoomNum + pos;
}

bool CellContains(const KvDocElement& cell, POINT q) {
  return q.x >= cell.Left && q.x < cell.Right && q.y >= cell.Top && q.y < cell.Bottom;
}

}  // namespace

POINT KvDocument::MousePoint(int X, int Y) {
  realPosX_ = RealPosition(X, view_.ZoomNum, view_.ZoomDen, view_.PosX);
  realPosY_ = RealPosition(Y, view_.ZoomNum, view_.ZoomDen, view_.PosY);
  return POINT{ControlToDocX(view_, X), ControlToDocY(view_, Y)};
}

POINT KvDocument::Snapped(POINT p) const {
  std::int32_t g = GridSpace();
  if (g == 0) return p;
  return POINT{kvdocument_detail::SnapTowardZero(p.x, g), kvdocument_detail::SnapTowardZero(p.y, g)};
}

void KvDocument::MouseDown(vcl::TMouseButton Button, TShiftState Shift, int X, int Y) {
  POINT p = Snapped(MousePoint(X, Y));
  auto passOn = [&] { TGraphicControl::MouseDown(Button, Shift, p.x, p.y); };

  if (Shift.Contains(vcl::ssDouble) && sheet_ && sheet_->Editable) return passOn();
  if (Shift.Contains(vcl::ssCtrl) && Button == vcl::mbLeft) return passOn();
  if (Cursor() == vcl::crHandPoint && !(selected_ && (IsArrow(selected_) || selected_->Kind == ElementKind::SheafLine)))
    return passOn();
  if (sheet_ && !sheet_->Editable) return;

  if (Button == vcl::mbLeft) {
    if (!selected_) {
      activeHandle_ = 0;
    } else if (activeHandle_ != 0) {
      if (IsArrow(selected_)) {
        if (Shift.Contains(vcl::ssShift)) {
          activeHandle_ = 0;
        } else if (sheet_) {
          // Every selected arrow starts the drag on the same handle code.
          for (int i = 0; i < sheet_->Elements.Count(); ++i) {
            auto* e = ElementAt(sheet_->Elements, i);
            if (!IsSelectedArrow(e)) continue;
            e->Handle = activeHandle_;
            e->BeginTrack(Shift, p.x, p.y);
          }
        }
      } else {
        selected_->Handle = activeHandle_;
        selected_->BeginTrack(Shift, p.x, p.y);
        activeHandle_ = 0;
      }
      Refresh();
    }
  } else if (Button == vcl::mbRight) {
    if (!selected_) {
      activeHandle_ = 0;
    } else if (activeHandle_ == kChartCellHandle && selected_->Kind == ElementKind::Chart) {
      if (auto* chart = dynamic_cast<KvDocChart*>(selected_)) PickChartCell(*chart, p);
    } else if (IsArrow(selected_)) {
      return;
    }
  }

  if (IsArrow(selected_) && Shift.Contains(vcl::ssShift)) return passOn();
  if (selected_ && selected_->Handle != 0) {
    if (auto* chart = dynamic_cast<KvDocChart*>(selected_)) chart->ChartSheet = sheet_;
    selected_->Track(GetHandle(), view_, p.x, p.y);  // the first rubber band
    return;
  }
  passOn();
}

void KvDocument::UpdateCursorFeedback(POINT p) {
  if (design_) {
    activeHandle_ = selected_ && selected_->Handle == 0 ? selected_->HandleAt(p.x, p.y) : 0;
    SetCursor(HandleCursor(activeHandle_));
    return;
  }
  if (!selected_) {
    activeHandle_ = 0;
    SetCursor(vcl::crArrow);
    return;
  }
  switch (selected_->Kind) {
    case ElementKind::SheafImage:
    case ElementKind::SheafLabel:
    case ElementKind::SheafLine:
      if (selected_->Handle == 0) {
        activeHandle_ = selected_->HandleAt(p.x, p.y);
        SetCursor(HandleCursor(activeHandle_));
      }
      return;
    case ElementKind::Arrow:
      // The first selected arrow offering the move handle decides; else the last one asked.
      if (sheet_) {
        for (int i = 0; i < sheet_->Elements.Count(); ++i) {
          auto* e = ElementAt(sheet_->Elements, i);
          if (!IsSelectedArrow(e)) continue;
          activeHandle_ = e->HandleAt(p.x, p.y);
          if (activeHandle_ == TrackHandle::Move) break;
        }
      }
      SetCursor(HandleCursor(activeHandle_));
      return;
    default:
      return;
  }
}

void KvDocument::MouseMove(TShiftState Shift, int X, int Y) {
  POINT raw = MousePoint(X, Y);
  UpdateCursorFeedback(raw);
  POINT p = Snapped(raw);
  if (!selected_ || selected_->Handle == 0) {
    TGraphicControl::MouseMove(Shift, p.x, p.y);
    return;
  }
  HDC dc = GetHandle();
  if (IsArrow(selected_)) {
    if (!sheet_) return;
    for (int i = 0; i < sheet_->Elements.Count(); ++i) {
      auto* e = ElementAt(sheet_->Elements, i);
      if (e->Handle == 0 || !IsSelectedArrow(e)) continue;
      sheet_->Change(SheetChange::DragStep);
      RecordState(sheet_, e);
      e->Track(dc, view_, p.x, p.y);
    }
    return;
  }
  if (!design_ && sheet_) {
    sheet_->Change(SheetChange::DragStep);
    RecordState(sheet_, selected_);
  }
  selected_->Track(dc, view_, p.x, p.y);
}

void KvDocument::MouseUp(vcl::TMouseButton Button, TShiftState Shift, int X, int Y) {
  POINT p = Snapped(MousePoint(X, Y));
  if (!selected_ || selected_->Handle == 0) {
    TGraphicControl::MouseUp(Button, Shift, p.x, p.y);
    return;
  }
  auto finish = [p](KvDocElement* e) {
    e->MoveHandle(p.x, p.y);
    e->EndTrack();
    e->Handle = 0;
  };
  if (IsArrow(selected_)) {
    if (sheet_) {
      for (int i = 0; i < sheet_->Elements.Count(); ++i) {
        auto* e = ElementAt(sheet_->Elements, i);
        if (e->Handle != 0 && IsSelectedArrow(e)) finish(e);
      }
    }
  } else {
    finish(selected_);
  }
  Refresh();
}

// A right click on a chart in cell-picking mode: exactly the cell under the point ends
// highlighted (or none), and the marks on the screen are inverted where they changed.
void KvDocument::PickChartCell(KvDocChart& chart, POINT p) {
  POINT q{p.x - chart.Left, p.y - chart.Top};
  const vcl::TList& cells = chart.Cells;
  for (int i = 0; i < cells.Count(); ++i) {
    auto* cell = ElementAt(cells, i);
    if (cell->Highlight && CellContains(*cell, q)) return;
  }
  KvDocSheet* owner = dynamic_cast<KvDocSheet*>(chart.Owner);
  if (!owner) owner = sheet_;
  if (owner) owner->Change(SheetChange::CellHighlight);
  for (int i = 0; i < cells.Count(); ++i) {
    auto* cell = ElementAt(cells, i);
    bool now = CellContains(*cell, q);
    if (now == cell->Highlight) continue;
    RecordState(owner, cell);
    cell->Highlight = now;
  }

  HDC dc = GetHandle();
  gdiscope::GdiObject pen(CreatePen(PS_SOLID, 1, 0));
  gdiscope::ScopedSelect usePen(dc, pen.get());
  gdiscope::ScopedSelect useBrush(dc, GetStockObject(BLACK_BRUSH));
  gdiscope::ScopedRop2 invert(dc, R2_NOT);
  for (int i = 0; i < cells.Count(); ++i) {
    auto* cell = ElementAt(cells, i);
    if (cell->Highlight == cell->HighlightShown) continue;
    // The cell's own highlight mark, as its paint draws it: the same call twice restores.
    vcl::TRect r = cell->ControlRect(&view_);
    Rectangle(dc, r.left + 3, r.top + 3, r.right - 2, r.bottom - 2);
    cell->HighlightShown = cell->Highlight;
  }
}

}  // namespace kelvra

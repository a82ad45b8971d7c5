#pragma once
// KvDocument: the view a host shows one sheet of a document in. It has no window of its
// own (a graphic control) and paints double-buffered: every repaint draws into one
// off-screen bitmap and copies it to the canvas in a single BitBlt.
//
// Two modes, chosen by Design:
// - design: a dot grid and each element's design look (frame, handles when selected);
// - run: the elements' values, with two host layers (OnPaintVector between the ordinary
//   elements and the arrows, OnPaintGuideLine on top).
//
// The view record View (scroll position and zoom) maps document units to control pixels:
//   control x' = (x - PosX) * ZoomNum div ZoomDen, document x = x' * ZoomDen div ZoomNum + PosX
// and is handed to every element operation.
//
// Under the mouse the control converts positions to document units and snaps them to the
// current grid (DGridSpace in design mode, RGridSpace in run mode), so the host's mouse
// events receive snapped document coordinates. It drags the selected element by its
// handles with a rubber band (all selected arrows together), picks chart cells with the
// right button, and records undo states through the sheet before each change. The
// selection changes only through Select, ElementSelect and the removal and reset calls.
//
// The sheet and its elements belong to the host; the control keeps pointers to them.
// Keyboard messages are swallowed.
#include <cstdint>
#include <functional>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"
#include "docobject/viewstatus.h"
#include "platform/vcl/graphiccontrol.h"
#include "platform/win32/gdi.h"

namespace kelvra {

// A host layer: the device context to draw on (the off-screen bitmap) and a rectangle
// (empty for a full repaint; see RectPaint).
using TDocPaintEvent = std::function<void(win32::HDC hDC, win32::RECT rc)>;
// Kept for the host; the control never fires it.
using TDocEditPaintEvent = std::function<void(vcl::TObject* Sender, win32::HDC dc)>;

class KELVRA_API KvDocument : public vcl::TGraphicControl {
 public:
  // 105 x 105 pixels, opaque; design mode, grid spaces 1 (run) and 8 (design), view
  // (0, 0, 1/1), no sheet, nothing selected.
  explicit KvDocument(vcl::TComponent* AOwner);
  ~KvDocument() override;

  // ---- Mode, grid and sheet ----
  bool Design() const { return design_; }
  void SetDesign(bool value);
  std::int32_t RGridSpace() const { return rGridSpace_; }
  std::int32_t DGridSpace() const { return dGridSpace_; }
  // Stores a new step and snaps the position to it (towards 0), whichever mode is
  // current; 0 turns snapping off. Nothing when the step is unchanged.
  void SetRGridSpace(std::int32_t g);
  void SetDGridSpace(std::int32_t g);
  KvDocSheet* Sheet() const { return sheet_; }
  void SetSheet(KvDocSheet* sheet);

  // ---- View ----
  // The position snapped to the current grid step and raised to 0; nothing when x is
  // the current value.
  void SetPosX(std::int32_t x);
  void SetPosY(std::int32_t y);
  // Both values as given, then a repaint.
  void SetPosition(std::int32_t x, std::int32_t y);
  // Stores both and repaints when either differs.
  void SetZoom(std::int32_t num, std::int32_t den);
  TViewStatus GetViewStatus() const { return view_; }
  // Document units to control pixels.
  win32::RECT ChangeRect(win32::RECT r) const;
  win32::POINT ChangePoint(win32::POINT p) const;
  // Document position of the last mouse event, unsnapped, in floating point.
  double RealPosX() const { return realPosX_; }
  double RealPosY() const { return realPosY_; }

  // ---- Painting ----
  win32::HDC GetHandle() { return Canvas()->Handle(); }
  vcl::TCanvas* GetCanvas() const { return Canvas(); }
  // Repaints the whole control; the element is not consulted.
  void PaintElement(KvDocElement* element);
  // Repaints only the part of the control showing r (document units), widened onto the
  // 4-unit lattice anchored at the view position.
  void RectPaint(win32::RECT r);
  // Does nothing: the control takes no keys.
  void KeyDown(int key);

  // ---- Selection (points in document units) ----
  // Selected := the element picked at p (see kvdocument_select.cpp); repaints when
  // `refresh`; whether something is selected. `multi` goes to the process-wide
  // multi-select flag, which the arrow's and the sheaf image's hit tests read.
  bool Select(win32::POINT p, bool refresh, bool multi);
  // The same, taking only `element` when one is given.
  bool ElementSelect(win32::POINT p, bool refresh, bool multi, KvDocElement* element);
  // Selected; with `inner`, an input field's inner element or a chart's current cell
  // (the first cell when the current index is out of range, none without cells).
  KvDocElement* GetSelectElement(bool inner) const;
  // Cell i of the selected chart (none when no chart is selected). An index outside the
  // cells raises the list index error.
  KvDocElement* GetCellValue(int i) const;
  // Nothing selected and no active handle; no repaint.
  void ResetSelectElement();
  // With an arrow selected, how many arrows of the sheet have their selection flag set
  // (else 0); repaints.
  int GetSelectedArrowNum();
  // How many arrows and sheaf images of the sheet have their selection flag set; repaints.
  int GetSelectedEltNum();
  // Takes the selection out of the sheet (every selected arrow and sheaf image when one
  // of them is selected), with change code 16 and undo records; repaints.
  void RemoveSelect();
  // Takes every element out of the sheet with undo records and resets the serial
  // counters; repaints.
  void RemoveData();

  KvDocElement* Selected() const { return selected_; }
  std::uint8_t ActiveHandle() const { return activeHandle_; }

  // Read by the painting: the display mode handed to every element paint (the field
  // kinds define its values), and whether number and formula fields show their names at
  // design time.
  int ViewMode = 0;
  bool ShowNames = true;

  TDocEditPaintEvent OnEditPaint;
  TDocPaintEvent OnPaintVector;
  TDocPaintEvent OnPaintGuideLine;
  vcl::TKeyEvent OnKeyDown;
  vcl::TKeyEvent OnKeyUp;
  vcl::TKeyPressEvent OnKeyPress;

  // Keyboard messages end here; every other message takes the normal dispatch.
  void Dispatch(vcl::TMessage& Message) override;

  static const vcl::TMetaClass& MetaClass();
  vcl::TClass ClassType() const override { return &MetaClass(); }

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

 private:
  // ---- kvdocument_paint.cpp ----
  struct PaintPass;
  void PaintDesignOutline();
  void PaintLayers(const PaintPass& pass);
  void PaintDesignLayers(const PaintPass& pass, win32::HDC dc);
  void PaintRunLayers(const PaintPass& pass, win32::HDC dc);
  void PaintChartCells(const PaintPass& pass, win32::HDC dc, KvDocElement& chart);
  bool TakesPart(const PaintPass& pass, KvDocElement& e) const;
  // The selected argument of an element's paint: its own selection flag for a sheaf image
  // and for an arrow in the arrow pass, otherwise whether it is Selected.
  bool SelectedFlagFor(KvDocElement& e, bool arrowPass) const;

  // ---- kvdocument_mouse.cpp ----
  // Sets RealPosX/RealPosY and returns the unsnapped document point.
  win32::POINT MousePoint(int X, int Y);
  win32::POINT Snapped(win32::POINT p) const;
  std::int32_t GridSpace() const { return design_ ? dGridSpace_ : rGridSpace_; }
  void UpdateCursorFeedback(win32::POINT p);
  void PickChartCell(KvDocChart& chart, win32::POINT p);

  // ---- kvdocument_select.cpp ----
  KvDocElement* Pick(win32::POINT p, bool multi, KvDocElement* only);
  void RemoveFromSheet(KvDocElement* element);

  // Published property writers that store without snapping or repainting.
  void StoreRGridSpace(std::int32_t g) { rGridSpace_ = g; }
  void StoreDGridSpace(std::int32_t g) { dGridSpace_ = g; }

  bool design_ = true;
  std::int32_t rGridSpace_ = 1;
  std::int32_t dGridSpace_ = 8;
  KvDocSheet* sheet_ = nullptr;          // not owned
  std::uint8_t activeHandle_ = 0;        // handle under the mouse, or being dragged
  TViewStatus view_;
  double realPosX_ = 0;
  double realPosY_ = 0;
  KvDocElement* selected_ = nullptr;  // not owned
};

namespace kvdocument {
// Puts KvDocument on the component palette page "Kelvra".
KELVRA_API void Register();
}  // namespace kvdocument

}  // namespace kelvra

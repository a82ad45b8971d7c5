#pragma once
// What the designer's window does with its input, with no window: the form and sheet of
// a DesignerHost, the host's undo manager behind the sheet, and the editing the window
// offers (drags, selection and picking through the form's mouse input; the mode; zoom and
// scrolling; undo and redo; typing a value into the selected number field; saving and
// reopening the sheet). The window feeds it events and shows the form's surface; a test
// feeds it the same events and gets the same picture.
#include <memory>
#include <string>

#include "docobject/kvdocnumber.h"
#include "host.h"
#include "undo/kvhostundomanager.h"

namespace kelvra::designer {

class DesignerSession {
 public:
  DesignerSession();
  ~DesignerSession();

  // The form text and a sheet (text, or a sheet file saved by Save); false with the
  // reason in `error`. `width` and `height`, when positive, size the form's client area
  // and stretch the document view and the ruler with it.
  bool Open(const std::string& formPath, const std::string& sheetPath, std::string& error, int width = 0,
            int height = 0);

  DesignerHost& Host() { return host_; }
  vcl::TForm& Form() { return host_.Form(); }
  KvHostUndoManager& UndoManager() { return *undo_; }

  // ---- Input in the form's client coordinates ----
  void MouseMove(int x, int y, vcl::TShiftState shift);
  void MouseDown(vcl::TMouseButton button, int x, int y, vcl::TShiftState shift);
  void MouseUp(vcl::TMouseButton button, int x, int y, vcl::TShiftState shift);
  // Whether a drag of the view's selection is under way.
  bool Dragging() const;

  // ---- Commands ----
  void Undo();
  void Redo();
  void ToggleDesign();
  // One step further in (+1) or out (-1) on the zoom scale 1/4 .. 4.
  void Zoom(int steps);
  // Moves the view by dx, dy document units (not past the sheet's top-left corner).
  void Scroll(int dx, int dy);
  // A character typed: a digit, a sign or a decimal separator goes into the selected
  // number field (the first of a run replaces its value); others are ignored. The whole
  // run is one undo step. Whether the character was taken.
  bool Type(char c);
  // Removes the last character of the value being typed.
  void Backspace();
  // Ends the run being typed.
  void EndTyping();

  // Saves the sheet's element records to `path`; false with the reason.
  bool Save(const std::string& path, std::string& error);
  // Replaces the sheet with the one saved at `path`; the undo history goes with the old
  // sheet. False (the sheet kept) with the reason.
  bool Reopen(const std::string& path, std::string& error);

  // Paints what changed, as the window's loop does after its input.
  void Paint() { host_.Paint(); }

 private:
  KvDocNumber* TypingTarget() const;
  void ViewChanged();
  void AttachSheet();

  DesignerHost host_;
  std::unique_ptr<KvHostUndoManager> undo_;
  KvDocNumber* typing_ = nullptr;  // the field a typing run goes into, or none
  int zoom_;                       // index into the zoom scale
};

}  // namespace kelvra::designer

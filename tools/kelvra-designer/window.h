#pragma once
// The designer's desktop window (SDL2): shows the session's form and feeds it the
// window's mouse and keyboard input.
//
//   mouse            press, drag and release on the form (selection, handles, pickers)
//   wheel            scroll the view; with Shift sideways; with Ctrl zoom
//   Ctrl+Z, Ctrl+Y   undo, redo
//   F2               design / run mode
//   Ctrl+plus/minus  zoom in, out
//   arrow keys       scroll
//   digits . , - +   type a value into the selected number field (Backspace, Enter)
//   Ctrl+S, Ctrl+O   save the sheet to the save file, reopen it from there
//   F5               repaint everything
//   Ctrl+Q, closing  quit
#include <string>

#include "session.h"

namespace kelvra::designer {

struct WindowOptions {
  std::string savePath;     // where Ctrl+S saves and Ctrl+O reopens from
  bool frameTimes = false;  // print the frame-time figures on leaving
};

// Runs the window until it is closed: 0, or 1 with a message on standard error when the
// display cannot be opened.
int RunWindow(DesignerSession& session, const WindowOptions& options);

}  // namespace kelvra::designer

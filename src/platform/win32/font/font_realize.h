#pragma once
// Internal to the software GDI's text code.
// Turning a GDI font object into the face that draws it. Each font object is resolved
// once, on first use, and keeps its face for its lifetime, so drawing never asks
// fontconfig again.
#include "platform/win32/font/font_face.h"
#include "platform/win32/font/font_request.h"
#include "platform/win32/gdi/gdi_internal.h"

namespace win32 {

// The engine's request for a logical font. lfWidth, lfEscapement and lfOrientation are
// not used: text is drawn horizontally at the face's own proportions.
FontRequest RequestFromLogFont(const LOGFONTW& lf);

// The face serving the font object, resolved on the first call; null only when no usable
// font is installed. Safe from any thread.
const FontFace* RealizeFont(const gdi::FontObject& font);

}  // namespace win32

#pragma once
// Internal to the software GDI's text code.
// The process's open faces. A request is resolved through fontconfig once; later requests
// with the same values, and requests that resolve to the same file and size, share one
// FontFace and so one glyph cache.
#include <memory>

#include "platform/win32/font/font_face.h"
#include "platform/win32/font/font_request.h"

namespace win32 {

// The face that serves the request; null only when no usable font is installed.
// Thread-safe. Faces no font object uses any more are closed once the cache grows past
// a few hundred entries.
std::shared_ptr<const FontFace> OpenFont(const FontRequest& request);

}  // namespace win32

#pragma once
// Internal to the imaging toolkit: the palette a freshly allocated record starts with.
#include "platform/win32/windef.h"

namespace imaging::detail {

// Fills the 2^depth entries of depth 1 (black, white), 4 (the sixteen classic display
// colours) or 8 (a grey ramp from black to white). Other depths have no palette.
void FillDefaultPalette(int bitsPerPixel, win32::RGBQUAD* colors);

}  // namespace imaging::detail

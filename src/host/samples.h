#pragma once
// The stand-in host's sample document: a picture of a woven tartan, drawn with the
// project's own GDI, stored in a document file as the host would save it.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "imagefile/kvmemory.h"

namespace kelvra {

// A 24-bit picture of width × height pixels: a tartan sett of coloured stripes woven in
// 2/2 twill (warp and weft cross on the diagonal), framed by a dark selvedge line. None
// when the image or its device context cannot be made.
KELVRA_API std::unique_ptr<TKelvraBitmap> MakeSamplePicture(std::int32_t width, std::int32_t height);

// Writes a version-12 document holding a 640 × 480 sample picture to `path`.
KELVRA_API bool WriteSampleDocument(const char* path);

}  // namespace kelvra

#pragma once
// Writing a picture as a binary PPM (P6, 8 bits per component), all or nothing like the
// PNG writer: the file appears under its name only once it is complete.
#include <string>

#include "pngfile.h"

namespace kelvra::tool {

bool WritePpm(const std::string& path, int width, int height, const BgrxRow& row, std::string& error);

}  // namespace kelvra::tool

#pragma once
// Writing a picture as an 8-bit RGB PNG, all or nothing: the file appears under its name
// only once it is complete, and a failure leaves no file behind.
#include <string>

#include "picture.h"

namespace kelvra::tool {

// False with a one-line reason in `error`.
bool WritePng(const std::string& path, const Picture& picture, std::string& error);

}  // namespace kelvra::tool

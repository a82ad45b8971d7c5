#pragma once
// Writing a picture as an 8-bit RGB PNG, all or nothing: the file appears under its name
// only once it is complete, and a failure leaves no file behind. Shared by the tools.
#include <cstdint>
#include <functional>
#include <string>

namespace kelvra::tool {

// Row y (0 = top) of the picture: `width` pixels of 4 bytes, blue, green, red, unused.
using BgrxRow = std::function<const std::uint8_t*(int y)>;

// False with a one-line reason in `error`.
bool WritePng(const std::string& path, int width, int height, const BgrxRow& row, std::string& error);

}  // namespace kelvra::tool

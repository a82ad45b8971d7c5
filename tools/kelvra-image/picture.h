#pragma once
// A document's picture as 32-bit pixels, through the library's GetImageBitmap, with the
// reason told apart when there is none.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvra::tool {

// Rows top first, 4 bytes a pixel: blue, green, red, unused.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bgrx;
};

enum class Outcome { Done, NoPicture, Failed };

struct Extraction {
  Outcome Result = Outcome::Failed;
  std::string Reason;  // one line, for NoPicture and Failed
  Picture Pixels;
};

// The picture of the document at `path`; with fitSize > 0 scaled down (never up) to fit
// fitSize × fitSize, keeping proportions, by the imaging toolkit's resampling resize.
Extraction ExtractPicture(const std::string& path, int fitSize);

// Writes the picture as a PNG, all or nothing; false with a one-line reason in `error`.
bool WritePicture(const std::string& path, const Picture& picture, std::string& error);

// Why a file cannot be named to the library (its name does not fit the ANSI code page).
std::string UnnamableReason();

// The size that fits width × height into fitSize × fitSize keeping proportions (at least
// 1 × 1); the size itself when it already fits.
void FitWithin(int width, int height, int fitSize, int& fitWidth, int& fitHeight);

}  // namespace kelvra::tool

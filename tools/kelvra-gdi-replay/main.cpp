// kelvra-gdi-replay OPS OUT.ppm [W H]: plays an ops file (the op language of the GDI
// reference pictures) with the project's GDI on a white W x H 32-bit canvas and writes
// the picture as a binary PPM. Without W H the size is the ops file's "# size: W H" line,
// or 64 x 64. textinfo lines go to stdout.
// Exit codes: 1 usage or files, 2 a bad line in the ops file (the message names it).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ops.h"
#include "toolinfo.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

using namespace win32;

namespace {

constexpr const char* kUsage =
    "usage: kelvra-gdi-replay OPS_FILE OUT.ppm [WIDTH HEIGHT]\n"
    "       kelvra-gdi-replay --help | --version\n"
    "\n"
    "Plays a GDI op script with the project's GDI on a white canvas and writes it as a\n"
    "binary PPM. The canvas is WIDTH x HEIGHT, else the script's \"# size: W H\" line,\n"
    "else 64 x 64.\n"
    "Exit status: 0 done, 1 usage or files, 2 a bad line in the script.\n";

bool ValidSize(int width, int height) { return width > 0 && height > 0 && width <= 8192 && height <= 8192; }

// The "# size: W H" line among the script's leading comments, if there is one.
bool ScriptSize(std::ifstream& in, int& width, int& height) {
  std::string line;
  bool found = false;
  while (!found && std::getline(in, line) && (line.empty() || line[0] == '#'))
    found = std::sscanf(line.c_str(), "# size: %d %d", &width, &height) == 2;
  in.clear();
  in.seekg(0);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kelvra::tool::AnswerHelpOrVersion(argc, argv, "kelvra-gdi-replay", kUsage))
    return *answered;
  if (argc != 3 && argc != 5) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "kelvra-gdi-replay: cannot open ops file %s\n", argv[1]);
    return 1;
  }
  int width = 64, height = 64;
  if (argc == 5) {
    width = std::atoi(argv[3]);
    height = std::atoi(argv[4]);
  } else if (ScriptSize(in, width, height) && !ValidSize(width, height)) {
    std::fprintf(stderr, "kelvra-gdi-replay: bad size line in %s\n", argv[1]);
    return 1;
  }
  if (!ValidSize(width, height)) {
    std::fprintf(stderr, "kelvra-gdi-replay: bad size\n");
    return 1;
  }
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bm) {
    std::fprintf(stderr, "kelvra-gdi-replay: CreateDIBSection failed\n");
    return 1;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  std::fill(pixels, pixels + static_cast<std::size_t>(width) * height, 0xFFFFFFu);

  int status = 0;
  {
    kelvra::replay::OpsPlayer player(dc, stdout);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!player.Run(line)) {
        std::fprintf(stderr, "kelvra-gdi-replay: line %d: %s\n", number, player.error().c_str());
        status = 2;
        break;
      }
    }
  }
  if (status == 0) {
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
      std::fprintf(stderr, "kelvra-gdi-replay: cannot write %s\n", argv[2]);
      status = 1;
    } else {
      std::fprintf(out, "P6\n%d %d\n255\n", width, height);
      std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          std::uint32_t v = pixels[static_cast<std::size_t>(y) * width + x];
          row[3 * x] = static_cast<unsigned char>(v >> 16);
          row[3 * x + 1] = static_cast<unsigned char>(v >> 8);
          row[3 * x + 2] = static_cast<unsigned char>(v);
        }
        std::fwrite(row.data(), 1, row.size(), out);
      }
      std::fclose(out);
    }
  }
  SelectObject(dc, oldBitmap);
  DeleteObject(bm);
  DeleteDC(dc);
  return status;
}

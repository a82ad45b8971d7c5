/*
 * Streams the picture row by row into a ".partial" file beside the target, then renames it into
 * place. The first failure stops the rows and its reason is kept; the partial file is removed.
 */
#include "ppmfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kelvra::tool {

bool WritePpm(const std::string& path, int width, int height, const BgrxRow& row, std::string& error) {
  const std::string partial = path + ".partial";
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fprintf(f, "P6\n%d %d\n255\n", width, height) > 0;
  std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * 3);
  for (int y = 0; ok && y < height; ++y) {
    const std::uint8_t* bgrx = row(y);
    for (int x = 0; x < width; ++x) {
      // Source pixels are four bytes, blue first; the fourth is dropped.
      rgb[static_cast<std::size_t>(x) * 3 + 0] = bgrx[x * 4 + 2];
      rgb[static_cast<std::size_t>(x) * 3 + 1] = bgrx[x * 4 + 1];
      rgb[static_cast<std::size_t>(x) * 3 + 2] = bgrx[x * 4 + 0];
    }
    ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  }
  // Read before fclose, which may change errno.
  if (!ok) error = std::strerror(errno);
  // Buffered bytes may only reach the disk here, so a full disk can first show up at closing.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  if (ok && std::rename(partial.c_str(), path.c_str()) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) std::remove(partial.c_str());
  return ok;
}

}  // namespace kelvra::tool

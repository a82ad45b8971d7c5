// The reference pictures: each ops file in tests/data/gdi is played by kelvra-gdi-replay
// and must give the reference picture pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "support/test_data.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

// Reads a binary PPM, plain or gzip-compressed (the sweep pictures are kept compressed).
bool ReadPpm(const std::string& path, Picture& out) {
  std::string bytes;
  gzFile file = gzopen(path.c_str(), "rb");  // reads uncompressed files as they are
  if (!file) return false;
  char buf[65536];
  int n;
  while ((n = gzread(file, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<std::size_t>(n));
  gzclose(file);
  if (n < 0) return false;
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  if (!(in >> magic >> out.width >> out.height >> maxValue) || magic != "P6" || maxValue != 255) return false;
  in.get();
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
  return static_cast<std::size_t>(in.gcount()) == out.rgb.size();
}

// A scratch file of this process: test runs of several build trees at once must not
// share one.
std::string ScratchPath(const std::string& name) {
  return testing::TempDir() + "gdi_reference_" + std::to_string(getpid()) + "_" + name;
}

// The first line of each ops file is "# size: W H".
std::string SizeOf(const std::string& ops) {
  std::ifstream in(ops);
  std::string line;
  std::getline(in, line);
  return line.rfind("# size: ", 0) == 0 ? line.substr(8) : "64 64";
}

// Plays the case and counts the pixels that differ from the reference picture; `diffs`
// lists the first few.
int DifferingPixels(const std::string& name, std::string& diffs) {
  std::string ops = kelvra::test::DataPath("gdi/" + name + ".ops");
  std::string out = ScratchPath(name + ".ppm");
  std::string command = kelvra::test::ToolPath("kelvra-gdi-replay") + " " + ops + " " + out + " " + SizeOf(ops);
  std::string reference = kelvra::test::DataPath("gdi/" + name + ".ppm");
  if (!std::filesystem::exists(reference)) reference += ".gz";
  Picture want, got;
  if (std::system(command.c_str()) != 0 || !ReadPpm(reference, want) ||
      !ReadPpm(out, got) || got.width != want.width || got.height != want.height) {
    diffs = "could not play or read " + command;
    return -1;
  }
  std::ostringstream list;
  int count = 0;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * want.width + x) * 3;
      if (std::equal(want.rgb.begin() + i, want.rgb.begin() + i + 3, got.rgb.begin() + i)) continue;
      if (++count <= 20) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%d,%d) want %02x%02x%02x got %02x%02x%02x\n", x, y, want.rgb[i],
                      want.rgb[i + 1], want.rgb[i + 2], got.rgb[i], got.rgb[i + 1], got.rgb[i + 2]);
        list << buf;
      }
    }
  diffs = list.str();
  std::remove(out.c_str());
  return count;
}

class GdiReference : public testing::TestWithParam<const char*> {};

TEST_P(GdiReference, MatchesPixelForPixel) {
  std::string diffs;
  EXPECT_EQ(DifferingPixels(GetParam(), diffs), 0) << diffs;
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiReference,
                         testing::Values("rect_1px_nullbrush", "rect_fill_variants", "rect_wide_pens", "lines_16dirs",
                                         "geom_flat_w3", "geom_caps_widths", "cosmetic_styles",
                                         "userstyle_4on4off_w2", "rop2_not_twice", "rop2_not_once", "ellipse_20x12",
                                         "ellipse_filled", "ellipse_small", "stretch_checker_10x10",
                                         "stretch_checker_3x3", "stretch_ids", "ellipse_styled",
                                         "ellipse_styled_twice", "wide_slanted", "stretch_halftone", "ellipse_wide", "wide_joins",
                                         "rect_empty", "xor_markers", "ellipse_not_filled",
                                         "ellipse_insideframe_small", "wide_bevel_turns", "geom_dash_caps", "halftone_ties",
                                         "halftone_clipped", "wide_dashes", "ellipse_bevel",
                                         "ellipse_bevel_tips", "geom_thin_lines", "dash_ellipse_joins",
                                         "wide_miter_joins", "dash_ellipse_miter", "wide_join_bow_ties",
                                         "geom_thin_lineto"));

// The sweeps written by scripts/gdi-sweeps.py: filled rectangles and ellipses of many sizes
// (mirrored and empty boxes included) under every pen kind, raster operation and
// background mode, and FillRect / FrameRect of the same boxes.
std::vector<std::string> SweepCases() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kelvra::test::DataPath("gdi"))) {
    std::string file = entry.path().filename().string();
    if (file.rfind("sweep_", 0) == 0 && entry.path().extension() == ".ops") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class GdiSweep : public testing::TestWithParam<std::string> {};

TEST_P(GdiSweep, MatchesPixelForPixel) {
  std::string diffs;
  EXPECT_EQ(DifferingPixels(GetParam(), diffs), 0) << diffs;
}

INSTANTIATE_TEST_SUITE_P(Sweeps, GdiSweep, testing::ValuesIn(SweepCases()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Known differences (the known_*.ops cases, described in their comments and in
// docs/gdi.md): the reference is not matched yet, but the pictures must not drift further
// from it than they do now.
struct KnownDifference {
  const char* name;
  int differingPixels;  // as measured when the case was added
};

class GdiKnownDifference : public testing::TestWithParam<KnownDifference> {};

TEST_P(GdiKnownDifference, StaysWithinItsRecordedDifference) {
  std::string diffs;
  int count = DifferingPixels(GetParam().name, diffs);
  EXPECT_GE(count, 0) << diffs;
  EXPECT_LE(count, GetParam().differingPixels) << diffs;
}

INSTANTIATE_TEST_SUITE_P(Cases, GdiKnownDifference,
                         testing::Values(KnownDifference{"known_miter_halves", 8}),
                         [](const testing::TestParamInfo<KnownDifference>& info) { return std::string(info.param.name); });

// The text case: its glyphs are the font engine's own, but the metrics lines must be the
// reference program's output word for word.
TEST(GdiReferenceText, TextInfoPrintsTheReferenceMetrics) {
  std::string ops = kelvra::test::DataPath("gdi/text_dejavu.ops");
  std::string out = ScratchPath("text.ppm");
  std::string listing = ScratchPath("text.txt");
  std::string command = kelvra::test::ToolPath("kelvra-gdi-replay") + " " + ops + " " + out + " 80 40 > " + listing;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream got(listing), want(kelvra::test::DataPath("gdi/text_dejavu.txt"));
  std::vector<std::string> gotLines, wantLines;
  for (std::string line; std::getline(got, line);) gotLines.push_back(line);
  const std::string prefix = "# program output: ";
  for (std::string line; std::getline(want, line);)
    if (line.rfind(prefix, 0) == 0) {
      if (!line.empty() && line.back() == '\r') line.pop_back();  // the reference ran on Windows
      wantLines.push_back(line.substr(prefix.size()));
    }
  ASSERT_EQ(wantLines.size(), 3u);
  EXPECT_EQ(gotLines, wantLines);
  std::remove(out.c_str());
  std::remove(listing.c_str());
}

}  // namespace

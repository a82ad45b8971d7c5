// Resizing a picture to a thumbnail: the box filter against plain nearest sampling of
// the same picture, measured in the same run (nearest is the baseline; the ratio of the
// two is what matters). A 1600 x 1200 photo shrunk to 160 x 120, and enlarged 2x.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/imaging/bitmap.h"
#include "platform/imaging/resize.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"

namespace {

void FillPhoto(imaging::BitmapRecord* r, int bpp) {
  imaging::AllocateBitmap(r, sizeof *r, 1600, 1200, bpp);
  imaging::LockBitmap(*r);
  std::vector<std::uint8_t> row(std::size_t(r->BytesPerLine()));
  for (int y = 0; y < r->Height(); ++y) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::uint8_t(i * 7 + std::size_t(y) * 13);
    imaging::PutBitmapRow(r, row.data(), y, int(row.size()));
  }
  imaging::UnlockBitmap(*r);
}

void Resize(benchmark::State& state, imaging::ResizeMode mode, int bpp, int width, int height) {
  for (auto _ : state) {
    state.PauseTiming();
    imaging::BitmapRecord r;
    FillPhoto(&r, bpp);
    state.ResumeTiming();
    if (imaging::ResizeBitmap(&r, width, height, mode) != imaging::kSuccess) state.SkipWithError("resize failed");
    benchmark::DoNotOptimize(r.BytesPerLine());
  }
}

void BM_Thumbnail24_Nearest(benchmark::State& s) { Resize(s, imaging::ResizeMode::Nearest, 24, 160, 120); }
void BM_Thumbnail24_Resample(benchmark::State& s) { Resize(s, imaging::ResizeMode::Resample, 24, 160, 120); }
void BM_Thumbnail8_Resample(benchmark::State& s) { Resize(s, imaging::ResizeMode::Resample, 8, 160, 120); }
void BM_Enlarge24_Nearest(benchmark::State& s) { Resize(s, imaging::ResizeMode::Nearest, 24, 3200, 2400); }
void BM_Enlarge24_Resample(benchmark::State& s) { Resize(s, imaging::ResizeMode::Resample, 24, 3200, 2400); }

BENCHMARK(BM_Thumbnail24_Nearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnail24_Resample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Thumbnail8_Resample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enlarge24_Nearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Enlarge24_Resample)->Unit(benchmark::kMillisecond);

}  // namespace

// HLS conversion throughput over a 1024 x 1024 image, the work of one HLS picker repaint
// (pixel by pixel). The baseline packs the same pixels with RGB2TColor, so the ratio
// shows what the HLS arithmetic costs over touching each pixel at all.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "utils/tclrutil.h"

namespace {

constexpr int kSide = 1024;
constexpr int kPixels = kSide * kSide;

struct HlsPixel {
  double h, l, s;
};

// A picker-like image: hue across, lightness down, full saturation.
std::vector<HlsPixel> PickerImage() {
  std::vector<HlsPixel> image(kPixels);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) image[y * kSide + x] = {x * 360.0 / kSide, y / (kSide - 1.0), 1.0};
  return image;
}

// Every colour channel mix: red and green across, blue down in steps.
std::vector<std::uint32_t> RgbImage() {
  std::vector<std::uint32_t> image(kPixels);
  for (int i = 0; i < kPixels; ++i) image[i] = static_cast<std::uint32_t>(i) * 16u + (i >> 4);
  return image;
}

void BM_Baseline_RGB2TColor(benchmark::State& state) {
  const std::vector<std::uint32_t> image = RgbImage();
  std::vector<vcl::TColor> out(kPixels);
  for (auto _ : state) {
    for (int i = 0; i < kPixels; ++i) {
      const std::uint32_t c = image[i];
      out[i] = kelvra::RGB2TColor(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                  static_cast<std::uint8_t>(c));
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}

void BM_HLS2RGB(benchmark::State& state) {
  const std::vector<HlsPixel> image = PickerImage();
  std::vector<std::uint8_t> out(kPixels * 3);
  for (auto _ : state) {
    for (int i = 0; i < kPixels; ++i)
      kelvra::HLS2RGB(image[i].h, image[i].l, image[i].s, out[3 * i], out[3 * i + 1], out[3 * i + 2]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}

void BM_RGB2HLS(benchmark::State& state) {
  const std::vector<std::uint32_t> image = RgbImage();
  std::vector<HlsPixel> out(kPixels);
  for (auto _ : state) {
    for (int i = 0; i < kPixels; ++i) {
      const std::uint32_t c = image[i];
      kelvra::RGB2HLS(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                      static_cast<std::uint8_t>(c), out[i].h, out[i].l, out[i].s);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}

BENCHMARK(BM_Baseline_RGB2TColor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HLS2RGB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGB2HLS)->Unit(benchmark::kMillisecond);

}  // namespace

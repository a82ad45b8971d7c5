// Cost of the framework-exact float formatting against the C library's own conversion
// of the same values in the same run (the baseline): FloatToStr vs snprintf("%.15Lg"),
// FormatFloat("0.00") and Format("%.2f") vs snprintf("%.2Lf"), StrToFloat vs strtold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace {

// Built on the first call and then shared, so each benchmark here works from the same 1,024
// numbers; the fixed seed repeats the sequence from run to run. The size must stay a power of two
// matching the `& 1023` in the loops, which wraps index 1024 back to 0.
const std::vector<double>& Values() {
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> u(-1e6, 1e6);
    std::vector<double> v(1024);
    for (double& x : v) x = u(rng);
    return v;
  }();
  return values;
}

// The same numbers in the same order as text with six decimals, as input for the two parsing
// benchmarks.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    // The longest text, "-1000000.000000", takes 15 characters and the terminator, well within 64.
    char buf[64];
    for (double x : Values()) {
      std::snprintf(buf, sizeof buf, "%.6f", x);
      t.emplace_back(buf);
    }
    return t;
  }();
  return texts;
}

void BM_Baseline_Snprintf15g(benchmark::State& state) {
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    // The L in the format requires a long double argument; passing the plain double would be
    // undefined behaviour.
    std::snprintf(buf, sizeof buf, "%.15Lg", static_cast<long double>(Values()[i++ & 1023]));
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_Baseline_Snprintf15g);

void BM_FloatToStr(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vcl::FloatToStr(Values()[i++ & 1023]));
}
BENCHMARK(BM_FloatToStr);

void BM_Baseline_Snprintf2f(benchmark::State& state) {
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(buf, sizeof buf, "%.2Lf", static_cast<long double>(Values()[i++ & 1023]));
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_Baseline_Snprintf2f);

void BM_FormatFloat(benchmark::State& state) {
  // Made before the loop so that building the picture string is not timed.
  const vcl::AnsiString picture("0.00");
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vcl::FormatFloat(picture, Values()[i++ & 1023]));
}
BENCHMARK(BM_FormatFloat);

void BM_Format2f(benchmark::State& state) {
  const vcl::AnsiString fmt("%.2f");
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vcl::Format(fmt, Values()[i++ & 1023]));
}
BENCHMARK(BM_Format2f);

void BM_Baseline_Strtold(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(Texts()[i++ & 1023].c_str(), nullptr));
}
BENCHMARK(BM_Baseline_Strtold);

void BM_StrToFloat(benchmark::State& state) {
  // Converted before the loop, so only the parsing is timed; the order matches Texts(), so step i
  // parses the same number as the strtold baseline.
  std::vector<vcl::AnsiString> texts(Texts().begin(), Texts().end());
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vcl::StrToFloat(texts[i++ & 1023]));
}
BENCHMARK(BM_StrToFloat);

}  // namespace

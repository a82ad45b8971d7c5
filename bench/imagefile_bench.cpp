// Image file access: GetImageBitmap against a bare zlib uncompress of the same payload,
// its peak memory, WriteBlock against one zlib compress call, and batch extraction of 64
// documents on all cores against one core. Each ratio is measured in the same run, pairs
// timed alternately in one loop so that both sides see the same machine state.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_pictures.h"
#include "host/docwriter.h"
#include "imagefile/compress.h"
#include "imagefile/getimagebitmap.h"
#include "imagefile/kvmemory.h"
#include "platform/win32/gdi.h"
#include "platform/win32/kernel.h"

namespace {

using Clock = std::chrono::steady_clock;
using CompressFn = int (*)(Bytef*, uLongf*, const Bytef*, uLong);
using UncompressFn = int (*)(Bytef*, uLongf*, const Bytef*, uLong);

// zlib as the library reaches it, through the kernel's "zlib.dll".
template <typename Fn>
Fn Zlib(const char* name) {
  static const win32::HMODULE zlib = win32::LoadLibraryA("zlib.dll");
  return reinterpret_cast<Fn>(win32::GetProcAddress(zlib, name));
}

// Room for the zlib stream of n bytes, whatever they hold (zlib's own bound, rounded up).
std::size_t StreamBound(std::size_t n) { return n + n / 1000 + 64; }

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }


struct Document {
  std::string path;
  std::vector<std::uint8_t> payload;  // the zlib stream of the pixel block
  std::size_t pixelBytes = 0;
};

// The documents live on a memory file system and go when the program ends.
struct ScratchFiles {
  std::vector<std::string> paths;
  ~ScratchFiles() {
    for (const std::string& p : paths) std::remove(p.c_str());
  }
};
ScratchFiles gScratch;

Document MakeDocument(int side, const std::string& name, std::uint32_t seed) {
  Document d;
  d.path = "/dev/shm/kelvra-bench-" + std::to_string(getpid()) + "-" + name + ".kvd";
  gScratch.paths.push_back(d.path);
  const std::vector<std::uint8_t> rows = kelvra::bench::WriteGradientDocument(d.path, side, seed);
  d.pixelBytes = rows.size();
  uLongf length = StreamBound(rows.size());
  d.payload.resize(length);
  if (Zlib<CompressFn>("compress")(d.payload.data(), &length, rows.data(), rows.size()) != Z_OK) std::abort();
  d.payload.resize(length);
  return d;
}

const Document& BigDocument() {
  static const Document d = MakeDocument(4096, "big", 1);
  return d;
}

void ExtractOnce(const char* path) {
  const win32::HBITMAP bitmap = GetImageBitmap(path);
  if (bitmap == nullptr) std::abort();
  win32::DeleteObject(bitmap);
}

// The pixel block of a document alone, as a file: its length field and the payload.
std::string BlockFile(const Document& d) {
  const std::string path = d.path + ".block";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const auto m = static_cast<std::uint32_t>(d.payload.size());
  const std::uint8_t length[4] = {std::uint8_t(m), std::uint8_t(m >> 8), std::uint8_t(m >> 16), std::uint8_t(m >> 24)};
  if (f == nullptr || std::fwrite(length, 1, 4, f) != 4 || std::fwrite(d.payload.data(), 1, m, f) != m) std::abort();
  std::fclose(f);
  gScratch.paths.push_back(path);
  return path;
}

// GetImageBitmap of a 4096 × 4096 24-bit document; the baseline is zlib's uncompress of the
// same payload into a buffer allocated once. ratio = GetImageBitmap / uncompress. For the
// breakdown, ReadBlock_ms is the library's block reader alone on the same block (file read
// and inflate into a buffer allocated once); the rest of GetImageBitmap is the image
// buffer and the GDI copy to the display format.
void BM_GetImageBitmap_vs_ZlibUncompress(benchmark::State& state) {
  const Document& d = BigDocument();
  const std::string block = BlockFile(d);
  std::vector<std::uint8_t> out(d.pixelBytes);
  const auto uncompress = Zlib<UncompressFn>("uncompress");
  double base = 0, ours = 0, reader = 0;
  for (auto _ : state) {
    {
      const auto t = Clock::now();
      const win32::HANDLE f = win32::CreateFileA(block.c_str(), win32::GENERIC_READ, win32::FILE_SHARE_READ, nullptr,
                                                 win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
      if (!kelvra::ReadBlock(f, out.data(), static_cast<std::uint32_t>(out.size()), kelvra::kBlockModeZlib))
        std::abort();
      win32::CloseHandle(f);
      reader += Seconds(Clock::now() - t);
    }
    auto t0 = Clock::now();
    uLongf length = out.size();
    if (uncompress(out.data(), &length, d.payload.data(), d.payload.size()) != Z_OK) std::abort();
    benchmark::DoNotOptimize(out.data());
    auto t1 = Clock::now();
    ExtractOnce(d.path.c_str());
    auto t2 = Clock::now();
    base += Seconds(t1 - t0);
    ours += Seconds(t2 - t1);
  }
  state.counters["uncompress_ms"] = 1000 * base / double(state.iterations());
  state.counters["GetImageBitmap_ms"] = 1000 * ours / double(state.iterations());
  state.counters["ReadBlock_ms"] = 1000 * reader / double(state.iterations());
  state.counters["ratio"] = ours / base;
  state.counters["ReadBlock_ratio"] = reader / base;
  state.counters["payload_MiB"] = double(d.payload.size()) / (1 << 20);
}
BENCHMARK(BM_GetImageBitmap_vs_ZlibUncompress)->Unit(benchmark::kMillisecond)->Iterations(8);

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return -1;
}

// Peak memory of one GetImageBitmap call, in a child process: the high-water mark of the
// resident set (reset through clear_refs) above what the child held before the call. The
// budget is payload + pixels + the 32-bit output bitmap, plus 5 %.
void BM_GetImageBitmap_PeakMemory(benchmark::State& state) {
  const Document& d = BigDocument();
  const double budget = 1.05 * double(d.payload.size() + d.pixelBytes + std::size_t(4096) * 4096 * 4);
  double peak = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
      std::ofstream("/proc/self/clear_refs") << "5";
      const long before = StatusKiB("VmRSS:");
      const win32::HBITMAP bitmap = GetImageBitmap(d.path.c_str());
      const long high = StatusKiB("VmHWM:");
      const double bytes = bitmap ? double(high - before) * 1024 : -1;
      if (write(fds[1], &bytes, sizeof(bytes)) != sizeof(bytes)) _exit(1);
      _exit(0);
    }
    double bytes = -1;
    if (read(fds[0], &bytes, sizeof(bytes)) != sizeof(bytes) || bytes < 0) std::abort();
    waitpid(child, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    peak = std::max(peak, bytes);
  }
  state.counters["peak_MiB"] = peak / (1 << 20);
  state.counters["budget_MiB"] = budget / (1 << 20);
  state.counters["peak_over_budget"] = peak / budget;
}
BENCHMARK(BM_GetImageBitmap_PeakMemory)->Iterations(3);

// WriteBlock of 16 MiB of random bytes in mode 2 (stored raw, as zlib cannot shrink them);
// the baseline is one zlib compress call of the same bytes. ratio = WriteBlock / compress.
void BM_WriteBlock_vs_ZlibCompress(benchmark::State& state) {
  const std::size_t n = 16u << 20;
  std::vector<std::uint8_t> data(n);
  std::mt19937 rng(3);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  std::vector<std::uint8_t> out(StreamBound(n));
  const auto compress = Zlib<CompressFn>("compress");
  const std::string path = "/dev/shm/kelvra-bench-" + std::to_string(getpid()) + "-block.bin";
  double base = 0, ours = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    uLongf length = out.size();
    if (compress(out.data(), &length, data.data(), n) != Z_OK) std::abort();
    benchmark::DoNotOptimize(out.data());
    auto t1 = Clock::now();
    const win32::HANDLE file = win32::CreateFileA(path.c_str(), win32::GENERIC_WRITE, 0, nullptr,
                                                  win32::CREATE_ALWAYS, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!kelvra::WriteBlock(file, data.data(), static_cast<std::uint32_t>(n), kelvra::kBlockModeZlib)) std::abort();
    win32::CloseHandle(file);
    auto t2 = Clock::now();
    base += Seconds(t1 - t0);
    ours += Seconds(t2 - t1);
  }
  std::remove(path.c_str());
  state.counters["compress_ms"] = 1000 * base / double(state.iterations());
  state.counters["WriteBlock_ms"] = 1000 * ours / double(state.iterations());
  state.counters["ratio"] = ours / base;
}
BENCHMARK(BM_WriteBlock_vs_ZlibCompress)->Unit(benchmark::kMillisecond)->Iterations(5);

// 64 documents of 1024 × 1024 pixels made into bitmaps, on one thread and on one thread
// per core: scaling = time on one thread / time on all, efficiency = scaling / cores. For
// reference, the same 64 payloads inflated alone (zlib into fresh buffers, no file, no
// GDI) show how far this machine scales such work at all.
void BM_BatchExtraction_Scaling(benchmark::State& state) {
  static const std::vector<Document> docs = [] {
    std::vector<Document> v;
    for (int i = 0; i < 64; ++i) v.push_back(MakeDocument(1024, "batch" + std::to_string(i), 10 + i));
    return v;
  }();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  auto run = [&](unsigned threads, auto job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < docs.size();) job(docs[i]);
    };
    const auto t0 = Clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return Seconds(Clock::now() - t0);
  };
  auto extract = [](const Document& d) { ExtractOnce(d.path.c_str()); };
  const auto uncompress = Zlib<UncompressFn>("uncompress");
  auto inflate = [uncompress](const Document& d) {
    std::vector<std::uint8_t> out(d.pixelBytes);
    uLongf length = out.size();
    if (uncompress(out.data(), &length, d.payload.data(), d.payload.size()) != Z_OK) std::abort();
  };
  double one = 0, all = 0, refOne = 0, refAll = 0;
  for (auto _ : state) {
    one += run(1, extract);
    all += run(cores, extract);
    refOne += run(1, inflate);
    refAll += run(cores, inflate);
  }
  state.counters["cores"] = cores;
  state.counters["one_thread_ms"] = 1000 * one / double(state.iterations());
  state.counters["all_cores_ms"] = 1000 * all / double(state.iterations());
  state.counters["scaling"] = one / all;
  state.counters["efficiency"] = one / all / cores;
  state.counters["inflate_only_scaling"] = refOne / refAll;
}
BENCHMARK(BM_BatchExtraction_Scaling)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

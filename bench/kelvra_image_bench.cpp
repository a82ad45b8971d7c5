// kelvra-image as a user runs it, against the tools a user would compare it with, each
// pair measured alternately in the same run:
// - a 4096 × 4096 24-bit document to PNG against PIL saving the same pixels from a raw
//   file at compress_level 1 (PIL's time measured inside Python, without its start-up);
//   the sizes against PIL's default level; the tool's peak memory against the payload
//   and 64 MiB;
// - a 256-pixel thumbnail of that document against gdk-pixbuf-thumbnailer on the
//   equivalent PNG: time and peak memory (each program's own, taken by a small meter
//   process between);
// - a batch of 64 documents of 1024 × 1024 on all cores against one, beside the speed-up
//   of inflating the same 64 payloads alone (each of the four run once untimed first; every
//   batch writes into an empty folder); and beside the speed-up of the same inflating in a
//   process of its own, as the tool must run (fresh memory, start and exit timed too), to
//   tell the cost of being a fresh process from the tool's own.
// Figures are medians over the iterations, so one run disturbed by other work on the
// machine does not move them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_pictures.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A folder on a memory file system, removed when the program ends.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = "/dev/shm/kelvra-image-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string File(const std::string& name) const { return (dir / name).string(); }
};
Scratch& Files() {
  static Scratch s;
  return s;
}

std::string BinDir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

struct Run {
  double seconds = 0;
  long peakKiB = 0;
  std::string err;
};

// Runs a program (no shell) through the meter, with standard output to `out`; its wall
// time and its own peak resident memory. Aborts when it fails.
Run Spawn(const std::vector<std::string>& args, const std::string& out = "/dev/null") {
  const std::string meter = BinDir() + "/kelvra_bench_peak_memory";
  const std::string errFile = Files().File("stderr.txt");
  std::vector<char*> argv{const_cast<char*>(meter.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const auto t0 = Clock::now();
  if (posix_spawn(&pid, meter.c_str(), &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  Run r;
  r.seconds = Seconds(Clock::now() - t0);
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const std::size_t at = r.err.rfind("peak KiB: ");
  if (at != std::string::npos) r.peakKiB = std::stol(r.err.substr(at + 10));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n%s", args.front().c_str(), r.err.c_str());
    std::abort();
  }
  return r;
}

std::string Tool() { return BinDir() + "/kelvra-image"; }

struct Picture {
  std::string document;
  std::string raw;  // the pixels as red, green, blue rows, no padding
  std::vector<std::uint8_t> payload;
  int side = 0;
};

Picture MakePicture(int side, const std::string& name, std::uint32_t seed, bool withRaw) {
  Picture p;
  p.side = side;
  p.document = Files().File(name + ".kvd");
  const std::vector<std::uint8_t> rows = kelvra::bench::WriteGradientDocument(p.document, side, seed);
  const std::size_t pitch = rows.size() / std::size_t(side);
  uLongf length = compressBound(uLong(rows.size()));
  p.payload.resize(length);
  if (compress(p.payload.data(), &length, rows.data(), uLong(rows.size())) != Z_OK) std::abort();
  p.payload.resize(length);
  if (withRaw) {
    p.raw = Files().File(name + ".rgb");
    std::ofstream out(p.raw, std::ios::binary);
    std::vector<std::uint8_t> rgb(std::size_t(side) * 3);
    for (int y = 0; y < side; ++y) {
      const std::uint8_t* row = rows.data() + std::size_t(y) * pitch;
      for (int x = 0; x < side; ++x) rgb[3 * x] = row[3 * x + 2], rgb[3 * x + 1] = row[3 * x + 1], rgb[3 * x + 2] = row[3 * x];
      out.write(reinterpret_cast<const char*>(rgb.data()), std::streamsize(rgb.size()));
    }
  }
  return p;
}

const Picture& Big() {
  static const Picture p = MakePicture(4096, "big", 1, true);
  return p;
}

// PIL (Debian's python3-pil) saving the raw pixels: the seconds of frombytes and save,
// timed inside Python.
double PilSave(const Picture& p, const std::string& png, int level) {
  const std::string script =
      "import sys, time\n"
      "from PIL import Image\n"
      "data = open(sys.argv[1], 'rb').read()\n"
      "t = time.perf_counter()\n"
      "Image.frombytes('RGB', (int(sys.argv[3]), int(sys.argv[3])), data).save(sys.argv[2], **({} if sys.argv[4] == "
      "'default' else {'compress_level': int(sys.argv[4])}))\n"
      "print(time.perf_counter() - t)\n";
  const std::string out = Files().File("pil.txt");
  Spawn({"/usr/bin/python3", "-c", script, p.raw, png, std::to_string(p.side), level < 0 ? "default" : std::to_string(level)},
        out);
  std::ifstream in(out);
  double seconds = 0;
  in >> seconds;
  return seconds;
}

void BM_Png_vs_Pil(benchmark::State& state) {
  const Picture& p = Big();
  const std::string ours = Files().File("ours.png"), pil = Files().File("pil.png"), pilDefault = Files().File("pil6.png");
  PilSave(p, pilDefault, -1);
  std::vector<double> tool, base;
  long peak = 0;
  for (auto _ : state) {
    const Run r = Spawn({Tool(), p.document, "-o", ours});
    tool.push_back(r.seconds);
    peak = std::max(peak, r.peakKiB);
    base.push_back(PilSave(p, pil, 1));
  }
  // Full-size output may hold the payload and 64 MiB beside it.
  const double budget = double(fs::file_size(p.document)) + 64.0 * (1 << 20);
  state.counters["peak_MiB"] = double(peak) / 1024;
  state.counters["peak_over_budget"] = double(peak) * 1024 / budget;
  state.counters["kelvra_image_ms"] = 1000 * Median(tool);
  state.counters["pil_level1_ms"] = 1000 * Median(base);
  state.counters["ratio"] = Median(tool) / Median(base);
  state.counters["png_MB"] = double(fs::file_size(ours)) / 1e6;
  state.counters["pil_level1_MB"] = double(fs::file_size(pil)) / 1e6;
  state.counters["pil_default_MB"] = double(fs::file_size(pilDefault)) / 1e6;
  state.counters["size_over_pil_default"] = double(fs::file_size(ours)) / double(fs::file_size(pilDefault));
}
BENCHMARK(BM_Png_vs_Pil)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Thumbnail_vs_GdkPixbuf(benchmark::State& state) {
  const Picture& p = Big();
  const std::string equivalent = Files().File("equivalent.png");
  Spawn({Tool(), p.document, "-o", equivalent});
  const std::string ours = Files().File("thumb.png"), theirs = Files().File("thumb-pixbuf.png");
  std::vector<double> tool, base;
  long toolPeak = 0, basePeak = 0;
  for (auto _ : state) {
    const Run a = Spawn({Tool(), "-s", "256", p.document, "-o", ours});
    const Run b = Spawn({"/usr/bin/gdk-pixbuf-thumbnailer", "-s", "256", equivalent, theirs});
    tool.push_back(a.seconds), base.push_back(b.seconds);
    toolPeak = std::max(toolPeak, a.peakKiB), basePeak = std::max(basePeak, b.peakKiB);
  }
  state.counters["kelvra_image_ms"] = 1000 * Median(tool);
  state.counters["pixbuf_ms"] = 1000 * Median(base);
  state.counters["time_ratio"] = Median(tool) / Median(base);
  state.counters["kelvra_image_peak_MiB"] = double(toolPeak) / 1024;
  state.counters["pixbuf_peak_MiB"] = double(basePeak) / 1024;
  state.counters["memory_ratio"] = double(toolPeak) / double(basePeak);
}
BENCHMARK(BM_Thumbnail_vs_GdkPixbuf)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Batch_Scaling(benchmark::State& state) {
  static const std::vector<Picture> docs = [] {
    std::vector<Picture> v;
    for (int i = 0; i < 64; ++i) v.push_back(MakePicture(1024, "batch" + std::to_string(i), 10 + i, false));
    return v;
  }();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::string outDir = Files().File("out");
  std::vector<std::string> batch{Tool()};
  for (const Picture& p : docs) batch.push_back(p.document);
  batch.insert(batch.end(), {"-d", outDir, "-j"});
  auto tool = [&](unsigned threads) {
    std::error_code ec;
    fs::remove_all(outDir, ec);  // untimed: every batch starts from an empty folder
    std::vector<std::string> args = batch;
    args.push_back(std::to_string(threads));
    return Spawn(args).seconds;
  };
  // The reference: the 64 payloads inflated by zlib into fresh buffers, no file, no PNG.
  auto inflate = [&](unsigned threads) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < docs.size();) {
        std::vector<std::uint8_t> out(std::size_t(1024) * 1024 * 3);
        uLongf length = uLongf(out.size());
        if (uncompress(out.data(), &length, docs[i].payload.data(), uLong(docs[i].payload.size())) != Z_OK)
          std::abort();
      }
    };
    const auto t0 = Clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return Seconds(Clock::now() - t0);
  };
  // The second reference: the payloads as files, inflated by a process of their own.
  std::vector<std::string> fresh{BinDir() + "/kelvra_bench_inflate_payloads", "", std::to_string(1024 * 1024 * 3)};
  for (std::size_t i = 0; i < docs.size(); ++i) {
    fresh.push_back(Files().File("batch" + std::to_string(i) + ".z"));
    std::ofstream(fresh.back(), std::ios::binary)
        .write(reinterpret_cast<const char*>(docs[i].payload.data()), std::streamsize(docs[i].payload.size()));
  }
  auto inflateFresh = [&](unsigned threads) {
    fresh[1] = std::to_string(threads);
    return Spawn(fresh).seconds;
  };
  // Warm: the program, its libraries and the documents read once, the threads' memory
  // of the inflating reference taken from the system once.
  tool(1), tool(cores), inflate(1), inflate(cores), inflateFresh(1), inflateFresh(cores);
  std::vector<double> one, all, refOne, refAll, freshOne, freshAll;
  for (auto _ : state) {
    one.push_back(tool(1));
    all.push_back(tool(cores));
    refOne.push_back(inflate(1));
    refAll.push_back(inflate(cores));
    freshOne.push_back(inflateFresh(1));
    freshAll.push_back(inflateFresh(cores));
  }
  const double scaling = Median(one) / Median(all), reference = Median(refOne) / Median(refAll);
  const double freshReference = Median(freshOne) / Median(freshAll);
  state.counters["cores"] = cores;
  state.counters["one_thread_ms"] = 1000 * Median(one);
  state.counters["all_cores_ms"] = 1000 * Median(all);
  state.counters["inflate_one_ms"] = 1000 * Median(refOne);
  state.counters["inflate_all_ms"] = 1000 * Median(refAll);
  state.counters["scaling"] = scaling;
  state.counters["inflate_only_scaling"] = reference;
  state.counters["scaling_over_inflate"] = scaling / reference;
  state.counters["fresh_inflate_one_ms"] = 1000 * Median(freshOne);
  state.counters["fresh_inflate_all_ms"] = 1000 * Median(freshAll);
  state.counters["fresh_inflate_scaling"] = freshReference;
  state.counters["scaling_over_fresh_inflate"] = scaling / freshReference;
}
BENCHMARK(BM_Batch_Scaling)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

// A second reference for the batch benchmark: inflates zlib payload files in a process of
// its own, as a batch tool must, so the threads' memory is fresh and the process starts
// and ends inside the measured time. Usage: inflate_payloads THREADS OUT_BYTES FILE...
// Each file is read and inflated into a new buffer of OUT_BYTES; exits 1 on any failure.
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s THREADS OUT_BYTES FILE...\n", argv[0]);
    return 2;
  }
  const unsigned threads = unsigned(std::max(1, std::atoi(argv[1])));
  const std::size_t outBytes = std::strtoull(argv[2], nullptr, 10);
  std::atomic<int> next{3};
  std::atomic<bool> failed{false};
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < argc;) {
      std::ifstream f(argv[i], std::ios::binary | std::ios::ate);
      std::vector<unsigned char> in(std::size_t(std::max<std::streamoff>(0, f.tellg())));
      f.seekg(0).read(reinterpret_cast<char*>(in.data()), std::streamsize(in.size()));
      std::vector<unsigned char> out(outBytes);
      uLongf length = uLongf(out.size());
      if (!f || uncompress(out.data(), &length, in.data(), uLong(in.size())) != Z_OK) failed = true;
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return failed ? 1 : 0;
}

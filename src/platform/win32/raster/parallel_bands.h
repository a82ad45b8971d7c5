#pragma once
// Internal to the software GDI: splitting a large job over a few threads. Used where one
// call streams through tens of megabytes (clearing fresh pages, converting a large
// picture), which one core does at a fraction of the machine's memory speed.
#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace win32::raster {

// Calls job(begin, end) on consecutive bands covering [0, count), each at least minBand
// long, on at most maxThreads threads (the calling one included). When no thread can be
// started, the calling thread does the remaining bands itself.
template <typename Job>
void RunInBands(std::size_t count, std::size_t minBand, std::size_t maxThreads, Job job) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t bands = std::max<std::size_t>(1, std::min({cores, maxThreads, count / std::max<std::size_t>(1, minBand)}));
  const std::size_t band = (count + bands - 1) / bands;
  std::vector<std::thread> pool;
  std::size_t started = 1;  // band 0 is the calling thread's
  try {
    for (; started < bands; ++started)
      pool.emplace_back(job, started * band, std::min(count, (started + 1) * band));
  } catch (const std::system_error&) {
    if (started * band < count) job(started * band, count);
  }
  job(std::size_t{0}, std::min(count, band));
  for (std::thread& t : pool) t.join();
}

}  // namespace win32::raster

/*
 * Rounds a buffer's address range inward to page boundaries and hands the rest to madvise; off
 * Linux neither function touches the memory.
 */
#include "imagefile/largepages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kelvra {

void AdviseLargePages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(start);
  // A buffer at 3 MiB, 6 MiB long, gives 4 to 8 MiB: two large pages.
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
  // Only whole large pages inside the buffer: the memory around it belongs to others.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

std::size_t ReleaseWholePages([[maybe_unused]] unsigned char* base, std::size_t from, [[maybe_unused]] std::size_t to) {
#if defined(__linux__)
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  const std::uintptr_t first = (start + from + page - 1) / page * page;
  const std::uintptr_t last = (start + to) / page * page;
  // A range within one page can put last below first, and the unsigned length would wrap.
  if (last <= first) return from;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  // Ends on a page boundary, not at `to`: with 4096-byte pages and an aligned base, 0 to 5000
  // returns 4096, so a later call can still release the page holding byte 5000.
  return last - start;
#else
  return from;
#endif
}

}  // namespace kelvra

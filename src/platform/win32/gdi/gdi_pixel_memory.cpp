#include "platform/win32/gdi/gdi_pixel_memory.h"

#include <cstdlib>

#include "platform/win32/raster/parallel_bands.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace win32::gdi {
namespace {

std::uint8_t* HeapBlock(std::size_t bytes, bool cleared) {
  if (bytes == 0) bytes = 1;
  return static_cast<std::uint8_t*>(cleared ? std::calloc(bytes, 1) : std::malloc(bytes));
}

}  // namespace

#if defined(__linux__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

// Whole small pages: the part past the last whole large page stays in small pages, so
// no large page is cleared for a few bytes.
std::size_t MappedLength(std::size_t bytes) { return (bytes + kPage - 1) & ~(kPage - 1); }

// Maps one large page more than needed and gives back the unaligned head and the tail.
std::uint8_t* MapLargePages(std::size_t length) {
  void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (begin + kLargePage - 1) & ~std::uintptr_t(kLargePage - 1);
  if (aligned > begin) munmap(raw, aligned - begin);
  const std::size_t tail = kLargePage - (aligned - begin);
  munmap(reinterpret_cast<void*>(aligned + length), tail);
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<std::uint8_t*>(aligned);
}

// Clearing pages is most of the cost of a large block's first use and runs on one core,
// in the thread that first touches them. Here several threads each write one zero byte
// per page of their share, so the system supplies and clears the pages at once, in a
// fraction of the time.
void FaultInParallel(std::uint8_t* block, std::size_t length) {
  constexpr std::size_t kBandPages = (std::size_t{8} << 20) / kPage;
  raster::RunInBands(length / kPage, kBandPages, 8, [block](std::size_t first, std::size_t last) {
    for (std::size_t page = first; page < last; ++page) static_cast<volatile std::uint8_t*>(block)[page * kPage] = 0;
  });
}

}  // namespace

std::uint8_t* AllocatePixelMemory(std::size_t bytes, bool cleared) {
  if (bytes < kLargePixelBlock) return HeapBlock(bytes, cleared);
  const std::size_t length = MappedLength(bytes);
  std::uint8_t* block = MapLargePages(length);
  if (block != nullptr) FaultInParallel(block, length);
  return block;
}

void FreePixelMemory(std::uint8_t* block, std::size_t bytes) {
  if (block == nullptr) return;
  if (bytes < kLargePixelBlock) {
    std::free(block);
    return;
  }
  munmap(block, MappedLength(bytes));
}

#else

// Without the hint every block comes from the heap.
std::uint8_t* AllocatePixelMemory(std::size_t bytes, bool cleared) { return HeapBlock(bytes, cleared); }

void FreePixelMemory(std::uint8_t* block, std::size_t) { std::free(block); }

#endif

}  // namespace win32::gdi

#include "platform/win32/gdi_pixel_memory.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace win32::gdi {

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

}  // namespace

std::uint8_t* AllocatePixelMemory(std::size_t bytes) {
  if (bytes < kLargePixelBlock) return static_cast<std::uint8_t*>(std::calloc(bytes == 0 ? 1 : bytes, 1));
  return MapLargePages(MappedLength(bytes));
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
std::uint8_t* AllocatePixelMemory(std::size_t bytes) {
  return static_cast<std::uint8_t*>(std::calloc(bytes == 0 ? 1 : bytes, 1));
}

void FreePixelMemory(std::uint8_t* block, std::size_t) { std::free(block); }

#endif

}  // namespace win32::gdi

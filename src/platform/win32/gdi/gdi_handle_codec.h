#pragma once
// Internal to the software GDI.
// How a handle-table slot and its generation are packed into a pointer-sized handle:
// the slot index + 1 in the low 24 bits, the generation in the bits above, as many as
// the pointer has (40 on 64-bit targets, 8 on 32-bit ones). The generation counts modulo
// that width; a deleted handle names no later object until its slot has been reused that
// many times.
#include <cstdint>
#include <limits>

namespace win32::gdi {

template <typename Word>
struct HandleCodec {
  static constexpr int kIndexBits = 24;
  static constexpr int kGenerationBits = std::numeric_limits<Word>::digits - kIndexBits;
  static constexpr std::uint32_t kMaxSlots = (std::uint32_t{1} << kIndexBits) - 1;
  static constexpr std::uint64_t kGenerationMask = (std::uint64_t{1} << kGenerationBits) - 1;

  // The generation after g, within the handle's width.
  static constexpr std::uint64_t Next(std::uint64_t g) { return (g + 1) & kGenerationMask; }

  static constexpr Word Encode(std::uint32_t index, std::uint64_t generation) {
    return static_cast<Word>((generation & kGenerationMask) << kIndexBits) | static_cast<Word>(index + 1);
  }
  static constexpr bool Decode(Word v, std::uint32_t& index, std::uint64_t& generation) {
    const auto low = static_cast<std::uint32_t>(v & ((Word{1} << kIndexBits) - 1));
    if (low == 0 || low > kMaxSlots) return false;
    index = low - 1;
    generation = static_cast<std::uint64_t>(v >> kIndexBits);
    return true;
  }
};

}  // namespace win32::gdi

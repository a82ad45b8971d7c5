// The packing of slot and generation into handles, for both pointer widths, so the 32-bit
// layout is checked on a 64-bit machine too.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32/gdi/gdi_handle_codec.h"

namespace win32::gdi {
namespace {

template <typename Word>
void ExpectRoundTrips() {
  using Codec = HandleCodec<Word>;
  const std::uint64_t lastGeneration = Codec::kGenerationMask;
  for (std::uint32_t index : {0u, 1u, 0xABCDEu, Codec::kMaxSlots - 1}) {
    for (std::uint64_t generation : {std::uint64_t{1}, std::uint64_t{0x5A}, lastGeneration}) {
      const Word h = Codec::Encode(index, generation);
      std::uint32_t i = 0;
      std::uint64_t g = 0;
      ASSERT_TRUE(Codec::Decode(h, i, g)) << index << " " << generation;
      EXPECT_EQ(i, index);
      EXPECT_EQ(g, generation);
    }
  }
  // The generation wraps within the handle's width, never into the index bits.
  EXPECT_EQ(Codec::Next(lastGeneration), 0u);
  std::uint32_t i = 0;
  std::uint64_t g = 0;
  ASSERT_TRUE(Codec::Decode(Codec::Encode(7, Codec::Next(lastGeneration)), i, g));
  EXPECT_EQ(i, 7u);
  EXPECT_EQ(g, 0u);
  // Index bits of zero (no slot) are not a handle.
  EXPECT_FALSE(Codec::Decode(Word{0}, i, g));
  EXPECT_FALSE(Codec::Decode(Word{1} << Codec::kIndexBits, i, g));
}

TEST(GdiHandleCodec, ThirtyTwoBitHandlesKeepIndexAndGeneration) {
  static_assert(HandleCodec<std::uint32_t>::kGenerationBits == 8);
  ExpectRoundTrips<std::uint32_t>();
}

TEST(GdiHandleCodec, SixtyFourBitHandlesKeepIndexAndGeneration) {
  static_assert(HandleCodec<std::uint64_t>::kGenerationBits == 40);
  ExpectRoundTrips<std::uint64_t>();
}

}  // namespace
}  // namespace win32::gdi

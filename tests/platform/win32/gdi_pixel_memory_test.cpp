// Pixel memory: zero-filled and fully usable below and above the size from which blocks
// are mapped and faulted in up front.
#include "platform/win32/gdi/gdi_pixel_memory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace win32::gdi;

namespace {

TEST(GdiPixelMemory, BlocksAreZeroFilledAndWritableToTheirLastByte) {
  const std::size_t sizes[] = {4, 4096 + 3, kLargePixelBlock - 1, kLargePixelBlock, kLargePixelBlock + 12345,
                               2 * kLargePixelBlock + 4096};
  for (std::size_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    for (int round = 0; round < 2; ++round) {  // the second round may reuse freed memory
      std::uint8_t* block = AllocatePixelMemory(bytes);
      ASSERT_NE(block, nullptr);
      std::uint8_t anyBits = 0;
      for (std::size_t i = 0; i < bytes; ++i) anyBits |= block[i];
      EXPECT_EQ(anyBits, 0);
      std::memset(block, 0xA5, bytes);
      EXPECT_EQ(block[bytes - 1], 0xA5);
      FreePixelMemory(block, bytes);
    }
  }
  FreePixelMemory(nullptr, kLargePixelBlock);  // ignored
}

}  // namespace

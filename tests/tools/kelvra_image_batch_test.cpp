// How many documents kelvra-image's batch converts at once: the count asked for, the
// documents there are, and what fits in the memory budget, whichever is least.
#include <gtest/gtest.h>

#include <cstdint>

#include "batch.h"

namespace kelvra::tool {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

TEST(BatchThreads, TheCountTheDocumentsAndTheMemoryEachLimitIt) {
  EXPECT_EQ(BatchThreads(3, 64, 64 * kGiB), 3u);  // the count asked for
  EXPECT_EQ(BatchThreads(16, 2, 64 * kGiB), 2u);  // no more than the documents
  EXPECT_EQ(BatchThreads(16, 0, 64 * kGiB), 1u);  // never none
  // A budget too small for one document still converts them, one at a time.
  EXPECT_EQ(BatchThreads(16, 64, 0), 1u);
  EXPECT_EQ(BatchThreads(16, 64, 1), 1u);
  // Within a budget, documents are admitted by their memory, not by the count: twice
  // the budget admits about twice as many, and a large count asked for does not pass it.
  const std::size_t one = BatchThreads(1000, 1000, 1 * kGiB), two = BatchThreads(1000, 1000, 2 * kGiB);
  EXPECT_GT(one, 1u);
  EXPECT_LT(one, 100u);
  EXPECT_GE(two, 2 * one);
  EXPECT_LE(two, 2 * one + 1);
}

}  // namespace
}  // namespace kelvra::tool

/*
 * Checks copying rows in and out of a bitmap record, which is allowed only between LockBitmap and
 * UnlockBitmap. Row calls return the number of bytes moved or an error code, so the tests compare
 * that result as well as the bytes. Locks are counted per record: they nest, and access ends with
 * the last unlock. The last test shares one record between threads to show that this count and the
 * reads hold up under concurrent use.
 */
#include "platform/imaging/rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/imaging/results.h"

namespace imaging {
namespace {

TEST(BitmapRows, RoundTripTopRowFirst) {
  BitmapRecord r;
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 3, 3, 24), kSuccess);  // pitch 12: 9 bytes + 3 padding
  ASSERT_EQ(LockBitmap(r), kSuccess);
  for (int y = 0; y < 3; ++y) {
    std::vector<std::uint8_t> row(12);
    // The high hex digit names the row and the low one the byte, so a value shows where it came
    // from: 0x1B is row 1, byte 11. The padding bytes 9 to 11 are filled and compared too.
    for (int i = 0; i < 12; ++i) row[std::size_t(i)] = std::uint8_t(y * 16 + i);
    ASSERT_EQ(PutBitmapRow(&r, row.data(), y, 12), 12);
  }
  std::vector<std::uint8_t> row(12);
  ASSERT_EQ(GetBitmapRow(r, row.data(), 0, 12), 12);
  EXPECT_EQ(row[0], 0x00);
  EXPECT_EQ(row[11], 0x0B);
  ASSERT_EQ(GetBitmapRow(r, row.data(), 2, 12), 12);
  EXPECT_EQ(row[0], 0x20);

  // A shorter count moves only that many bytes; a longer one stops at the row's end.
  std::vector<std::uint8_t> part(4, 0xEE);
  // The 0xEE filler shows where writing stopped: two bytes are replaced and the next two must
  // survive.
  EXPECT_EQ(GetBitmapRow(r, part.data(), 1, 2), 2);
  EXPECT_EQ(part, (std::vector<std::uint8_t>{0x10, 0x11, 0xEE, 0xEE}));
  std::vector<std::uint8_t> big(40, 0xEE);
  EXPECT_EQ(GetBitmapRow(r, big.data(), 1, 40), 12);
  EXPECT_EQ(big[11], 0x1B);
  EXPECT_EQ(big[12], 0xEE);
  EXPECT_EQ(UnlockBitmap(r), kSuccess);
}

TEST(BitmapRows, RefuseAccessOutsideALockOrTheRecord) {
  BitmapRecord r;
  std::uint8_t buf[8] = {};
  EXPECT_EQ(LockBitmap(r), kErrorNotAllocated);
  EXPECT_EQ(GetBitmapRow(r, buf, 0, 8), kErrorNotAllocated);
  ASSERT_EQ(AllocateBitmap(&r, sizeof r, 2, 2, 8), kSuccess);
  EXPECT_EQ(GetBitmapRow(r, buf, 0, 4), kErrorNotLocked);
  EXPECT_EQ(PutBitmapRow(&r, buf, 0, 4), kErrorNotLocked);
  EXPECT_EQ(UnlockBitmap(r), kErrorNotLocked);

  ASSERT_EQ(LockBitmap(r), kSuccess);
  ASSERT_EQ(LockBitmap(r), kSuccess);  // locks nest
  // With two rows the valid indexes are 0 and 1, so -1 and 2 sit just outside each end. The record
  // is locked here, so the refusal comes from the argument itself.
  EXPECT_EQ(GetBitmapRow(r, buf, -1, 4), kErrorBadArgument);
  EXPECT_EQ(GetBitmapRow(r, buf, 2, 4), kErrorBadArgument);
  EXPECT_EQ(GetBitmapRow(r, buf, 0, 0), kErrorBadArgument);
  EXPECT_EQ(GetBitmapRow(r, nullptr, 0, 4), kErrorBadArgument);
  EXPECT_EQ(PutBitmapRow(nullptr, buf, 0, 4), kErrorNotAllocated);
  EXPECT_EQ(UnlockBitmap(r), kSuccess);
  EXPECT_EQ(GetBitmapRow(r, buf, 1, 4), 4);  // still locked once
  EXPECT_EQ(UnlockBitmap(r), kSuccess);
  EXPECT_EQ(GetBitmapRow(r, buf, 1, 4), kErrorNotLocked);
}

// Several threads read one record while others make and fill their own.
TEST(BitmapRows, ReadAndMadeOnSeveralThreadsAtOnce) {
  BitmapRecord shared;
  ASSERT_EQ(AllocateBitmap(&shared, sizeof shared, 64, 64, 8), kSuccess);
  ASSERT_EQ(LockBitmap(shared), kSuccess);
  std::vector<std::uint8_t> row(64);
  for (int y = 0; y < 64; ++y) {
    // At a given x, x ^ y differs for every y, so a row read from the wrong place mismatches in
    // all 64 bytes.
    for (int x = 0; x < 64; ++x) row[std::size_t(x)] = std::uint8_t(x ^ y);
    ASSERT_EQ(PutBitmapRow(&shared, row.data(), y, 64), 64);
  }
  ASSERT_EQ(UnlockBitmap(shared), kSuccess);

  // One counter per thread, so the threads write to separate elements and need no mutex; they are
  // read after the joins.
  std::vector<int> bad(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop changes it while earlier threads are still running.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> got(64);
        if (LockBitmap(shared) != kSuccess) ++bad[std::size_t(t)];
        for (int y = 0; y < 64; ++y) {
          GetBitmapRow(shared, got.data(), y, 64);
          for (int x = 0; x < 64; ++x) bad[std::size_t(t)] += got[std::size_t(x)] != std::uint8_t(x ^ y);
        }
        if (UnlockBitmap(shared) != kSuccess) ++bad[std::size_t(t)];
        BitmapRecord own;
        if (AllocateBitmap(&own, sizeof own, 17 + t, 9, 24) != kSuccess) ++bad[std::size_t(t)];
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(bad[std::size_t(t)], 0) << "thread " << t;
  // Eight threads of 50 rounds make 400 locks and 400 unlocks; a lost update in the count would
  // leave the record locked or make an unlock fail early.
  EXPECT_EQ(UnlockBitmap(shared), kErrorNotLocked);  // every lock was given back
}

}  // namespace
}  // namespace imaging

/*
 * Checks the process heap as a caller sees it: zeroed allocation, the count of live blocks,
 * refusal of foreign or already freed pointers, and forced allocation failure. The tests share one
 * heap with its block count and failure setting, so each frees what it took, and counts are
 * compared with a value read beforehand, not with zero.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/kernel.h"

namespace win32 {
namespace {

TEST(ProcessHeap, ZeroMemoryFlagZeroesTheBlock) {
  // Dirty a block first so that the zeroed one is likely to reuse its memory.
  const HANDLE heap = GetProcessHeap();
  void* dirty = HeapAlloc(heap, 0, 4096);
  ASSERT_NE(dirty, nullptr);
  std::memset(dirty, 0xAB, 4096);
  ASSERT_TRUE(HeapFree(heap, 0, dirty));

  auto* block = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 4096));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 4096; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
  EXPECT_TRUE(HeapFree(heap, 0, block));
}

TEST(ProcessHeap, LiveBlocksAreCounted) {
  const HANDLE heap = GetProcessHeap();
  const SIZE_T before = GetProcessHeapBlockCount();
  void* a = HeapAlloc(heap, 0, 16);
  void* empty = HeapAlloc(heap, 0, 0);  // a block of its own even for 0 bytes
  ASSERT_NE(a, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(a, empty);
  EXPECT_EQ(GetProcessHeapBlockCount(), before + 2);
  EXPECT_TRUE(HeapFree(heap, 0, a));
  EXPECT_TRUE(HeapFree(heap, 0, empty));
  EXPECT_EQ(GetProcessHeapBlockCount(), before);
}

TEST(ProcessHeap, RefusesWhatItDidNotHandOut) {
  const HANDLE heap = GetProcessHeap();
  void* block = HeapAlloc(heap, 0, 8);
  ASSERT_TRUE(HeapFree(heap, 0, block));
  int on_stack = 0;
  for (void* p : {block, static_cast<void*>(&on_stack)}) {
    // Cleared on each pass, or the code left by the first refused pointer would satisfy the check
    // for the second.
    SetLastError(0);
    EXPECT_FALSE(HeapFree(heap, 0, p));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  }
  EXPECT_TRUE(HeapFree(heap, 0, nullptr));
  // Only the process heap exists.
  int not_a_heap = 0;
  EXPECT_EQ(HeapAlloc(&not_a_heap, 0, 8), nullptr);
  EXPECT_EQ(HeapAlloc(nullptr, 0, 8), nullptr);
}

TEST(ProcessHeap, FailureSettingForTests) {
  const HANDLE heap = GetProcessHeap();
  // The argument is how many more allocations succeed: with 1, `first` is served and the next two
  // calls return null, zeroed or not. Passing -1 lifts the limit, which would otherwise outlast
  // this test.
  SetProcessHeapFailAfter(1);
  void* first = HeapAlloc(heap, 0, 8);
  EXPECT_NE(first, nullptr);
  SetLastError(0);
  EXPECT_EQ(HeapAlloc(heap, HEAP_ZERO_MEMORY, 8), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
  SetProcessHeapFailAfter(-1);
  void* later = HeapAlloc(heap, 0, 8);
  EXPECT_NE(later, nullptr);
  HeapFree(heap, 0, first);
  HeapFree(heap, 0, later);
}

}  // namespace
}  // namespace win32

// The process heap over malloc. Live blocks are kept in a set, so that freeing a pointer
// that is not a live block is refused instead of corrupting memory, and so that tests can
// count what is still allocated.
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/win32/kernel.h"

namespace win32 {

namespace {

struct ProcessHeap {
  std::mutex mutex;
  std::unordered_set<void*> live;
  int fail_after = -1;  // test setting: successful allocations left before failures start
};

// Never destroyed: blocks may be freed by other statics' destructors at exit.
ProcessHeap& Heap() {
  static ProcessHeap* heap = new ProcessHeap;
  return *heap;
}

HANDLE ProcessHeapHandle() { return static_cast<HANDLE>(&Heap()); }

}  // namespace

HANDLE GetProcessHeap() { return ProcessHeapHandle(); }

LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes) {
  if (hHeap != ProcessHeapHandle()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if ((dwFlags & ~(HEAP_NO_SERIALIZE | HEAP_ZERO_MEMORY)) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ProcessHeap& heap = Heap();
  std::lock_guard<std::mutex> lock(heap.mutex);
  if (heap.fail_after == 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // A request of 0 bytes still gets a block of its own, as on Windows.
  const SIZE_T size = dwBytes == 0 ? 1 : dwBytes;
  void* block = (dwFlags & HEAP_ZERO_MEMORY) != 0 ? std::calloc(1, size) : std::malloc(size);
  if (block == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  heap.live.insert(block);
  if (heap.fail_after > 0) --heap.fail_after;
  return block;
}

BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem) {
  if (hHeap != ProcessHeapHandle()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if ((dwFlags & ~HEAP_NO_SERIALIZE) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (lpMem == nullptr) return TRUE;
  ProcessHeap& heap = Heap();
  std::lock_guard<std::mutex> lock(heap.mutex);
  if (heap.live.erase(lpMem) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::free(lpMem);
  return TRUE;
}

SIZE_T GetProcessHeapBlockCount() {
  ProcessHeap& heap = Heap();
  std::lock_guard<std::mutex> lock(heap.mutex);
  return heap.live.size();
}

void SetProcessHeapFailAfter(int allocations) {
  ProcessHeap& heap = Heap();
  std::lock_guard<std::mutex> lock(heap.mutex);
  heap.fail_after = allocations < 0 ? -1 : allocations;
}

}  // namespace win32

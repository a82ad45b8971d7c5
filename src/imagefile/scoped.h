#pragma once
// Internal to imagefile/: owners for the kernel resources the image-file code holds for
// the length of one call (a process-heap block, a loaded module, an open file), so every
// early return releases them exactly once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/win32/kernel.h"

namespace kelvra::scoped {

struct HeapFreer {
  void operator()(void* block) const { win32::HeapFree(win32::GetProcessHeap(), 0, block); }
};
// A block from the process heap; empty when the allocation failed.
using HeapBlock = std::unique_ptr<std::uint8_t[], HeapFreer>;

inline HeapBlock HeapAllocate(std::size_t bytes, win32::DWORD flags = 0) {
  return HeapBlock(static_cast<std::uint8_t*>(win32::HeapAlloc(win32::GetProcessHeap(), flags, bytes)));
}

struct ModuleFreer {
  void operator()(win32::HMODULE module) const { win32::FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<win32::HMODULE>, ModuleFreer>;

inline Module LoadModule(const char* name) { return Module(win32::LoadLibraryA(name)); }

// An open file handle, closed once when the owner goes.
class File {
 public:
  explicit File(win32::HANDLE handle) : handle_(handle) {}
  File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = win32::INVALID_HANDLE_VALUE; }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File& operator=(File&&) = delete;
  ~File() { Close(); }

  bool IsOpen() const { return handle_ != win32::INVALID_HANDLE_VALUE; }
  win32::HANDLE Get() const { return handle_; }
  void Close() {
    if (IsOpen()) win32::CloseHandle(handle_);
    handle_ = win32::INVALID_HANDLE_VALUE;
  }

 private:
  win32::HANDLE handle_;
};

}  // namespace kelvra::scoped

#pragma once
// Helpers for the image-file fuzz targets: the input as a file on a memory file system
// (one per process, rewritten for every input, removed at exit), and checks that nothing leaked.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/gdi.h"
#include "platform/win32/kernel.h"

namespace kelvra::fuzz {

inline const std::string& InputPath() {
  static const std::string path = "/dev/shm/kelvra-fuzz-" + std::to_string(getpid()) + ".kvd";
  // Registered after the path exists, so it runs before the path is destroyed.
  [[maybe_unused]] static const bool removedAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
  return path;
}

inline void WriteInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(InputPath().c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Aborts (a finding) when a heap block or GDI object outlived the call, or a file handle
// is still open on the input.
class LeakCheck {
 public:
  ~LeakCheck() {
    if (win32::GetProcessHeapBlockCount() != heap_ || win32::GdiLiveObjectCount() != gdi_) std::abort();
    const win32::HANDLE h = win32::CreateFileA(InputPath().c_str(), win32::GENERIC_READ | win32::GENERIC_WRITE, 0,
                                               nullptr, win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == win32::INVALID_HANDLE_VALUE) std::abort();
    win32::CloseHandle(h);
  }

 private:
  const std::size_t heap_ = win32::GetProcessHeapBlockCount();
  const int gdi_ = win32::GdiLiveObjectCount();
};

}  // namespace kelvra::fuzz

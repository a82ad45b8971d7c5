// Reads the input as a colour catalogue (records until one fails), in both record forms,
// and saves what was read; the entries must stay consistent whatever the bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win32/kernel.h"
#include "utils/tclrutil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace win32;
  static const std::string path = "/tmp/kelvra_colordata_fuzz_" + std::to_string(::getpid()) + ".bin";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  for (int version : {0, 1}) {
    HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE) return 0;
    kelvra::TColorData entry;
    while (entry.LoadFromFile(in, version)) {
      kelvra::TColorData copy(entry);
      if (copy.Compare(entry) != -1) __builtin_trap();
    }
    CloseHandle(in);
  }
  return 0;
}

// ReadBlock on arbitrary stored bytes. The first three input bytes choose the mode and
// the block size n (up to 2^19); the rest is the file.
#include <vector>

#include "fuzz_file.h"
#include "imagefile/compress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t mode = data[0] & 3;
  const std::uint32_t n = ((std::uint32_t(data[1]) << 8) | data[2]) << ((data[0] >> 2) & 3);
  kelvra::fuzz::WriteInput(data + 3, size - 3);
  kelvra::fuzz::LeakCheck check;
  const win32::HANDLE file = win32::CreateFileA(kelvra::fuzz::InputPath().c_str(), win32::GENERIC_READ, 0, nullptr,
                                                win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == win32::INVALID_HANDLE_VALUE) std::abort();
  std::vector<std::uint8_t> buffer(n);
  kelvra::ReadBlock(file, buffer.data(), n, mode);
  win32::CloseHandle(file);
  return 0;
}

// ReadImageRecord on arbitrary record bytes, the pixels in mode 2 (documents, element
// records) or mode 0 (the image store) as the first input byte says.
#include <memory>

#include "fuzz_file.h"
#include "imagefile/kvmemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = (data[0] & 1) ? 2 : 0;
  kelvra::fuzz::WriteInput(data + 1, size - 1);
  kelvra::fuzz::LeakCheck check;
  const win32::HANDLE file = win32::CreateFileA(kelvra::fuzz::InputPath().c_str(), win32::GENERIC_READ, 0, nullptr,
                                                win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == win32::INVALID_HANDLE_VALUE) std::abort();
  {
    std::unique_ptr<kelvra::TKelvraBitmap> image;
    kelvra::ReadImageRecord(file, image, mode);
  }
  win32::CloseHandle(file);
  return 0;
}

// GetImageBitmap on arbitrary file bytes: any input gives a bitmap or 0, never a crash,
// an overflow or a leak.
#include "fuzz_file.h"
#include "imagefile/getimagebitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelvra::fuzz::WriteInput(data, size);
  kelvra::fuzz::LeakCheck check;
  const win32::HBITMAP bitmap = GetImageBitmap(kelvra::fuzz::InputPath().c_str());
  if (bitmap != nullptr) win32::DeleteObject(bitmap);
  return 0;
}

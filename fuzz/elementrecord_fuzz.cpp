// Element records on arbitrary bytes: the first byte picks one of the host's element kinds,
// the second the format version, the rest is the record. A load gives true or false,
// never a crash, an overflow or a leak; what loads has a memory image that copies into a
// fresh element of the kind and measures the same.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "docobject/docstream.h"
#include "fuzz_file.h"
#include "host/kvdocbox.h"
#include "host/kvdocline.h"
#include "host/kvdoclabel.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostarrow.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"

namespace {

using kelvra::KvDocElement;

std::unique_ptr<KvDocElement> Make(std::uint8_t which, kelvra::KvHostSheet* sheet) {
  switch (which % 8) {
    case 0: return std::make_unique<kelvra::KvDocLine>(sheet, 0, 0, 10, 10);
    case 1: return std::make_unique<kelvra::KvDocBox>(sheet, 0, 0, 10, 10);
    case 2: return std::make_unique<kelvra::KvDocSheafLine>(sheet, 0, 0, 10, 10);
    case 3: return std::make_unique<kelvra::KvHostChart>(sheet, 0, 0, 10, 10);
    case 4: return std::make_unique<kelvra::KvHostSheet>(0, 0, 10, 10);
    case 5: return std::make_unique<kelvra::KvDocLabel>(sheet, 0, 0, 10, 10);
    case 6: return std::make_unique<kelvra::KvDocSheafLabel>(sheet, 0, 0, 10, 10);
    default: return std::make_unique<kelvra::KvHostArrow>(sheet, 0, 0, 10, 10);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  kelvra::fuzz::WriteInput(data + 2, size - 2);
  kelvra::fuzz::LeakCheck check;
  {
    kelvra::KvHostSheet sheet(0, 0, 100, 100);
    auto element = Make(data[0], &sheet);
    const win32::HANDLE file = win32::CreateFileA(kelvra::fuzz::InputPath().c_str(), win32::GENERIC_READ,
                                                  win32::FILE_SHARE_READ, nullptr, win32::OPEN_EXISTING,
                                                  win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == win32::INVALID_HANDLE_VALUE) std::abort();
    const bool loaded = element->LoadFromFile(file, data[1] % 24);
    win32::CloseHandle(file);
    if (loaded) {
      std::vector<std::uint8_t> image(static_cast<std::size_t>(element->BufferSize()));
      if (element->SaveToBuffer(image.data()) != image.data() + image.size()) std::abort();
      auto copy = Make(data[0], &sheet);
      if (copy->LoadFromBuffer(image.data()) != image.data() + image.size()) std::abort();
      if (copy->BufferSize() != static_cast<int>(image.size())) std::abort();
    }
  }
  kelvra::ReadVersion = 0;
  return 0;
}

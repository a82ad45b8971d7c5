// Number, formula and date field records on arbitrary bytes: the first byte picks the
// kind, the second the format version, the rest is the record. A load gives true or
// false, never a crash, an overflow or a leak; what loads writes a memory image that
// loads into a fresh field of the kind to the same image, and paints.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "docobject/docstream.h"
#include "docobject/kvdocobject.h"
#include "fuzz_file.h"
#include "host/kvhostsheet.h"

namespace {

using namespace kelvra;

std::unique_ptr<KvDocElement> Make(std::uint8_t which, KvHostSheet* sheet) {
  const vcl::TRect r(0, 0, 40, 16);
  switch (which % 3) {
    case 0: return std::make_unique<KvDocNumber>(sheet, 0, r, 2, false, vcl::WideString());
    case 1: return std::make_unique<KvDocFormula>(sheet, 0, r, 2, false, vcl::WideString(), vcl::WideString());
    default: return std::make_unique<KvDocDate>(sheet, 0, r, vcl::WideString());
  }
}

// The memory image of `e`, of BufferSize bytes; `written` is where SaveToBuffer ended.
std::vector<std::uint8_t> Image(KvDocElement& e, const std::uint8_t*& written) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(e.BufferSize()));
  written = e.SaveToBuffer(image.data());
  if (written < image.data() || written > image.data() + image.size()) std::abort();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  kelvra::fuzz::WriteInput(data + 2, size - 2);
  kelvra::fuzz::LeakCheck check;
  {
    KvHostSheet sheet(0, 0, 100, 100);
    auto element = Make(data[0], &sheet);
    const win32::HANDLE file = win32::CreateFileA(kelvra::fuzz::InputPath().c_str(), win32::GENERIC_READ,
                                                  win32::FILE_SHARE_READ, nullptr, win32::OPEN_EXISTING,
                                                  win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == win32::INVALID_HANDLE_VALUE) std::abort();
    const bool loaded = element->LoadFromFile(file, data[1] % 24);
    win32::CloseHandle(file);
    if (loaded) {
      const std::uint8_t* written = nullptr;
      const std::vector<std::uint8_t> image = Image(*element, written);
      auto copy = Make(data[0], &sheet);
      if (copy->LoadFromBuffer(image.data()) != written) std::abort();
      const std::uint8_t* again = nullptr;
      if (Image(*copy, again) != image) std::abort();
      // A loaded field paints, whatever its digit count and value (in the sheet's font: a
      // stored font of any size is the text drawing's business, not the fields').
      static_cast<KvDocText&>(*element).SetFont(nullptr);
      const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
      const win32::HBITMAP bitmap = win32::CreateCompatibleBitmap(dc, 48, 20);
      const win32::HGDIOBJ old = win32::SelectObject(dc, bitmap);
      element->PaintValue(&sheet, dc, TViewStatus(), false, false, 0, 0);
      element->DesignPaint(&sheet, dc, TViewStatus(), false, true, 0, false);
      win32::SelectObject(dc, old);
      win32::DeleteObject(bitmap);
      win32::DeleteDC(dc);
    }
  }
  kelvra::ReadVersion = 0;
  return 0;
}

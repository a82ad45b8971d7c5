// The text part and the colour chip's record on arbitrary bytes: the first input byte
// picks the element (bit 7) and the format version (the rest, 0..31). A record that reads
// must give a memory image that reads back to its own end, and no read may leak.
#include <memory>
#include <vector>

#include "docobject/kvdocobject.h"
#include "fuzz_file.h"
#include "platform/vcl/font.h"

namespace {

class FontOwner : public kelvra::KvDocObject {
 public:
  vcl::TFont* GetFont() override { return &font; }
  vcl::TFont font;
};

class TextField : public kelvra::KvDocText {
 public:
  explicit TextField(KvDocObject* owner) : KvDocText(owner, kelvra::ElementKind::Label, 0, 0, 0, 10, 10) {}
  void DesignPaint(kelvra::KvDocSheet*, win32::HDC, const kelvra::TViewStatus&, bool, bool, int, bool) override {}
};

// Loads `e` from the file; when it reads, its memory image must come back whole.
void Exercise(kelvra::KvDocElement& e, kelvra::KvDocElement& copy, win32::HANDLE file, int version) {
  if (!e.LoadFromFile(file, version)) return;
  const int size = e.BufferSize();
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
  if (e.SaveToBuffer(buffer.data()) != buffer.data() + size) std::abort();
  if (copy.LoadFromBuffer(buffer.data()) != buffer.data() + size) std::abort();
  if (copy.BufferSize() != size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool chip = (data[0] & 0x80) != 0;
  const int version = data[0] & 0x1F;
  kelvra::fuzz::WriteInput(data + 1, size - 1);
  kelvra::fuzz::LeakCheck check;
  const win32::HANDLE file = win32::CreateFileA(kelvra::fuzz::InputPath().c_str(), win32::GENERIC_READ, 0, nullptr,
                                                win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == win32::INVALID_HANDLE_VALUE) std::abort();
  {
    FontOwner sheet;
    if (chip) {
      kelvra::KvDocColorChip e(&sheet, 0, 0, vcl::WideString(), 0, 0, 10, 10);
      kelvra::KvDocColorChip copy(&sheet, 0, 0, vcl::WideString(), 0, 0, 10, 10);
      Exercise(e, copy, file, version);
    } else {
      TextField e(&sheet);
      TextField copy(&sheet);
      Exercise(e, copy, file, version);
      if (e.OwnFont() == (e.Font() == &sheet.font)) std::abort();  // flag and font agree
    }
  }
  win32::CloseHandle(file);
  kelvra::ReadVersion = 0;
  return 0;
}

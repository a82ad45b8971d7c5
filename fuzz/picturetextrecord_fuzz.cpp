// The picture and text fields' stream records on arbitrary bytes: the first byte picks the
// kind, the second the format version (0..23), the rest is the record. A load gives true
// or false, never a crash, an overflow or a leak; the element can be painted afterwards
// (see Paintable); what loads has a memory image that reads back into a fresh element to
// its own end.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "docobject/docstream.h"
#include "picturetext_fields.h"
#include "fuzz_file.h"
#include "platform/win32/gdi.h"

namespace {

// The GDI stand-in paints a shape in time that grows with its size, clipped or not, so an
// inner element whose stored rectangle or inset runs to 2^31 would take minutes to paint;
// such elements are read but not painted.
bool Paintable(kelvra::KvDocElement& e) {
  constexpr std::int64_t kLimit = 4096;
  auto within = [](std::int64_t v) { return v >= -kLimit && v <= kLimit; };
  kelvra::KvDocElement* inner = e.InnerElement();
  if (inner == nullptr) return true;
  if (!within(inner->Left) || !within(inner->Top) || !within(inner->Right) || !within(inner->Bottom)) return false;
  const auto* chip = dynamic_cast<const kelvra::KvDocColorChip*>(inner);
  return chip == nullptr || within(chip->Inset);
}

void Paint(kelvra::KvDocElement& e) {
  if (!Paintable(e)) return;
  const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
  const win32::HBITMAP bitmap = win32::CreateCompatibleBitmap(dc, 24, 20);
  const win32::HGDIOBJ old = win32::SelectObject(dc, bitmap);
  kelvra::TViewStatus view;
  e.Paint(dc, view, 0);
  e.DesignPaint(nullptr, dc, view, false, true, 1, true);
  e.PaintValue(nullptr, dc, view, false, true, 1, 0);
  win32::SelectObject(dc, old);
  win32::DeleteObject(bitmap);
  win32::DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  kelvra::fuzz::WriteInput(data + 2, size - 2);
  kelvra::fuzz::LeakCheck check;
  {
    kelvra::fuzz::FontOwner sheet;
    const kelvra::fuzz::FieldKind kind = kelvra::fuzz::FieldKindOf(data[0]);
    auto element = kelvra::fuzz::MakeField(kind, &sheet);
    const win32::HANDLE file = win32::CreateFileA(kelvra::fuzz::InputPath().c_str(), win32::GENERIC_READ,
                                                  win32::FILE_SHARE_READ, nullptr, win32::OPEN_EXISTING,
                                                  win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == win32::INVALID_HANDLE_VALUE) std::abort();
    const bool loaded = element->LoadFromFile(file, data[1] % 24);
    win32::CloseHandle(file);
    Paint(*element);
    if (loaded) {
      std::vector<std::uint8_t> image(static_cast<std::size_t>(element->BufferSize()));
      if (element->SaveToBuffer(image.data()) != image.data() + image.size()) std::abort();
      auto copy = kelvra::fuzz::MakeField(kind, &sheet);
      if (copy->LoadFromBuffer(image.data()) != image.data() + image.size()) std::abort();
      if (copy->BufferSize() != static_cast<int>(image.size())) std::abort();
    }
  }
  kelvra::ReadVersion = 0;
  return 0;
}

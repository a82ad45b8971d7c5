// The picture and text fields' memory images on arbitrary bytes. Memory images are read
// on trust (they are what the matching writer made), so the bytes are first measured
// with the layout of the kind's memory image, written out here on its own: input too short
// for the image it describes is skipped, and the rest goes into a buffer of exactly that
// length, so that any read beyond the image is a finding. The read must end where the
// layout ends, or (for a stored picture that cannot be used) give none; the element must
// then paint and go without a leak.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "picturetext_fields.h"
#include "platform/win32/gdi.h"
#include "platform/win32/kernel.h"

namespace {

using kelvra::fuzz::FieldKind;

// Walks a memory image over the input: each step checks that its bytes are there.
class Layout {
 public:
  Layout(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  std::size_t end() const { return pos_; }
  // A stored picture the reader must refuse: the image ends at its header.
  bool refusedPicture() const { return refused_; }

  std::uint32_t Bytes(std::size_t n) {
    if (!ok_ || size_ - pos_ < n) {
      ok_ = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n && i < 4; ++i) v |= std::uint32_t{data_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(Bytes(4)); }
  bool Bool() { return Bytes(1) != 0; }
  // A counted text of `unit`-byte characters.
  void Text(std::size_t unit) {
    const std::int32_t count = Int32();
    if (count > 0) Bytes(static_cast<std::size_t>(count) * unit);
  }
  void Font() {
    Bytes(1);
    Int32();
    Text(1);
    Int32();
    Bytes(1);
  }
  void TextPart() {
    if (Bool()) Font();
    Bytes(1);
  }
  // Depth (2), the palette at depth 8, width and height (4 each), the rows.
  void Picture() {
    const std::uint32_t depth = Bytes(2);
    if (depth == 0 || !ok_) return;
    if (depth == 8) Bytes(1024);
    const std::int32_t width = Int32(), height = Int32();
    const bool known = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    if (!known || width < 1 || height < 1) {
      refused_ = true;
      return;
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * depth + 31) / 32 * 4;
    const std::uint64_t rows = stride * static_cast<std::uint64_t>(height);
    if (rows > 0x7FFFFFFF) {
      refused_ = true;
      return;
    }
    Bytes(static_cast<std::size_t>(rows));
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  bool refused_ = false;
};

void Measure(FieldKind kind, Layout& in) {
  switch (kind) {
    case FieldKind::Image:
      in.TextPart();
      in.Int32();
      in.Bytes(2);
      in.Text(2);
      in.Text(2);
      in.Picture();
      break;
    case FieldKind::Signature: in.Picture(); break;
    case FieldKind::Edit:
      in.TextPart();
      for (int i = 0; i < 6; ++i) in.Text(2);
      break;
    case FieldKind::ComboBox:
      in.TextPart();
      in.Text(2);
      in.Text(2);
      break;
    case FieldKind::Memo:
      in.TextPart();
      in.Text(2);
      in.Text(2);
      in.Int32();
      if (in.Bool()) in.Font();
      break;
    case FieldKind::SheafImage:
    case FieldKind::Input: in.TextPart(); break;
    default:
      in.Int32();
      in.Picture();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const FieldKind kind = kelvra::fuzz::FieldKindOf(data[0]);
  Layout layout(data + 1, size - 1);
  Measure(kind, layout);
  if (!layout.ok()) return 0;
  // Exactly the image's bytes, in a block of their own (an empty image still gets one byte).
  const std::size_t length = layout.end();
  auto buffer = std::make_unique<std::uint8_t[]>(length == 0 ? 1 : length);
  std::memcpy(buffer.get(), data + 1, length);
  const std::size_t heap = win32::GetProcessHeapBlockCount();
  const int gdi = win32::GdiLiveObjectCount();
  {
    kelvra::fuzz::FontOwner sheet;
    auto element = kelvra::fuzz::MakeField(kind, &sheet);
    const std::uint8_t* end = element->LoadFromBuffer(buffer.get());
    if (layout.refusedPicture() ? end != nullptr && end != buffer.get() + length : end != buffer.get() + length)
      std::abort();
    const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    const win32::HBITMAP bitmap = win32::CreateCompatibleBitmap(dc, 24, 20);
    const win32::HGDIOBJ old = win32::SelectObject(dc, bitmap);
    kelvra::TViewStatus view;
    element->DesignPaint(nullptr, dc, view, false, true, 0, false);
    element->PaintValue(nullptr, dc, view, false, true, 0, 0);
    win32::SelectObject(dc, old);
    win32::DeleteObject(bitmap);
    win32::DeleteDC(dc);
  }
  if (win32::GetProcessHeapBlockCount() != heap || win32::GdiLiveObjectCount() != gdi) std::abort();
  return 0;
}

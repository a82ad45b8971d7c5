/*
 * Implements the image field: painting, stream and memory records, and copying, each on top of the
 * text part. Painting is split in two: one pass draws background, frame and caption, a later one
 * draws the picture below the caption line and then the highlight mark. The records put the text
 * part first, then the field's own items, and the picture last. Reader and writer must therefore
 * keep the same item order, and the size function must agree with what the memory writer puts out.
 */
#include "docobject/kvdocimage.h"

#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/fieldpicture.h"
#include "docobject/recordio.h"
#include "platform/imaging/results.h"
#include "platform/imaging/trim.h"

namespace kelvra {

using namespace win32;

namespace {

// A scaled size, truncated; 0 (a size Resize refuses) when it does not fit an int.
int ScaledSize(int size, double scale) {
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined. For example, 200 at 0.25 gives 50, while 3 at 0.25 is 0.75 and gives 0; a NaN scale
  // also fails the test and gives 0.
  const double v = size * scale;
  return v >= 1 && v < 2147483648.0 ? static_cast<int>(v) : 0;
}

// The toolkit's operation on image copies. The image's own size follows the trimmed
// record; a failed trim leaves the copy as it was.
void TrimBorder(TKelvraBitmap& image) {
  imaging::BitmapRecord* record = image.ToolkitBitmap();
  if (record == nullptr || imaging::TrimBitmapBorder(record) != imaging::kSuccess) return;
  image.Width = record->Width();
  image.Height = record->Height();
}

}  // namespace

KvDocImage::KvDocImage(KvDocObject* owner, std::uint8_t alignment, const vcl::TRect& rect,
                       const vcl::WideString& caption)
    : KvDocText(owner, ElementKind::Image, alignment, rect.left, rect.top, rect.right, rect.bottom),
      Caption(caption) {}

KvDocImage::~KvDocImage() = default;

void KvDocImage::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  const vcl::TRect r = ControlRect(&view);
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), r);
  if (!Caption.IsEmpty()) PaintText(this, dc, nullptr, false, Caption, Alignment, ZoomOf(view), r);
}

void KvDocImage::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                             int viewMode, bool) {
  const DesignLabel label{this, nullptr, u"Image"};
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, &label);
}

void KvDocImage::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  if (Image) {
    const double z = ZoomOf(view);
    // h is the unzoomed line height, so it is multiplied by z below. With z 2, h 16 and a
    // rectangle from 100 to 400, the picture box starts at 100 + 32 + 6 = 138 and is 300 - 32 - 12
    // = 256 high, ending at 394, 6 above the bottom.
    const int h = Caption.IsEmpty() ? 0 : FontTextHeight(dc, *Font());
    const double width = static_cast<double>(r.right) - r.left, height = static_cast<double>(r.bottom) - r.top;
    PaintImage(dc, Image.get(), ToPixel(r.left + 3 * z), ToPixel(r.top + h * z + 3 * z), ToPixel(width - 6 * z),
               ToPixel(height - h * z - 6 * z));
  }
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocImage::LoadFromFile(HANDLE file, std::int32_t version) {
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  vcl::WideString caption, userText;  // an empty stored text gives an empty one
  if (!in.Int32(HostData1) || !in.Byte(Alignment) || !in.Text(caption)) return false;
  Caption = std::move(caption);
  if (!in.Text(userText)) return false;
  UserText = std::move(userText);
  if (!ReadFieldPicture(file, Image)) return false;
  // The file record does not hold this flag, so one left from the earlier picture would otherwise
  // trim the next copy of the loaded one.
  PendingImageOp = false;
  return true;
}

bool KvDocImage::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  if (!out.Int32(HostData1) || !out.Byte(Alignment) || !out.Text(Caption) || !out.Text(UserText)) return false;
  if (!SaveScaled || Image == nullptr || Image->ToolkitBitmap() == nullptr) return WriteImageRecord(file, Image.get());
  // The picture as it was last shown. A scale that leaves no pixel keeps the full size.
  std::unique_ptr<TKelvraBitmap> scaled;
  // The resampling works on a duplicate, so saving never lowers the resolution of the picture in
  // the field. An 800 x 600 picture shown at 0.5 is stored as 400 x 300.
  if (!DuplicateImage(Image.get(), scaled)) return false;
  scaled->Resize(ScaledSize(scaled->Width, Image->DisplayScale), ScaledSize(scaled->Height, Image->DisplayScale),
                 true);
  return WriteImageRecord(file, scaled.get());
}

int KvDocImage::BufferSize() {
  // The 6 bytes are HostData1 (4), Alignment (1) and PendingImageOp (1). An item added to
  // SaveToBuffer must be counted here too.
  return KvDocText::BufferSize() + 6 + TextSize(Caption) + TextSize(UserText) + ImageMemorySize(Image.get());
}

std::uint8_t* KvDocImage::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(KvDocText::SaveToBuffer(buffer));
  out.Int32(HostData1);
  out.Byte(Alignment);
  out.Bool(PendingImageOp);
  out.Text(Caption);
  out.Text(UserText);
  return PutImage(out.pos(), Image.get());
}

const std::uint8_t* KvDocImage::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(KvDocText::LoadFromBuffer(buffer));
  HostData1 = in.Int32();
  Alignment = in.Byte();
  PendingImageOp = in.Bool();
  // An empty stored text leaves its destination alone: start from empty ones.
  Caption = vcl::WideString();
  UserText = vcl::WideString();
  in.Text(Caption);
  in.Text(UserText);
  return GetImage(in.pos(), Image);
}

bool KvDocImage::CopyFrom(KvDocImage& source) {
  CopyTextPart(source);
  HostData1 = source.HostData1;
  Alignment = source.Alignment;
  Caption = source.Caption;
  UserText = source.UserText;
  // The text items are already copied when the duplicate fails. The source's flag is still set
  // then, so a later copy can trim. Only the duplicate is trimmed; the source's picture keeps its
  // border.
  std::unique_ptr<TKelvraBitmap> copy;
  if (!DuplicateImage(source.Image.get(), copy)) return false;
  if (source.PendingImageOp) {
    if (copy) TrimBorder(*copy);
    source.PendingImageOp = false;
  }
  Image = std::move(copy);
  return true;
}

}  // namespace kelvra

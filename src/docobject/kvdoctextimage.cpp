/*
 * Draws a picture element that also carries an integer, and moves both to and from a file or a
 * memory buffer. The integer comes before the picture in each form, so the reading and writing
 * methods must keep that same order. Painting is split between background with frame, picture with
 * highlight, and the shared design look.
 */
#include "docobject/kvdoctextimage.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/fieldpicture.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;

KvDocTextImage::KvDocTextImage(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom)
    : KvDocElement(ElementKind::TextImage, 1, vcl::clBlack, left, top, right, bottom) {
  Owner = owner;
}

KvDocTextImage::~KvDocTextImage() = default;

void KvDocTextImage::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocTextImage::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                                 int viewMode, bool) {
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, nullptr);
}

void KvDocTextImage::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  const vcl::TRect r = ControlRect(&view);
  if (Image)
    PaintPictureInside(dc, Image.get(), r);
  // Drawn after the picture so that the mark lies on top, and drawn even when there is no picture.
  if (Highlight) PaintHighlight(dc, r);
}

bool KvDocTextImage::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  // If the integer cannot be read, the && stops there and Image stays untouched.
  return StreamReader(file).Int32(TextImageValue) && ReadFieldPicture(file, Image);
}

bool KvDocTextImage::SaveToFile(HANDLE file) {
  return StreamWriter(file).Int32(TextImageValue) && WriteImageRecord(file, Image.get());
}

std::uint8_t* KvDocTextImage::SaveToBuffer(std::uint8_t* buffer) {
  MemoryWriter out(buffer);
  out.Int32(TextImageValue);
  return PutImage(out.pos(), Image.get());
}

const std::uint8_t* KvDocTextImage::LoadFromBuffer(const std::uint8_t* buffer) {
  MemoryReader in(buffer);
  // Already replaced by the time the picture is read, so it keeps the new value even if GetImage
  // returns none.
  TextImageValue = in.Int32();
  return GetImage(in.pos(), Image);
}

}  // namespace kelvra

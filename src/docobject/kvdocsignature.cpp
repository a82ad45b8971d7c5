/*
 * Draws a picture element and reads and writes its file record. Paint lays down only the
 * background and frame and PaintValue only the picture, so the two together give the full look;
 * design painting goes to the shared field routine instead. Loading and saving consist of nothing
 * but the picture's image record.
 */
#include "docobject/kvdocsignature.h"

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/fieldpicture.h"

namespace kelvra {

using namespace win32;

namespace {

// Document units between the frame and the picture: the full margin at the left and top,
// one less at the right and bottom.
constexpr int kMargin = 5;

}  // namespace

KvDocSignature::KvDocSignature(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                               std::int32_t bottom)
    : KvDocElement(ElementKind::Signature, 1, vcl::clBlack, left, top, right, bottom) {
  Owner = owner;
}

KvDocSignature::~KvDocSignature() = default;

void KvDocSignature::Paint(HDC dc, const TViewStatus& view, int fixedDashes) {
  PaintBackgroundAndFrame(*this, dc, fixedDashes != 0, ZoomOf(view), ControlRect(&view));
}

void KvDocSignature::DesignPaint(KvDocSheet* sheet, HDC dc, const TViewStatus& view, bool suppress, bool selected,
                                 int viewMode, bool) {
  PaintFieldDesign(*this, sheet, dc, view, suppress, selected, viewMode, nullptr);
}

void KvDocSignature::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool, int, int) {
  if (!Image) return;
  const vcl::TRect r = ControlRect(&view);
  const double z = ZoomOf(view);
  // The edges are subtracted as doubles, so widely separated coordinates cannot overflow an
  // integer.
  const double width = static_cast<double>(r.right) - r.left, height = static_cast<double>(r.bottom) - r.top;
  // The margins scale with the zoom: at zoom 1 a width of 100 gives a picture 91 wide, starting 5
  // in and leaving 4 at the right.
  PaintImage(dc, Image.get(), ToPixel(r.left + kMargin * z), ToPixel(r.top + kMargin * z),
             ToPixel(width - (2 * kMargin - 1) * z), ToPixel(height - (2 * kMargin - 1) * z));
}

bool KvDocSignature::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  return ReadFieldPicture(file, Image);
}

bool KvDocSignature::SaveToFile(HANDLE file) { return WriteImageRecord(file, Image.get()); }

}  // namespace kelvra

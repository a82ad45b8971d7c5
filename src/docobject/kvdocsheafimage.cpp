/*
 * Shows a picture in run mode and keeps its selection state through hit testing. PaintValue does
 * all the drawing, since the other two paint methods are empty. Loading accepts two record
 * layouts, chosen by version, and both end with the picture; saving writes the newer one.
 */
#include "docobject/kvdocsheafimage.h"

#include <utility>

#include "docobject/docpaint.h"
#include "docobject/docstream.h"
#include "docobject/fielddesign.h"
#include "docobject/fieldpicture.h"
#include "docobject/multiselect.h"
#include "docobject/recordio.h"

namespace kelvra {

using namespace win32;

namespace {

// The first version whose record carries the text part and the sheaf text.
constexpr std::int32_t kTextPartVersion = 5;
}  // namespace

KvDocSheafImage::KvDocSheafImage(KvDocObject* owner, std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom)
    : KvDocText(owner, ElementKind::SheafImage, TextAlign::LeftTop, left, top, right, bottom) {}

KvDocSheafImage::~KvDocSheafImage() = default;

void KvDocSheafImage::Paint(HDC, const TViewStatus&, int) {}

void KvDocSheafImage::DesignPaint(KvDocSheet*, HDC, const TViewStatus&, bool, bool, int, bool) {}

void KvDocSheafImage::PaintValue(KvDocSheet*, HDC dc, const TViewStatus& view, bool, bool selected, int, int) {
  if (Handle != TrackHandle::None) {
    DrawTrack(dc, view);
    return;
  }
  const vcl::TRect r = ControlRect(&view);
  if (selected) {
    DrawTrack(dc, view);
    PaintDesignFrameWithHandles(dc, r);
  }
  // Drawn last, so the picture covers any part of the band or handles it overlaps.
  if (Image)
    PaintPictureInside(dc, Image.get(), r);
}

bool KvDocSheafImage::HitTest(std::int32_t x, std::int32_t y) {
  const bool hit = KvDocElement::HitTest(x, y);
  if (!GetMultiSelect()) {
    SheafSelected = hit;
    return hit;
  }
  // With multi-select on, a miss changes nothing but still returns true for an element already
  // selected; a hit on that element deselects it and returns false.
  if (hit) SheafSelected = !SheafSelected;
  return SheafSelected;
}

bool KvDocSheafImage::LoadFromFile(HANDLE file, std::int32_t version) {
  ReadVersion = version;
  // The old layout has no text part, so the rectangle, alignment and SheafText keep their present
  // values.
  if (version < kTextPartVersion) {
    StreamReader in(file);
    return in.Int32(SheafValue) && in.Skip(4) && ReadFieldPicture(file, Image);
  }
  if (!KvDocText::LoadFromFile(file, version)) return false;
  StreamReader in(file);
  vcl::AnsiString text;  // an empty stored text gives an empty one
  if (!in.Int32(SheafValue) || !in.Ansi(text)) return false;
  SheafText = std::move(text);
  // Reads from the file's current position, so the items before it must be consumed first.
  return ReadFieldPicture(file, Image);
}

bool KvDocSheafImage::SaveToFile(HANDLE file) {
  if (!KvDocText::SaveToFile(file)) return false;
  StreamWriter out(file);
  return out.Int32(SheafValue) && out.Ansi(SheafText) && WriteImageRecord(file, Image.get());
}

}  // namespace kelvra

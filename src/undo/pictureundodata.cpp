/*
 * Parks element pictures in the recorder's store at capture and brings them back on Restore. The
 * signature record works on its StoredImage directly, while the other records go through
 * ChangedPicture, which decides whether there is a picture to park or take. Each Restore writes
 * the plain fields first and the picture last, so an unreadable picture still leaves those fields
 * restored.
 */
#include "undo/pictureundodata.h"

namespace kelvra {

void ChangedPicture::Capture(KvDocUndoRecorder& recorder, TKelvraBitmap* image, bool& changed,
                             PictureCapture capture) {
  // Must read the flag before the next line clears it. With changed false and IfChanged,
  // ImageChanged becomes false, nothing is saved, and a later Restore returns true without calling
  // Take.
  ImageChanged = changed || capture == PictureCapture::Always;
  changed = false;
  if (ImageChanged) Stored.Save(recorder, image);
}

bool ChangedPicture::Restore(std::unique_ptr<TKelvraBitmap>& image, bool& changed) {
  changed = false;
  return !ImageChanged || Stored.Take(image);
}

void ChangedPicture::Keep(KvDocUndoRecorder& recorder, TKelvraBitmap* image) {
  // The parked picture is the earlier state; saving again would record the present pixels instead.
  if (ImageChanged) return;
  ImageChanged = true;
  Stored.Save(recorder, image);
}

KvDocSignatureUndoData::KvDocSignatureUndoData(KvDocSignature& signature, KvDocUndoRecorder& recorder)
    : KvDocElementUndoData(signature) {
  Picture.Save(recorder, signature.Image.get());
}

bool KvDocSignatureUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  // Take stands on the left so that it runs even when the base part reported false.
  return Picture.Take(static_cast<KvDocSignature&>(*Element).Image) && restored;
}

KvDocImageUndoData::KvDocImageUndoData(KvDocImage& image, KvDocUndoRecorder& recorder, PictureCapture capture)
    : KvDocTextUndoData(image), HostData1(image.HostData1), Caption(image.Caption), UserText(image.UserText) {
  // Capture clears the flag in the live element, so merely constructing this record changes the
  // image.
  Picture.Capture(recorder, image.Image.get(), image.ImageChanged, capture);
}

bool KvDocImageUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& image = static_cast<KvDocImage&>(*Element);
  image.HostData1 = HostData1;
  image.Caption = Caption;
  image.UserText = UserText;
  return Picture.Restore(image.Image, image.ImageChanged) && restored;
}

void KvDocImageUndoData::KeepPicture(KvDocUndoRecorder& recorder) {
  // Parks the picture as it is at this call, not at construction, so call it before the pixels
  // change.
  Picture.Keep(recorder, static_cast<KvDocImage&>(*Element).Image.get());
}

KvDocSheafImageUndoData::KvDocSheafImageUndoData(KvDocSheafImage& image, KvDocUndoRecorder& recorder,
                                                 PictureCapture capture)
    : KvDocTextUndoData(image),
      SheafValue(image.SheafValue),
      SheafText(image.SheafText),
      SheafSelected(image.SheafSelected) {
  Picture.Capture(recorder, image.Image.get(), image.ImageChanged, capture);
}

bool KvDocSheafImageUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& image = static_cast<KvDocSheafImage&>(*Element);
  image.SheafValue = SheafValue;
  image.SheafText = SheafText;
  image.SheafSelected = SheafSelected;
  return Picture.Restore(image.Image, image.ImageChanged) && restored;
}

void KvDocSheafImageUndoData::KeepPicture(KvDocUndoRecorder& recorder) {
  Picture.Keep(recorder, static_cast<KvDocSheafImage&>(*Element).Image.get());
}

KvDocTextImageUndoData::KvDocTextImageUndoData(KvDocTextImage& image, KvDocUndoRecorder& recorder,
                                               PictureCapture capture)
    : KvDocElementUndoData(image), TextImageValue(image.TextImageValue) {
  Picture.Capture(recorder, image.Image.get(), image.ImageChanged, capture);
}

bool KvDocTextImageUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  auto& image = static_cast<KvDocTextImage&>(*Element);
  image.TextImageValue = TextImageValue;
  return Picture.Restore(image.Image, image.ImageChanged) && restored;
}

void KvDocTextImageUndoData::KeepPicture(KvDocUndoRecorder& recorder) {
  Picture.Keep(recorder, static_cast<KvDocTextImage&>(*Element).Image.get());
}

}  // namespace kelvra

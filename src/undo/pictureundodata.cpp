#include "undo/pictureundodata.h"

namespace kelvra {

KvDocSignatureUndoData::KvDocSignatureUndoData(KvDocSignature& signature, KvDocUndoRecorder& recorder)
    : KvDocElementUndoData(signature) {
  Picture.Save(recorder, signature.Image.get());
}

bool KvDocSignatureUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  return Picture.Take(static_cast<KvDocSignature&>(*Element).Image) && restored;
}

KvDocImageUndoData::KvDocImageUndoData(KvDocImage& image, KvDocUndoRecorder& recorder, PictureCapture capture)
    : KvDocTextUndoData(image),
      HostData1(image.HostData1),
      Caption(image.Caption),
      UserText(image.UserText),
      ImageChanged(image.ImageChanged || capture == PictureCapture::Always) {
  image.ImageChanged = false;
  if (ImageChanged) Picture.Save(recorder, image.Image.get());
}

bool KvDocImageUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& image = static_cast<KvDocImage&>(*Element);
  image.HostData1 = HostData1;
  image.Caption = Caption;
  image.UserText = UserText;
  image.ImageChanged = false;
  return (!ImageChanged || Picture.Take(image.Image)) && restored;
}

void KvDocImageUndoData::KeepPicture(KvDocUndoRecorder& recorder) {
  if (ImageChanged) return;
  ImageChanged = true;
  Picture.Save(recorder, static_cast<KvDocImage&>(*Element).Image.get());
}

}  // namespace kelvra

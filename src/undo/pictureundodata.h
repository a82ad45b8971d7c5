#pragma once
// Undo records of the element kinds that carry a picture: signature (4), image field
// (11), sheaf image (15) and text image (17). The picture is parked in the image-store
// file (StoredImage), not kept in memory. A signature's record always parks it; the others
// only when the element's ImageChanged flag is set at capture (the picture changed since a
// record last kept it), and capture clears the flag. A record that parked no picture
// restores no pixels.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"
#include "docobject/kvdocimage.h"
#include "docobject/kvdocsheafimage.h"
#include "docobject/kvdocsignature.h"
#include "docobject/kvdoctextimage.h"
#include "imagefile/kvmemory.h"
#include "undo/kvdocundodata.h"
#include "undo/storedimage.h"

namespace kelvra {

// Whether a capture parks the picture: by the element's flag, or in any case (the host's
// undo manager, capturing the state an undo replaces, needs the picture whatever the
// flag says).
enum class PictureCapture { IfChanged, Always };

// The records that may hold a picture, for the host to make sure one does.
class KELVRA_API PictureUndoData {
 public:
  // Parks the element's current picture in the record unless it already holds one.
  virtual void KeepPicture(KvDocUndoRecorder& recorder) = 0;

 protected:
  ~PictureUndoData() = default;
};

// The picture part of a record whose element has an ImageChanged flag.
class KELVRA_API ChangedPicture {
 public:
  // Parks `image` when the element's flag `changed` is set (or `capture` says Always),
  // then clears the flag.
  void Capture(KvDocUndoRecorder& recorder, TKelvraBitmap* image, bool& changed, PictureCapture capture);
  bool Prepare() { return !ImageChanged || Stored.Fetch(); }
  // Clears the element's flag and, when the picture was parked, gives it back (false,
  // the picture left as it is, when it cannot be read).
  bool Restore(std::unique_ptr<TKelvraBitmap>& image, bool& changed);
  // Parks `image` unless a picture is parked already.
  void Keep(KvDocUndoRecorder& recorder, TKelvraBitmap* image);

  StoredImage Stored;         // StorePath, StoreOffset
  bool ImageChanged = false;  // the element's flag at capture: the picture was parked
};

class KELVRA_API KvDocSignatureUndoData : public KvDocElementUndoData {
 public:
  KvDocSignatureUndoData(KvDocSignature& signature, KvDocUndoRecorder& recorder);
  bool PrepareRestore() override { return Picture.Fetch(); }
  // The picture always comes back from the store.
  bool Restore() override;

  StoredImage Picture;  // StorePath, StoreOffset
};

class KELVRA_API KvDocImageUndoData : public KvDocTextUndoData, public PictureUndoData {
 public:
  KvDocImageUndoData(KvDocImage& image, KvDocUndoRecorder& recorder, PictureCapture capture);
  bool PrepareRestore() override { return Picture.Prepare(); }
  bool Restore() override;
  void KeepPicture(KvDocUndoRecorder& recorder) override;

  ChangedPicture Picture;
  std::int32_t HostData1;
  vcl::WideString Caption;
  vcl::WideString UserText;
};

// The sheaf text is kept as the 8-bit text it is, so that it comes back byte for byte.
class KELVRA_API KvDocSheafImageUndoData : public KvDocTextUndoData, public PictureUndoData {
 public:
  KvDocSheafImageUndoData(KvDocSheafImage& image, KvDocUndoRecorder& recorder, PictureCapture capture);
  bool PrepareRestore() override { return Picture.Prepare(); }
  bool Restore() override;
  void KeepPicture(KvDocUndoRecorder& recorder) override;

  ChangedPicture Picture;
  std::int32_t SheafValue;
  vcl::AnsiString SheafText;
  bool SheafSelected;
};

class KELVRA_API KvDocTextImageUndoData : public KvDocElementUndoData, public PictureUndoData {
 public:
  KvDocTextImageUndoData(KvDocTextImage& image, KvDocUndoRecorder& recorder, PictureCapture capture);
  bool PrepareRestore() override { return Picture.Prepare(); }
  bool Restore() override;
  void KeepPicture(KvDocUndoRecorder& recorder) override;

  ChangedPicture Picture;
  std::int32_t TextImageValue;
};

}  // namespace kelvra

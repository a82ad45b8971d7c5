#pragma once
// Undo records of the element kinds that carry a picture. The picture is parked in the
// image-store file (StoredImage), not kept in memory. A signature's record always parks
// it; the others only when the element's ImageChanged flag is set at capture (the picture
// changed since the last record kept it), and capture clears the flag. A record that
// parked no picture restores no pixels.
#include <cstdint>

#include "docobject/kvdochost.h"
#include "docobject/kvdocimage.h"
#include "docobject/kvdocsignature.h"
#include "undo/kvdocundodata.h"
#include "undo/storedimage.h"

namespace kelvra {

// Whether a capture parks the picture: by the element's flag, or in any case (the host's
// undo manager, capturing the state an undo replaces, needs the picture whatever the
// flag says).
enum class PictureCapture { IfChanged, Always };

// The records that may hold a picture, for the host to make sure one does.
class PictureUndoData {
 public:
  // Parks the element's current picture in the record unless it already holds one.
  virtual void KeepPicture(KvDocUndoRecorder& recorder) = 0;

 protected:
  ~PictureUndoData() = default;
};

class KvDocSignatureUndoData : public KvDocElementUndoData {
 public:
  KvDocSignatureUndoData(KvDocSignature& signature, KvDocUndoRecorder& recorder);
  bool PrepareRestore() override { return Picture.Fetch(); }
  // The picture always comes back from the store.
  bool Restore() override;

  StoredImage Picture;  // StorePath, StoreOffset
};

class KvDocImageUndoData : public KvDocTextUndoData, public PictureUndoData {
 public:
  KvDocImageUndoData(KvDocImage& image, KvDocUndoRecorder& recorder, PictureCapture capture);
  bool PrepareRestore() override { return !ImageChanged || Picture.Fetch(); }
  // Clears the element's ImageChanged; the picture comes back when the record kept it.
  bool Restore() override;
  void KeepPicture(KvDocUndoRecorder& recorder) override;

  StoredImage Picture;  // StorePath, StoreOffset
  std::int32_t HostData1;
  vcl::WideString Caption;
  vcl::WideString UserText;
  bool ImageChanged;  // the element's flag at capture: the picture was parked
};

}  // namespace kelvra

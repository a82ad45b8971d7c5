#pragma once
// The input field's undo record (kind 12): the input's own fields and a copy of its inner
// element (innercopy.h), held by the record.
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdocinput.h"
#include "undo/kvdocundodata.h"

namespace kelvra {

class KELVRA_API KvDocInputUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocInputUndoData(KvDocInput& input);
  // The saved inner state goes into the input's inner element when that is of the same
  // kind, so that the element stays the one other records and the host point at; otherwise
  // a new copy becomes the inner element (none when the input had none).
  bool Restore() override;

  std::uint8_t Orientation;
  vcl::TColor LineColor;
  std::uint8_t CaptionMode;
  vcl::WideString Caption;
  std::int32_t Split;
  // The inner element's copy, owned; a free element (no owner), so that it keeps no
  // pointer into the input, which may change its font or go while the record lives.
  std::unique_ptr<KvDocElement> Inner;
};

}  // namespace kelvra

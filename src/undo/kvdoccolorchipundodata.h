#pragma once
// The colour chip's undo record (kind 3).
#include <cstdint>

#include "docobject/kvdoccolorchip.h"
#include "undo/kvdocundodata.h"

namespace kelvra {

class KvDocColorChipUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocColorChipUndoData(KvDocColorChip& chip);
  // The colour goes back through SetColor, so a shared colour cell receives the value.
  // A chip that shared a cell then but owns one now keeps its own: the record cannot tell
  // whether the shared cell still exists. One that owned its cell then stops sharing.
  bool Restore() override;

  bool ColorShared;
  vcl::TColor Color;  // read through GetColor
  vcl::WideString Text;
  std::int32_t Inset;
};

}  // namespace kelvra

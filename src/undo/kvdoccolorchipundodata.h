#pragma once
// The colour chip's undo record (kind 3).
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdoccolorchip.h"
#include "undo/kvdocundodata.h"

namespace kelvra {

class KELVRA_API KvDocColorChipUndoData : public KvDocElementUndoData {
 public:
  explicit KvDocColorChipUndoData(KvDocColorChip& chip);
  // The colour goes back through SetColor, so a shared colour cell receives the value;
  // sharing as valuesharing.h puts it back.
  bool Restore() override;

  bool ColorShared;
  vcl::TColor Color;  // read through GetColor
  vcl::WideString Text;
  std::int32_t Inset;
};

}  // namespace kelvra

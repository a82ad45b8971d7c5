#include "undo/kvdoccolorchipundodata.h"

namespace kelvra {

KvDocColorChipUndoData::KvDocColorChipUndoData(KvDocColorChip& chip)
    : KvDocElementUndoData(chip),
      ColorShared(chip.ColorCell.Shared()),
      Color(chip.GetColor()),
      Text(chip.Text),
      Inset(chip.Inset) {}

bool KvDocColorChipUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  auto& chip = static_cast<KvDocColorChip&>(*Element);
  if (!ColorShared) chip.ColorCell.Own();
  chip.SetColor(Color);
  chip.Text = Text;
  chip.Inset = Inset;
  return restored;
}

}  // namespace kelvra

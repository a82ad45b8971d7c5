/*
 * Saves a colour chip's own fields and writes them back after the element base has restored its
 * part, returning the base's result.
 */
#include "undo/kvdoccolorchipundodata.h"

#include "undo/valuesharing.h"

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
  // Comes before SetColor, so the colour reaches the cell the chip ends up with.
  RestoreSharing(chip.ColorCell, ColorShared);
  chip.SetColor(Color);
  chip.Text = Text;
  chip.Inset = Inset;
  return restored;
}

}  // namespace kelvra

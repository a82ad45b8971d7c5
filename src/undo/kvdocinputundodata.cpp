/*
 * Saves an input field with a copy of its inner element, and on Restore either overwrites the
 * present inner element or replaces it.
 */
#include "undo/kvdocinputundodata.h"

#include "undo/innercopy.h"

namespace kelvra {

KvDocInputUndoData::KvDocInputUndoData(KvDocInput& input)
    : KvDocTextUndoData(input),
      Orientation(input.Orientation),
      LineColor(input.LineColor),
      CaptionMode(input.CaptionMode),
      Caption(input.Caption),
      Split(input.Split),
      Inner(input.Inner() != nullptr ? CopyInnerElement(*input.Inner(), nullptr) : nullptr) {}

bool KvDocInputUndoData::Restore() {
  bool restored = KvDocTextUndoData::Restore();
  auto& input = static_cast<KvDocInput&>(*Element);
  input.Orientation = Orientation;
  input.LineColor = LineColor;
  input.CaptionMode = CaptionMode;
  input.Caption = Caption;
  input.Split = Split;
  KvDocElement* current = input.Inner();
  if (Inner != nullptr && current != nullptr && current->Kind == Inner->Kind) {
    // The call stands left of &&, so the inner state is written even when the text base reported
    // false.
    restored = CopyInnerState(*Inner, *current) && restored;
  } else {
    // A fresh copy goes in, and the record keeps its own for another Restore.
    input.SetInner(Inner != nullptr ? CopyInnerElement(*Inner, &input) : nullptr);
  }
  return restored;
}

}  // namespace kelvra

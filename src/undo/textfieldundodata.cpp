/*
 * Copies a text field's values out of the element on construction and writes them back on Restore.
 * The base record runs first in both directions. Its result is what Restore returns, but the
 * values here are written back even when that result is false, so Element must be set by then.
 */
#include "undo/textfieldundodata.h"

#include "undo/valuesharing.h"

namespace kelvra {

KvDocEditUndoData::KvDocEditUndoData(KvDocEdit& edit)
    : KvDocTextUndoData(edit),
      HostData1(edit.HostData1),
      HostData2(edit.HostData2),
      Texts{edit.GetText1(), edit.GetText2(), edit.GetText3(), edit.GetText4(), edit.GetText5()},
      TextShared(edit.TextCells[0].Shared()),
      UserText(edit.UserText) {}

bool KvDocEditUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& edit = static_cast<KvDocEdit&>(*Element);
  edit.HostData1 = HostData1;
  edit.HostData2 = HostData2;
  // Must come before SetText1. If the field had its own cell when recorded but shares one now, the
  // old text would otherwise land in the shared cell.
  RestoreSharing(edit.TextCells[0], TextShared);
  edit.SetText1(Texts[0]);
  edit.SetText2(Texts[1]);
  edit.SetText3(Texts[2]);
  edit.SetText4(Texts[3]);
  edit.SetText5(Texts[4]);
  edit.UserText = UserText;
  return restored;
}

KvDocComboBoxUndoData::KvDocComboBoxUndoData(KvDocComboBox& comboBox)
    : KvDocTextUndoData(comboBox),
      HostData1(comboBox.HostData1),
      HostData2(comboBox.HostData2),
      Value(comboBox.GetValue()),
      ValueShared(comboBox.ValueCell.Shared()),
      UserText(comboBox.UserText) {}

bool KvDocComboBoxUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& comboBox = static_cast<KvDocComboBox&>(*Element);
  comboBox.HostData1 = HostData1;
  comboBox.HostData2 = HostData2;
  // Same order as in the edit record: settle the cell first, then write the value through it.
  RestoreSharing(comboBox.ValueCell, ValueShared);
  comboBox.SetValue(Value);
  comboBox.UserText = UserText;
  return restored;
}

KvDocMemoUndoData::KvDocMemoUndoData(KvDocMemo& memo)
    : KvDocTextUndoData(memo),
      HostData1(memo.HostData1),
      HostData2(memo.HostData2),
      Caption(memo.Caption),
      MemoText(memo.MemoText),
      TextTop(memo.TextTop),
      OwnMemoFont(memo.OwnMemoFont()) {
  // Without a font of its own the memo leaves MemoFont null, and Restore hands that null to
  // SetMemoFont.
  if (OwnMemoFont) {
    MemoFont = std::make_unique<vcl::TFont>();
    MemoFont->Assign(memo.MemoFont());
  }
}

bool KvDocMemoUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& memo = static_cast<KvDocMemo&>(*Element);
  memo.HostData1 = HostData1;
  memo.HostData2 = HostData2;
  memo.Caption = Caption;
  memo.MemoText = MemoText;
  memo.TextTop = TextTop;
  memo.SetMemoFont(MemoFont.get());
  return restored;
}

}  // namespace kelvra

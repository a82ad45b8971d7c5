#pragma once
// Undo records of the text fields: edit (9), combo box (21) and memo (10). Edit and combo
// box texts go back through the fields' accessors, so a shared first text or value cell
// receives them; sharing as valuesharing.h puts it back.
#include <array>
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdoccombobox.h"
#include "docobject/kvdocedit.h"
#include "docobject/kvdocmemo.h"
#include "undo/kvdocundodata.h"

namespace kelvra {

class KELVRA_API KvDocEditUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocEditUndoData(KvDocEdit& edit);
  bool Restore() override;

  std::int32_t HostData1;
  std::int32_t HostData2;
  std::array<vcl::WideString, KvDocEdit::kTextCount> Texts;  // read through GetText1 .. GetText5
  bool TextShared;                                           // the first text's cell
  vcl::WideString UserText;
};

class KELVRA_API KvDocComboBoxUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocComboBoxUndoData(KvDocComboBox& comboBox);
  bool Restore() override;

  std::int32_t HostData1;
  std::int32_t HostData2;
  vcl::WideString Value;
  bool ValueShared;
  vcl::WideString UserText;
};

class KELVRA_API KvDocMemoUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocMemoUndoData(KvDocMemo& memo);
  // The memo font comes back equal to the copy (made when the memo has none), or is freed
  // when the memo had none.
  bool Restore() override;

  std::int32_t HostData1;
  std::int32_t HostData2;
  vcl::WideString Caption;
  vcl::WideString MemoText;
  std::int32_t TextTop;
  bool OwnMemoFont;
  std::unique_ptr<vcl::TFont> MemoFont;  // a copy, only when OwnMemoFont
};

}  // namespace kelvra

#pragma once
// Undo records of the value fields: number (5), formula (6) and date (7). Values go back
// through the fields' value accessors, so a shared value cell receives them; sharing as
// valuesharing.h puts it back.
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/kvdocdate.h"
#include "docobject/kvdocformula.h"
#include "docobject/kvdocnumber.h"
#include "undo/kvdocundodata.h"
#include "undo/valuesharing.h"

namespace kelvra {

// What a number and a formula field have in common: every field of the number's record
// but its serial number, and whether the value cell is shared.
struct KELVRA_API NumberFieldState {
  template <typename Field>
  explicit NumberFieldState(Field& field)
      : Decimals(field.Decimals),
        Suppressible(field.Suppressible),
        Decimal(field.Decimal),
        UserText(field.UserText),
        Value(field.GetValue()),
        HostData1(field.HostData1),
        HostData2(field.HostData2),
        ValueShared(field.ValueCell.Shared()) {}

  template <typename Field>
  void RestoreInto(Field& field) const {
    field.Decimals = Decimals;
    field.Suppressible = Suppressible;
    field.Decimal = Decimal;
    field.UserText = UserText;
    RestoreSharing(field.ValueCell, ValueShared);
    field.SetValue(Value);
    field.HostData1 = HostData1;
    field.HostData2 = HostData2;
  }

  std::int32_t Decimals;
  bool Suppressible;
  bool Decimal;
  vcl::WideString UserText;
  vcl::WideString Value;
  std::int32_t HostData1;
  std::int32_t HostData2;
  bool ValueShared;
};

class KELVRA_API KvDocNumberUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocNumberUndoData(KvDocNumber& number);
  bool Restore() override;

  NumberFieldState Number;
};

// The formula text is kept as the wide text it is, so that it comes back unchanged.
class KELVRA_API KvDocFormulaUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocFormulaUndoData(KvDocFormula& formula);
  bool Restore() override;

  NumberFieldState Number;
  vcl::WideString Formula;
  bool FormulaFlag;
};

class KELVRA_API KvDocDateUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocDateUndoData(KvDocDate& date);
  bool Restore() override;

  std::int32_t HostData1;
  std::int32_t HostData2;
  vcl::WideString UserText;
  vcl::WideString Value;
  bool ValueShared;
};

}  // namespace kelvra

/*
 * Snapshots number, formula and date fields when a record is constructed and writes them back in
 * Restore. The text base goes first both ways, then the kind's own fields, reached through Element
 * cast to the class the constructor took. The result is the text base's alone.
 */
#include "undo/fieldundodata.h"

#include "undo/valuesharing.h"

namespace kelvra {

KvDocNumberUndoData::KvDocNumberUndoData(KvDocNumber& number) : KvDocTextUndoData(number), Number(number) {}

bool KvDocNumberUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  Number.RestoreInto(static_cast<KvDocNumber&>(*Element));
  return restored;
}

KvDocFormulaUndoData::KvDocFormulaUndoData(KvDocFormula& formula)
    : KvDocTextUndoData(formula), Number(formula), Formula(formula.Formula), FormulaFlag(formula.FormulaFlag) {}

bool KvDocFormulaUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& formula = static_cast<KvDocFormula&>(*Element);
  Number.RestoreInto(formula);
  formula.Formula = Formula;
  formula.FormulaFlag = FormulaFlag;
  return restored;
}

KvDocDateUndoData::KvDocDateUndoData(KvDocDate& date)
    : KvDocTextUndoData(date),
      HostData1(date.HostData1),
      HostData2(date.HostData2),
      UserText(date.UserText),
      Value(date.GetValue()),
      ValueShared(date.ValueCell.Shared()) {}

bool KvDocDateUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& date = static_cast<KvDocDate&>(*Element);
  date.HostData1 = HostData1;
  date.HostData2 = HostData2;
  date.UserText = UserText;
  // Sharing is settled before SetValue, so that the value lands in the cell the field ends up
  // with.
  RestoreSharing(date.ValueCell, ValueShared);
  date.SetValue(Value);
  return restored;
}

}  // namespace kelvra

#include "undo/fieldundodata.h"

#include "undo/valuesharing.h"

namespace kelvra {

KvDocNumberUndoData::KvDocNumberUndoData(KvDocNumber& number)
    : KvDocTextUndoData(number),
      Decimals(number.Decimals),
      Suppressible(number.Suppressible),
      Decimal(number.Decimal),
      UserText(number.UserText),
      Value(number.GetValue()),
      HostData1(number.HostData1),
      HostData2(number.HostData2),
      ValueShared(number.ValueCell.Shared()) {}

bool KvDocNumberUndoData::Restore() {
  const bool restored = KvDocTextUndoData::Restore();
  auto& number = static_cast<KvDocNumber&>(*Element);
  number.Decimals = Decimals;
  number.Suppressible = Suppressible;
  number.Decimal = Decimal;
  number.UserText = UserText;
  RestoreSharing(number.ValueCell, ValueShared);
  number.SetValue(Value);
  number.HostData1 = HostData1;
  number.HostData2 = HostData2;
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
  RestoreSharing(date.ValueCell, ValueShared);
  date.SetValue(Value);
  return restored;
}

}  // namespace kelvra

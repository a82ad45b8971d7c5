#pragma once
// Undo records of the value fields: number (5) and date (7). Values go back through the
// fields' value accessors, so a shared value cell receives them; sharing as
// valuesharing.h puts it back.
#include <cstdint>

#include "docobject/kvdocdate.h"
#include "docobject/kvdocnumber.h"
#include "undo/kvdocundodata.h"

namespace kelvra {

// Every field of the number's record but its serial number.
class KvDocNumberUndoData : public KvDocTextUndoData {
 public:
  explicit KvDocNumberUndoData(KvDocNumber& number);
  bool Restore() override;

  std::int32_t Decimals;
  bool Suppressible;
  bool Decimal;
  vcl::WideString UserText;
  vcl::WideString Value;
  std::int32_t HostData1;
  std::int32_t HostData2;
  bool ValueShared;
};

class KvDocDateUndoData : public KvDocTextUndoData {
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

/*
 * Numbers new fields by advancing a process-wide counter, or for chart fields a sheet's as well,
 * and taking the value after the step.
 */
#include "docobject/serialcounters.h"

#include "docobject/kvdochost.h"

namespace kelvra {

std::int32_t NumberSerialCounter = 0;
std::int32_t FormulaSerialCounter = 0;

void ResetSerialCounters() {
  NumberSerialCounter = 0;
  FormulaSerialCounter = 0;
}

namespace {

// Counters wrap around past 2^31 - 1 (a sheet's counter comes from its file) rather than
// overflow.
std::int32_t Increment(std::int32_t& counter) {
  // Unsigned arithmetic wraps, where signed overflow is undefined: 2147483647 is followed by
  // -2147483648.
  counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
  return counter;
}

}  // namespace

std::int32_t NextSerial(std::int32_t& counter, std::int32_t KvDocSheet::*sheetCounter, KvDocObject* owner) {
  // Advances even when the sheet's number replaces it below.
  std::int32_t serial = Increment(counter);
  const auto* chart = dynamic_cast<const KvDocElement*>(owner);
  if (chart != nullptr && chart->Kind == ElementKind::Chart) {
    if (auto* sheet = dynamic_cast<KvDocSheet*>(chart->Owner)) serial = Increment(sheet->*sheetCounter);
  }
  return serial;
}

}  // namespace kelvra

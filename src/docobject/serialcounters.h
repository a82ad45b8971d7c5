#pragma once
// Internal to the library: formula machinery and process-wide element state.
// The process-wide serial counters from which new number and formula fields take their
// serial numbers (N1, N2, ... and F1, F2, ...). Each constructor increments its kind's
// counter; a field made inside a chart then takes the next number of the chart's sheet
// instead (KvDocSheet::NumberCounter or FormulaCounter), so that the charts of one sheet
// never repeat a number. The document view's RemoveData resets them; nothing else does,
// and loading a field overwrites its serial number without touching any counter.
//
// Process-wide and unguarded, like everything on the host's user-interface thread.
#include <cstdint>

namespace kelvra {

class KvDocObject;
class KvDocSheet;

extern std::int32_t NumberSerialCounter;
extern std::int32_t FormulaSerialCounter;

// Both process-wide counters back to 0.
void ResetSerialCounters();

// The serial number of a new field owned by `owner`: the process-wide `counter` is
// incremented and its value taken; when the owner is a chart (kind 13) whose owner is a
// sheet, that sheet's counter (`sheetCounter`) is incremented as well and its value
// taken instead.
std::int32_t NextSerial(std::int32_t& counter, std::int32_t KvDocSheet::*sheetCounter, KvDocObject* owner);

}  // namespace kelvra

#pragma once
// Internal to the library: formula machinery and process-wide element state.
// How a formula reference (N<n> or F<n>) finds its value on a sheet.
//
// The rule is a walk of the sheet's Elements in list order, the value starting at 0:
//   1. a field of the reference's kind with its serial number ends the walk; its value
//      text, when not empty, is the value;
//   2. an input field whose inner element is such a field: the same, for the inner field;
//   3. a chart: its first cell of that kind and serial number, when its value text is not
//      empty, becomes the value; the walk goes on with the next element of the sheet;
//   4. anything else is passed over.
// So a field found directly (or inside an input) wins over every chart cell before it,
// unless its value is empty; then the last chart cell before it with a value wins. A
// value text that is no number (ReadValueText) is 0, as is a reference that matches
// nothing.
//
// WalkReference follows the rule literally: a walk of the whole sheet per reference.
// ReferenceIndex gives the same answers from one walk of a sheet: for each reference, the
// field that ends the walk and the chart cells met before it. It keeps element pointers,
// not values, so value texts may change while it lives; the sheet's element list, its
// charts' cells, the inputs' inner elements, kinds and serial numbers must not.
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kelvra {

class KvDocElement;
class KvDocSheet;

double WalkReference(const KvDocSheet& sheet, std::uint8_t kind, std::int32_t serial);

class ReferenceIndex {
 public:
  explicit ReferenceIndex(const KvDocSheet& sheet);

  // The value WalkReference gives for the same reference.
  double Value(std::uint8_t kind, std::int32_t serial) const;

 private:
  struct Entry {
    std::vector<const KvDocElement*> chartCells;  // in list order, before `direct`
    const KvDocElement* direct = nullptr;         // the field that ends the walk
    int lastChart = -1;                           // the chart whose cell was taken last
  };
  static std::uint64_t Key(std::uint8_t kind, std::int32_t serial) {
    return std::uint64_t{kind} << 32 | static_cast<std::uint32_t>(serial);
  }
  void AddField(const KvDocElement& field, int chart);

  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace kelvra

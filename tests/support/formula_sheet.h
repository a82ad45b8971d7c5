#pragma once
// Test helpers for formulas: a sheet that makes its own number and formula fields,
// directly, inside charts and inside input fields.
#include <cstdint>
#include <memory>
#include <utility>

#include "docobject/kvdocinput.h"
#include "docobject/kvdocobject.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"

namespace kelvra::test {

class FormulaSheet : public KvHostSheet {
 public:
  explicit FormulaSheet(std::int32_t sheetNumber = 0) : KvHostSheet(0, 0, 1000, 1000) { SheetNumber = sheetNumber; }

  // A number field with `serial` and `value` as the next element, or inside `chart`.
  KvDocNumber& Number(std::int32_t serial, const char16_t* value, KvHostChart* chart = nullptr) {
    auto* n = new KvDocNumber(chart != nullptr ? static_cast<KvDocObject*>(chart) : this, 0,
                              vcl::TRect(0, 0, 60, 20), 2, false, vcl::WideString());
    Place(n, serial, value, chart);
    return *n;
  }
  KvDocFormula& Formula(std::int32_t serial, const char16_t* formula, std::int32_t decimals = 2,
                        KvHostChart* chart = nullptr) {
    auto* f = new KvDocFormula(chart != nullptr ? static_cast<KvDocObject*>(chart) : this, 0,
                               vcl::TRect(0, 0, 60, 20), decimals, false, vcl::WideString(), vcl::WideString(formula));
    f->Serial = serial;
    if (chart != nullptr) {
      chart->AddCell(f);
    } else {
      AddElement(f);
    }
    return *f;
  }
  KvHostChart& Chart() {
    auto* chart = new KvHostChart(this, 0, 0, 200, 200);
    AddElement(chart);
    return *chart;
  }
  // A number field inside an input field, the input being the next element.
  KvDocNumber& WrappedNumber(std::int32_t serial, const char16_t* value) {
    auto* input = new KvDocInput(this, 0, vcl::TRect(0, 0, 120, 40), 1, vcl::clBlack, 0, 20);
    AddElement(input);
    auto number = std::make_unique<KvDocNumber>(input, 0, vcl::TRect(0, 20, 120, 40), 2, false, vcl::WideString());
    KvDocNumber& n = *number;
    n.Serial = serial;
    n.SetValue(vcl::WideString(value));
    input->SetInner(std::move(number));
    return n;
  }
  // A formula field inside an input field, the input being the next element.
  KvDocFormula& WrappedFormula(std::int32_t serial, const char16_t* formula) {
    auto* input = new KvDocInput(this, 0, vcl::TRect(0, 0, 120, 40), 1, vcl::clBlack, 0, 20);
    AddElement(input);
    auto f = std::make_unique<KvDocFormula>(input, 0, vcl::TRect(0, 20, 120, 40), 2, false, vcl::WideString(),
                                            vcl::WideString(formula));
    KvDocFormula& field = *f;
    field.Serial = serial;
    input->SetInner(std::move(f));
    return field;
  }

 private:
  void Place(KvDocNumber* n, std::int32_t serial, const char16_t* value, KvHostChart* chart) {
    n->Serial = serial;
    n->SetValue(vcl::WideString(value));
    if (chart != nullptr) {
      chart->AddCell(n);
    } else {
      AddElement(n);
    }
  }
};

}  // namespace kelvra::test

#pragma once
// Test helpers for formulas: a sheet that makes its own number and formula fields,
// charts holding fields, and an input-like wrapper (kind 12) around a field.
#include <cstdint>
#include <memory>

#include "docobject/kvdocobject.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"

namespace kelvra::test {

// An element of the input kind that wraps one field, as an input field does.
class WrapperField : public KvDocText {
 public:
  explicit WrapperField(KvDocObject* owner) : KvDocText(owner, ElementKind::Input, 0, 0, 0, 50, 20) {}
  KvDocElement* InnerElement() const override { return inner.get(); }
  void DesignPaint(KvDocSheet*, win32::HDC, const TViewStatus&, bool, bool, int, bool) override {}

  std::unique_ptr<KvDocElement> inner;
};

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
  KvDocNumber& WrappedNumber(std::int32_t serial, const char16_t* value) {
    auto* wrapper = new WrapperField(this);
    AddElement(wrapper);
    auto* n = new KvDocNumber(wrapper, 0, vcl::TRect(0, 0, 60, 20), 2, false, vcl::WideString());
    n->Serial = serial;
    n->SetValue(vcl::WideString(value));
    wrapper->inner.reset(n);
    return *n;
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

// Formula texts on arbitrary bytes, evaluated on a small fixed book: two sheets with
// number and formula fields directly, inside a chart and inside an input field.
// Evaluation never crashes or leaks, and the paint pass's index gives exactly the walk's
// value (NaN for NaN).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "docobject/formulaeval.h"
#include "docobject/formulapaintpass.h"
#include "docobject/kvdocobject.h"
#include "host/kvhostchart.h"
#include "host/kvhostsheet.h"

namespace {

using namespace kelvra;

KvDocNumber* Number(KvDocObject* owner, std::int32_t serial, const char16_t* value) {
  auto* n = new KvDocNumber(owner, 0, vcl::TRect(0, 0, 10, 10), 2, false, vcl::WideString());
  n->Serial = serial;
  n->SetValue(vcl::WideString(value));
  return n;
}

struct Book {
  Book() {
    for (int s = 0; s < 2; ++s) {
      sheets[s] = std::make_unique<KvHostSheet>(0, 0, 100, 100);
      sheets[s]->SheetNumber = s + 1;
      sheets[s]->Book = &book;
      book.Sheets.Add(sheets[s].get());
      KvHostSheet& sheet = *sheets[s];
      auto* chart = new KvHostChart(&sheet, 0, 0, 50, 50);
      chart->AddCell(Number(chart, 2, u"7"));
      chart->AddCell(Number(chart, 3, u""));
      sheet.AddElement(chart);
      sheet.AddElement(Number(&sheet, 1, s == 0 ? u"2.5" : u"-4"));
      sheet.AddElement(Number(&sheet, 2, u""));
      sheet.AddElement(Number(&sheet, 4, u"12abc"));
      sheet.AddElement(Number(&sheet, 5, u"1e300"));
      auto* input = new KvDocInput(&sheet, 0, vcl::TRect(0, 0, 40, 20), 1, vcl::clBlack, 0, 10);
      input->SetInner(std::unique_ptr<KvDocElement>(Number(input, 3, u"0")));
      sheet.AddElement(input);
      auto* f = new KvDocFormula(&sheet, 0, vcl::TRect(0, 0, 10, 10), 2, false, vcl::WideString(), vcl::WideString());
      f->Serial = 1;
      f->SetValue(vcl::WideString(u"0.33"));
      sheet.AddElement(f);
    }
  }
  KvDocBook book;
  std::unique_ptr<KvHostSheet> sheets[2];
};

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Book fixture;
  const vcl::AnsiString formula(std::string(reinterpret_cast<const char*>(data), size));
  KvDocSheet* own = fixture.sheets[0].get();
  const double walked = static_cast<double>(Evaluate(own, formula));
  double indexed = 0;
  {
    const FormulaPaintPass pass;
    indexed = static_cast<double>(Evaluate(own, formula));
  }
  if (!Same(walked, indexed)) std::abort();
  // Without a book, selectors have no effect.
  KvHostSheet loose(0, 0, 10, 10);
  loose.AddElement(Number(&loose, 1, u"3"));
  (void)Evaluate(&loose, formula);
  (void)Evaluate(nullptr, formula);
  return 0;
}

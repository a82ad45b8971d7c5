// Number and formula fields painted in run mode.
//
// SheetPaint/N: a sheet of N number fields and N/5 formula fields of five references each,
// every element painted (Paint, then PaintValue) in list order inside one
// FormulaPaintPass, as a view paints a sheet. The time per element should stay flat as N
// grows (doubling N at most doubles the time, plus 15 %): compare the per-element rates of
// the N and 2N rows. SheetPaintWalk/N is the same without a pass, every reference walking
// the sheet: the quadratic baseline the index replaces.
//
// PaintNumber against TextOut: the cost of PaintNumber for one field beside the cost of
// drawing the same text ("1234.57") with ExtTextOutW in the same font, and NumberText
// (formatting alone).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "docobject/formulapaintpass.h"
#include "docobject/kvdocobject.h"
#include "docobject/numberfield.h"
#include "host/kvhostsheet.h"
#include "platform/win32/gdi.h"

namespace {

using namespace kelvra;

// A 32-bit white canvas.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(win32::CreateCompatibleDC(nullptr)) {
    win32::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = win32::CreateDIBSection(dc_, &info, win32::DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = win32::SelectObject(dc_, bitmap_);
    win32::PatBlt(dc_, 0, 0, width, height, win32::WHITENESS);
  }
  ~Canvas() {
    win32::SelectObject(dc_, old_);
    win32::DeleteObject(bitmap_);
    win32::DeleteDC(dc_);
  }
  win32::HDC dc() const { return dc_; }

 private:
  win32::HDC dc_;
  win32::HBITMAP bitmap_ = nullptr;
  win32::HGDIOBJ old_ = nullptr;
};

// N number fields N1..NN and N/5 formulas, formula j summing N(5j+1) to N(5j+5), laid
// out in a grid of 100 x 20 cells that repeats over the canvas.
std::unique_ptr<KvHostSheet> MakeSheet(int n) {
  auto sheet = std::make_unique<KvHostSheet>(0, 0, 1000, 1000);
  const auto cell = [](int i) {
    const int x = (i % 10) * 100;
    const int y = (i / 10 % 50) * 20;
    return vcl::TRect(x, y, x + 98, y + 18);
  };
  int placed = 0;
  for (int i = 0; i < n; ++i) {
    auto* number = new KvDocNumber(sheet.get(), TextAlign::RightMiddle, cell(placed++), 2, false, vcl::WideString());
    number->Serial = i + 1;
    number->SetValue(vcl::WideString(vcl::AnsiString(std::to_string(i % 1000) + ".25")));
    sheet->AddElement(number);
    if (i % 5 == 4) {
      std::string formula;
      for (int k = i - 3; k <= i + 1; ++k) formula += (formula.empty() ? "N" : "+N") + std::to_string(k);
      auto* f = new KvDocFormula(sheet.get(), TextAlign::RightMiddle, cell(placed++), 2, false, vcl::WideString(),
                                 vcl::WideString(vcl::AnsiString(formula)));
      f->Serial = i / 5 + 1;
      sheet->AddElement(f);
    }
  }
  return sheet;
}

void PaintAll(KvHostSheet& sheet, win32::HDC dc) {
  const TViewStatus view;
  for (int i = 0; i < sheet.Elements.Count(); ++i) {
    auto* e = static_cast<KvDocElement*>(sheet.Elements.Items(i));
    e->Paint(dc, view, 0);
    e->PaintValue(&sheet, dc, view, false, false, 0, 0);
  }
}

void SheetPaint(benchmark::State& state) {
  const auto sheet = MakeSheet(static_cast<int>(state.range(0)));
  Canvas canvas(1000, 1000);
  for (auto _ : state) {
    const FormulaPaintPass pass;
    PaintAll(*sheet, canvas.dc());
  }
  state.SetItemsProcessed(state.iterations() * sheet->Elements.Count());
}
BENCHMARK(SheetPaint)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(20000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void SheetPaintWalk(benchmark::State& state) {
  const auto sheet = MakeSheet(static_cast<int>(state.range(0)));
  Canvas canvas(1000, 1000);
  for (auto _ : state) PaintAll(*sheet, canvas.dc());
  state.SetItemsProcessed(state.iterations() * sheet->Elements.Count());
}
BENCHMARK(SheetPaintWalk)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

class FieldText : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State&) override {
    canvas = std::make_unique<Canvas>(200, 40);
    sheet = std::make_unique<KvHostSheet>(0, 0, 200, 40);
    field = new KvDocNumber(sheet.get(), TextAlign::RightMiddle, vcl::TRect(0, 0, 120, 24), 2, false,
                            vcl::WideString());
    sheet->AddElement(field);
  }
  void TearDown(benchmark::State&) override {
    sheet.reset();
    canvas.reset();
  }

  std::unique_ptr<Canvas> canvas;
  std::unique_ptr<KvHostSheet> sheet;
  KvDocNumber* field = nullptr;
};

BENCHMARK_F(FieldText, PaintNumber)(benchmark::State& state) {
  const vcl::TRect r = field->ControlRect(nullptr);
  for (auto _ : state) {
    PaintNumber(field, canvas->dc(), field->Font(), true, 2, 1234.5678, field->Alignment, 1.0, r);
  }
}

BENCHMARK_F(FieldText, TextOutSameText)(benchmark::State& state) {
  // What PaintNumber draws, drawn directly: the same font, place and clipping.
  const vcl::TRect r = field->ControlRect(nullptr);
  const std::u16string text = u"1234.57";
  const win32::HDC dc = canvas->dc();
  const win32::HGDIOBJ old = win32::SelectObject(dc, field->Font()->Handle());
  win32::SetBkMode(dc, win32::TRANSPARENT);
  win32::SetTextAlign(dc, win32::TA_RIGHT | win32::TA_TOP);
  for (auto _ : state) {
    win32::ExtTextOutW(dc, r.right - 2, 4, win32::ETO_CLIPPED, &r, reinterpret_cast<win32::LPCWSTR>(text.data()),
                       static_cast<win32::UINT>(text.size()), nullptr);
  }
  win32::SelectObject(dc, old);
}

void NumberTextOnly(benchmark::State& state) {
  const bool decimal = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(NumberText(decimal, 2, 1234.5678));
}
BENCHMARK(NumberTextOnly)->Arg(1)->Arg(0);

}  // namespace

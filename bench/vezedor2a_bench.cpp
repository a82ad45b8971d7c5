// Ruler speed on a 4096 x 4096 control, each against a baseline measured in the same run:
//  - Paint (the whole client filled, two strips of ticks and labels) against a control
//    whose Paint only fills the same client area;
//  - PositionBar (1,000 marker moves) against the same moves on a 256 x 256 ruler: a move
//    inverts four short lines across the strips, so the two should cost the same.
#include <benchmark/benchmark.h>

#include "controls/vezedor2a.h"
#include "platform/vcl/forms.h"

namespace {

using kelvra::VeZedor2A;

// The baseline: the same full fill the ruler's Paint starts with.
class FillOnly : public vcl::TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(vcl::clBtnFace);
    Canvas()->FillRect(ClientRect());
  }
};

template <class Control>
struct OnForm {
  explicit OnForm(int size) {
    form.SetBounds(0, 0, size, size);
    control->SetBounds(0, 0, size, size);
    control->SetParent(&form);
    form.Update();
  }
  void Repaint() {
    control->Invalidate();
    form.Update();
  }
  vcl::TForm form{nullptr};
  Control* control = new Control(&form);  // owned by the form
};

void BM_Paint_Ruler4096(benchmark::State& state) {
  OnForm<VeZedor2A> f(4096);
  for (auto _ : state) f.Repaint();
}
BENCHMARK(BM_Paint_Ruler4096)->Unit(benchmark::kMillisecond);

void BM_Paint_FillOnly4096(benchmark::State& state) {
  OnForm<FillOnly> f(4096);
  for (auto _ : state) f.Repaint();
}
BENCHMARK(BM_Paint_FillOnly4096)->Unit(benchmark::kMillisecond);

// The ruler in inches at zoom 3: ticks every 7.5 pixels over both 4096-pixel strips.
void BM_Paint_RulerInches4096(benchmark::State& state) {
  OnForm<VeZedor2A> f(4096);
  f.control->SetUnit(kelvra::uInch);
  f.control->SetZoom(3);
  for (auto _ : state) f.Repaint();
}
BENCHMARK(BM_Paint_RulerInches4096)->Unit(benchmark::kMillisecond);

void PositionBars(benchmark::State& state, int size) {
  OnForm<VeZedor2A> f(size);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) f.control->PositionBar(vcl::Point(i % 200, (i * 7) % 200));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_PositionBar1000_Ruler4096(benchmark::State& state) { PositionBars(state, 4096); }
BENCHMARK(BM_PositionBar1000_Ruler4096)->Unit(benchmark::kMicrosecond);

void BM_PositionBar1000_Ruler256(benchmark::State& state) { PositionBars(state, 256); }
BENCHMARK(BM_PositionBar1000_Ruler256)->Unit(benchmark::kMicrosecond);

}  // namespace

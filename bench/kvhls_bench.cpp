// The HLS picker's drag repaint: one left-button mouse move through the form, which sets
// the values, rebuilds what the move changed and shows the images. Measured for a
// 1,024-pixel Union picker (on the ring, where every move changes the hue and so the
// triangle, and inside it) and an HSeparation one at 1024 x 440 (on the disc, where the
// hue and so the panel change, and on the panel). Baselines in the same run: filling the
// same image with one colour, and building the images pixel by pixel afresh as every
// paint once did.
#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

#include "controls/kvhls.h"
#include "platform/vcl/forms.h"

namespace {

using kelvra::KvHLS;
using kelvra::TKindHLS;

struct Picker {
  vcl::TForm form{nullptr};
  KvHLS* hls = new KvHLS(&form);
  Picker(TKindHLS kind, int width, int height) {
    form.SetBounds(0, 0, width, height);
    hls->SetHLSKind(kind);
    hls->SetBounds(0, 0, width, height);
    hls->SetParent(&form);
    hls->SetLig(50);
    hls->SetSat(80);
    form.Update();
  }
  // A point on a circle of that radius around (cx, cy), 7 degrees on for each step, so
  // that every step moves to another hue.
  void MoveOnCircle(int cx, int cy, double radius, int step) {
    const double a = (step * 7 % 360) * std::numbers::pi / 180;
    form.FeedMouseMove(cx + static_cast<int>(radius * std::cos(a)), cy - static_cast<int>(radius * std::sin(a)));
  }
};

void BM_Baseline_FillImage(benchmark::State& state) {
  vcl::TBitmap image;
  image.SetPixelFormat(vcl::pf24bit);
  image.SetSize(1020, 1020);
  int i = 0;
  for (auto _ : state) {
    image.Canvas()->Brush()->SetColor(++i & 1 ? vcl::clBtnFace : vcl::clWhite);
    image.Canvas()->FillRect(vcl::Rect(0, 0, 1020, 1020));
    benchmark::DoNotOptimize(image.ScanLine(0));
  }
}

// The images of a 1,024-pixel Union picker computed pixel by pixel, markers included.
void BM_Baseline_RebuildUnion1024(benchmark::State& state) {
  KvHLS hls(nullptr);
  hls.SetHLSKind(TKindHLS::Union);
  hls.SetBounds(0, 0, 1024, 1024);
  hls.CalculatePosition();
  vcl::TBitmap& image = *hls.HSBitmap();
  image.SetPixelFormat(vcl::pf24bit);
  image.SetSize(hls.ImageWidth(), hls.ImageHeight());
  image.Canvas()->Brush()->SetColor(vcl::clBtnFace);
  image.Canvas()->Pen()->SetMode(vcl::pmXor);
  image.Canvas()->Pen()->SetColor(vcl::clWhite);
  int hue = 0;
  for (auto _ : state) {
    hue = (hue + 7) % 360;
    image.Canvas()->FillRect(vcl::Rect(0, 0, image.Width(), image.Height()));
    hls.Draw_Circle();
    hls.Draw_TriAngle(hue);
    hls.Draw_RingPoint(hue);
    hls.Draw_TPoint(50, 50);
    benchmark::DoNotOptimize(image.ScanLine(0));
  }
}

void BM_DragRing_Union1024(benchmark::State& state) {
  Picker p(TKindHLS::Union, 1024, 1024);
  const int c = 2 + p.hls->Radius();
  p.form.FeedMouseDown(vcl::mbLeft, c + p.hls->RingMidRadius(), c);
  int step = 0;
  for (auto _ : state) p.MoveOnCircle(c, c, p.hls->RingMidRadius(), ++step);
}

void BM_DragTriangle_Union1024(benchmark::State& state) {
  Picker p(TKindHLS::Union, 1024, 1024);
  const int c = 2 + p.hls->Radius();
  p.form.FeedMouseDown(vcl::mbLeft, c, c);
  int step = 0;
  for (auto _ : state) p.MoveOnCircle(c, c, p.hls->TriHalfHeight() / 2.0, ++step);
}

void BM_DragDisc_HSeparation1024x440(benchmark::State& state) {
  Picker p(TKindHLS::HSeparation, 1024, 440);
  const int R = p.hls->Radius();
  p.form.FeedMouseDown(vcl::mbLeft, R, R);
  int step = 0;
  for (auto _ : state) p.MoveOnCircle(R, R, R * 0.7, ++step);
}

void BM_DragPanel_HSeparation1024x440(benchmark::State& state) {
  Picker p(TKindHLS::HSeparation, 1024, 440);
  const vcl::TRect panel = p.hls->LRect();
  p.form.FeedMouseDown(vcl::mbLeft, panel.left + 2, panel.top + 2);
  int y = 0;
  for (auto _ : state) {
    y = (y + 3) % panel.Height();
    p.form.FeedMouseMove(panel.left + 2, panel.top + y);
  }
}

BENCHMARK(BM_Baseline_FillImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_RebuildUnion1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRing_Union1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragTriangle_Union1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragDisc_HSeparation1024x440)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragPanel_HSeparation1024x440)->Unit(benchmark::kMillisecond);

}  // namespace

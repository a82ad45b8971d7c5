// Document view speed, against cairo drawing the same scene in the same run:
//  - a full run-mode repaint of the form sheet of formsheet_scene.h (1,000 fields on
//    1920 x 1080) built from real elements: labels, number fields and formulas over the
//    number field before them, each with a background, a 1-pixel frame and a dashed
//    (code 10) or thick (code 3) bottom side;
//  - RectPaint after one field moved by 8 units, and RectPaint over growing areas, whose
//    cost follows the widened rectangle, not the control (items = pixels repainted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/kvdocument.h"
#include "docobject/kvdocformula.h"
#include "docobject/kvdocnumber.h"
#include "docobject/kvdoctext.h"
#include "formsheet_scene.h"
#include "host/kvdoclabel.h"
#include "host/kvhostsheet.h"
#include "platform/vcl/forms.h"

namespace {

using namespace kelvra;
using formsheet::kHeight;
using formsheet::kWidth;

vcl::WideString Wide(const char* s) { return vcl::WideString(s); }

// A headless form of 1920 x 1080 with a run-mode view over all of it.
class DocumentScene {
 public:
  DocumentScene() : form_(nullptr), sheet_(0, 0, kWidth, kHeight) {
    form_.SetBounds(0, 0, kWidth, kHeight);
    doc_ = new KvDocument(&form_);
    doc_->SetParent(&form_);
    doc_->SetBounds(0, 0, kWidth, kHeight);
    int i = 0;
    KvDocNumber* lastNumber = nullptr;
    for (const formsheet::Field& f : formsheet::Fields()) {
      vcl::TRect r(f.x, f.y, f.x + formsheet::kFieldW - 1, f.y + formsheet::kFieldH - 1);
      KvDocText* e;
      if (i % 3 == 1) {
        lastNumber = new KvDocNumber(&sheet_, TextAlign::LeftTop, r, 2, false, Wide(""));
        lastNumber->SetValue(Wide("1234.5"));
        e = lastNumber;
      } else if (i % 3 == 2) {
        std::string formula = "N" + std::to_string(lastNumber->Serial) + "*1.5";
        e = new KvDocFormula(&sheet_, TextAlign::LeftTop, r, 2, false, Wide(""), Wide(formula.c_str()));
      } else {
        auto* label = new KvDocLabel(&sheet_, r.left, r.top, r.right, r.bottom);
        label->Text = Wide(f.label);
        e = label;
      }
      e->Back.Used = true;
      SetColorRecord(e->Back, static_cast<vcl::TColor>(f.fill));
      e->FrameSides = {1, 1, 1, static_cast<std::uint8_t>(f.dashed ? 10 : 3)};
      sheet_.AddElement(e);
      ++i;
    }
    doc_->SetSheet(&sheet_);
    doc_->SetDesign(false);
  }

  KvDocument& doc() { return *doc_; }
  KvDocElement& element(int i) { return *static_cast<KvDocElement*>(sheet_.Elements.Items(i)); }

 private:
  vcl::TForm form_;
  KvHostSheet sheet_;
  KvDocument* doc_;  // owned by the form
};

void BM_RunRepaint_KvDocument(benchmark::State& state) {
  DocumentScene scene;
  for (auto _ : state) scene.doc().Refresh();
}
BENCHMARK(BM_RunRepaint_KvDocument)->Unit(benchmark::kMillisecond);

void BM_RunRepaint_Cairo(benchmark::State& state) {
  std::vector<formsheet::Field> fields = formsheet::Fields();
  formsheet::CairoSheet sheet;
  for (auto _ : state) {
    sheet.Draw(fields);
    benchmark::DoNotOptimize(sheet.Data());
  }
}
BENCHMARK(BM_RunRepaint_Cairo)->Unit(benchmark::kMillisecond);

// One field in the middle moves 8 units right and back; the view repaints the union of
// where it was and where it is.
void BM_RectPaint_OneFieldMove(benchmark::State& state) {
  DocumentScene scene;
  KvDocElement& e = scene.element(500);
  std::int64_t pixels = 0;
  int step = 8;
  for (auto _ : state) {
    win32::RECT before{e.Left, e.Top, e.Right, e.Bottom};
    e.Left += step;
    e.Right += step;
    step = -step;
    win32::RECT r{std::min(before.left, e.Left), before.top, std::max(before.right, e.Right), before.bottom};
    scene.doc().RectPaint(r);
    pixels += std::int64_t{r.right - r.left + 8} * (r.bottom - r.top + 8);
  }
  state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_RectPaint_OneFieldMove)->Unit(benchmark::kMicrosecond);

// RectPaint over n x n fields from the top-left corner.
void BM_RectPaint_Area(benchmark::State& state) {
  DocumentScene scene;
  const int n = static_cast<int>(state.range(0));
  win32::RECT r{0, 0, n * formsheet::kCellW - 4, n * formsheet::kCellH - 4};
  for (auto _ : state) scene.doc().RectPaint(r);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (r.right + 4) * (r.bottom + 4));
}
BENCHMARK(BM_RectPaint_Area)->Arg(1)->Arg(4)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

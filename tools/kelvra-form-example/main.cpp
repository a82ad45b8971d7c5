// kelvra-form-example OUT.png
// Builds a form headless with two small controls, a colour swatch and a caption bar,
// clicks the swatch through the form's input (which changes its colour), paints, and
// writes the surface to OUT.png.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/vcl/forms.h"
#include "pngfile.h"
#include "toolinfo.h"

namespace {

// A framed colour square with a circle in it; a click moves to the next colour.
class TSwatch : public vcl::TGraphicControl {
 public:
  explicit TSwatch(vcl::TComponent* Owner) : TGraphicControl(Owner) {
    SetBounds(0, 0, 80, 80);
    OnClick = [this](vcl::TObject*) {
      colorIndex_ = (colorIndex_ + 1) % 3;
      Refresh();
    };
  }

 protected:
  void Paint() override {
    static constexpr vcl::TColor kColors[] = {vcl::clRed, vcl::clTeal, vcl::clNavy};
    vcl::TCanvas* c = Canvas();
    c->Pen()->SetColor(vcl::clBlack);
    c->Pen()->SetWidth(1);
    c->Brush()->SetColor(kColors[colorIndex_]);
    c->Rectangle(0, 0, Width(), Height());
    c->Brush()->SetColor(vcl::clWhite);
    c->Pen()->SetWidth(3);
    c->Ellipse(Width() / 4, Height() / 4, Width() * 3 / 4, Height() * 3 / 4);
  }

 private:
  int colorIndex_ = 0;
};

// A bar across its parent with a line of text on it.
class TCaptionBar : public vcl::TGraphicControl {
 public:
  explicit TCaptionBar(vcl::TComponent* Owner) : TGraphicControl(Owner) { SetHeight(24); }
  vcl::AnsiString Text;

 protected:
  void Paint() override {
    vcl::TCanvas* c = Canvas();
    c->Brush()->SetColor(vcl::clNavy);
    c->FillRect(ClientRect());
    c->Font()->SetColor(vcl::clWhite);
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(10);
    c->Brush()->SetStyle(vcl::bsClear);
    c->TextOut(6, (Height() - c->TextHeight(Text)) / 2, Text);
    c->Pen()->SetColor(vcl::clYellow);
    c->MoveTo(0, Height() - 1);
    c->LineTo(Width(), Height() - 1);
  }
};

}  // namespace

constexpr const char* kUsage =
    "usage: kelvra-form-example OUT.png\n"
    "       kelvra-form-example --help | --version\n"
    "\n"
    "Builds a form with two small controls headless, clicks one, paints it and writes\n"
    "the picture to OUT.png (\"-\": standard output).\n";

int main(int argc, char** argv) {
  if (const auto answered = kelvra::tool::AnswerHelpOrVersion(argc, argv, "kelvra-form-example", kUsage))
    return *answered;
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  vcl::TForm form(nullptr);
  form.SetBounds(0, 0, 240, 140);

  auto* bar = new TCaptionBar(&form);
  bar->Text = "Kelvra form";
  bar->SetAlign(vcl::alTop);
  bar->SetParent(&form);

  auto* swatch = new TSwatch(&form);
  swatch->SetBounds(20, 40, 80, 80);
  swatch->SetParent(&form);
  auto* second = new TSwatch(&form);
  second->SetBounds(130, 40, 80, 80);
  second->SetParent(&form);

  form.Update();
  // One click on the second swatch: it turns from red to teal.
  form.FeedMouseDown(vcl::mbLeft, 170, 80);
  form.FeedMouseUp(vcl::mbLeft, 170, 80);
  form.Update();

  std::string error;
  const auto row = [&form](int y) { return reinterpret_cast<const std::uint8_t*>(form.ScanLine(y)); };
  if (!kelvra::tool::WritePng(argv[1], form.Width(), form.Height(), row, error)) {
    std::fprintf(stderr, "kelvra-form-example: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}

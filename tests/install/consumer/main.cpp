// A separate project using the installed library through its public headers only: the
// version, a control on a form, the palette, a utility class, the image entry, the data
// object, and a framework exception caught across the library's boundary.
#include <cstdio>
#include <cstring>

#include "controls/kvcmy.h"
#include "imagefile/getimagebitmap.h"
#include "kelvraversion.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/registry.h"
#include "platform/vcl/sysutils.h"
#include "undo/filehistory.h"
#include "utils/kvutils.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "consumer: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  const char* v = kelvra::Version();
  std::printf("kelvra %s\n", v);
  Check(std::strlen(v) > 0, "empty version");

  vcl::TForm form(nullptr);
  form.SetBounds(0, 0, 320, 160);
  auto* cmy = new kelvra::KvCMY(&form);
  cmy->SetParent(&form);
  cmy->SetCyan(255);
  form.Update();
  Check(cmy->Color() == 0xFFFF00, "KvCMY: full cyan is not green and blue");

  kelvra::kvcmy::Register();
  Check(vcl::PalettePageOf(vcl::FindComponentClass("KvCMY")) == "Kelvra", "KvCMY is not on the page Kelvra");

  kelvra::TFraction fraction(4);
  fraction.Value(0.75);
  Check(fraction.Numerator == 3 && fraction.Denominator == 4, "TFraction: 0.75 is not 3/4");

  Check(GetImageBitmap("no such document.kvd") == nullptr, "GetImageBitmap gave a bitmap for a missing file");
  Check(_FileHistory == 0, "_FileHistory is not zero at load");

  bool caught = false;
  try {
    vcl::StrToFloat("not a number");
  } catch (const vcl::EConvertError&) {
    caught = true;
  }
  Check(caught, "EConvertError was not caught as itself");
  return failures == 0 ? 0 : 1;
}

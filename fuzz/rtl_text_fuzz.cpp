// Feeds arbitrary text to the run-time library routines that read text: StrToFloat (a
// number field's value text comes from a file) and FormatFloat / Format with the text as
// picture or format. Each must return or raise EConvertError, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/vcl/sysutils.h"

namespace {

// Widths and precisions of many digits would make Format build huge texts on purpose;
// that is the caller's request, not a fault, so such inputs are left out.
bool HasLongNumber(const std::string& s) {
  int run = 0;
  for (char c : s) {
    run = c >= '0' && c <= '9' ? run + 1 : 0;
    if (run > 4) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const vcl::AnsiString s(text);
  vcl::Extended v = 0;
  vcl::TryStrToFloat(s, v);
  try {
    v = vcl::StrToFloat(s);
  } catch (const vcl::EConvertError&) {
  }
  for (vcl::Extended x : {v, 0.0L, -1234.5678L, 1e300L}) (void)vcl::FormatFloat(s, x);
  if (!HasLongNumber(text)) {
    try {
      (void)vcl::Format(s, 42, -7.25, "text", 'c', std::int64_t{1} << 40);
    } catch (const vcl::EConvertError&) {
    }
  }
  return 0;
}

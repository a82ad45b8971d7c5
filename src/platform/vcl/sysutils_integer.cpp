// IntToStr and Trunc.
#include <cmath>
#include <string>

#include "platform/vcl/sysutils.h"

namespace vcl {

AnsiString IntToStr(int Value) { return AnsiString(std::to_string(Value)); }

AnsiString IntToStr(std::int64_t Value) { return AnsiString(std::to_string(Value)); }

std::int64_t Trunc(Extended X) {
  // Int64 holds [-2^63, 2^63); both limits are exact in Extended.
  constexpr Extended kLimit = 9223372036854775808.0L;
  const Extended t = std::trunc(X);
  if (std::isnan(t) || t < -kLimit || t >= kLimit) throw EInvalidOp("Invalid floating point operation");
  return static_cast<std::int64_t>(t);
}

}  // namespace vcl

#pragma once
// Internal to platform/vcl/ (StrToFloat and the property values of form texts): decimal
// text to binary floating point, correctly rounded (to nearest, ties to even) with exact
// big-integer arithmetic, so the result depends neither on the C library nor on the
// process's locale.
#include <cstdint>
#include <string_view>

#include "platform/vcl/sysutils.h"

namespace vcl::detail {

// text is [+|-]digits[.digits][(e|E)[+|-]digits] with at least one mantissa digit, the
// full stop as the decimal point. False for other text and for values beyond the format's
// range; values below it become 0 or a denormal, keeping the sign.
bool ReadDecimal(std::string_view text, Extended& value);
bool ReadDecimal(std::string_view text, double& value);

// The double nearest to mantissa x 10^scale (ties to even), in integers only, so it holds
// under any floating-point unit: for |scale| <= 19 and a result within the integer range
// the quotient or product needs (10^scale x mantissa below 2^64 for scale >= 0). False,
// leaving value alone, for anything else: ReadDecimal then decides.
bool ReadShortDecimal(bool negative, std::uint64_t mantissa, int scale, double& value);

}  // namespace vcl::detail

#pragma once
// Extended: the 80-bit real (64-bit mantissa) in which the transforms and the HLS
// products with 255 are computed. Results differ in the last bit from double arithmetic
// (128/255 as a double times 255 truncates to 127 here, to 128 in double), and stored
// colours depend on those bits, so a target without this format cannot build the library.
#include <limits>

namespace kelvra {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Kelvra needs long double to be the 80-bit extended format (64-bit mantissa), "
              "as on x86-64 Linux; this target's long double is a different format");

using Extended = long double;

}  // namespace kelvra

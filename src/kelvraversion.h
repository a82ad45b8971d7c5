#pragma once
// The library's own version, as built.

#include "kelvraexport.h"

namespace kelvra {

// "major.minor.patch" of this build.
KELVRA_API const char* Version();

}  // namespace kelvra

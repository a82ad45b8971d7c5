#pragma once
// The data object of the history unit, exported by the name "_FileHistory" for hosts that
// look it up. It is zero when the library is loaded; the library's own code never reads or
// writes it. (The name, which C++ otherwise leaves to the implementation, is the exported
// one; an assembler name would not do, as i686 Windows adds its own underscore to C
// names when it exports them.)
#include <cstdint>

#include "kelvraexport.h"

extern "C" KELVRA_API std::int32_t _FileHistory;

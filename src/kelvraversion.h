#pragma once
// The library's own version, as built.

namespace kelvra {

// "major.minor.patch" of this build.
const char* Version();

}  // namespace kelvra

/*
 * Hands callers the version string fixed when the library is compiled.
 */
#include "kelvraversion.h"

namespace kelvra {

const char* Version() { return KELVRA_VERSION_STRING; }

}  // namespace kelvra

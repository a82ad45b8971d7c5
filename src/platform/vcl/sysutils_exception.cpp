// The exception classes' one out-of-line member, so that their type information and
// virtual table live in the library rather than in every user.
#include "platform/vcl/sysutils.h"

namespace vcl {

const char* Exception::what() const noexcept { return Message.c_str(); }

}  // namespace vcl

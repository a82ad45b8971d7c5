#pragma once
// The message shown to the user. The library shows one message (when an image cannot be
// copied); a host decides how it is shown by setting the hook. With no hook set, the text
// goes to standard error as one line.
#include <functional>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"

namespace vcl {

using TShowMessageHook = std::function<void(const AnsiString& Msg)>;

KELVRA_API void ShowMessage(const AnsiString& Msg);
// Sets the hook (an empty one restores the standard-error default) and returns the
// previous one. Safe to call from any thread.
KELVRA_API TShowMessageHook SetShowMessageHook(TShowMessageHook Hook);

}  // namespace vcl

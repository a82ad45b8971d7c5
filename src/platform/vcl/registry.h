#pragma once
// The component palette: RegisterComponents puts classes on named pages (the library's
// controls go on "Kelvra"); a host's designer asks which pages there are and which
// classes each holds, and a form loader finds a class by name to create it.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/typinfo.h"

namespace vcl {

using TComponentClass = TClass;

// Adds each class to the page (made on first use), in order. A class already on the page
// stays where it is; registering it on another page moves it there, since a class sits
// on one page. Refused (std::invalid_argument) when a different class of the same name
// is already registered.
KELVRA_API void RegisterComponents(const AnsiString& Page, std::initializer_list<TComponentClass> Classes);

// Page names in the order they were first used.
KELVRA_API std::vector<std::string> PalettePages();
// The classes on a page, in registration order; empty for an unknown page.
KELVRA_API std::vector<TComponentClass> PaletteClasses(std::string_view Page);
// The page that holds the class, or "" when it is not registered.
KELVRA_API std::string PalettePageOf(TComponentClass Class);
// The class of that name from the palette or from RegisterClasses, or null.
KELVRA_API TComponentClass FindComponentClass(std::string_view ClassName);

// Makes classes known to form loaders without a palette page (the framework's own menus
// are registered this way). Refused like RegisterComponents for a name already taken.
KELVRA_API void RegisterClasses(std::initializer_list<TComponentClass> Classes);

// A unit's Register function (the one that calls RegisterComponents). A unit adds it when
// the library loads, from a static initialiser in its own source file:
//
//   namespace { const bool registered = vcl::AddRegisterProc(&kelvra::kvcmy::Register); }
//
// and a host that wants the palette (a designer, a form renderer) calls
// RunRegisterProcs, which runs every procedure added so far that has not run yet, in the
// order they were added. Returns true so it can initialise a constant.
using TRegisterProc = void (*)();
KELVRA_API bool AddRegisterProc(TRegisterProc Register);
KELVRA_API void RunRegisterProcs();

}  // namespace vcl

#pragma once
// A form as text, in the framework's text form layout:
//
//   object Form1: TForm
//     Caption = 'Sample'
//     Width = 240
//     object Swatch1: TSwatch
//       Left = 20
//       Font.Name = 'Tahoma'
//     end
//   end
//
// Writing lists, for the root and every component it owns, only the published properties
// whose values differ from their stored defaults (see typinfo.h); components appear
// inside the object they are placed in (GetParentComponent: a control's window, a menu
// item's menu). Events are written as the names of the handlers they were bound to,
// component references as the components' names.
//
// Reading creates each inner object from its registered class (RegisterComponents or
// RegisterClasses), owned by the root and placed in the enclosing object
// (SetParentComponent), and sets the listed properties through the property tables.
// Strings may be written as quoted runs and character codes side by side ('a'#13#10'b'),
// joined by '+', and go on over the next line after a '+' at a line's end. An event
// names a handler the host registered on the root (TComponent::AddMethod); a component
// reference may name a component further down the text.
#include <string_view>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/component.h"

namespace vcl {

KELVRA_API AnsiString WriteComponentText(const TComponent& Root);

// Reads Text into Root (whose class must match the outer object's). False, with a message
// naming the line, for text that does not parse, an unknown class, property, handler or
// component, or a value that does not fit its property; what was read up to there stays.
KELVRA_API bool ReadComponentText(std::string_view Text, TComponent& Root, AnsiString* Error = nullptr);

// For a host that only shows a form (a renderer): the outer object may be of any class
// (a form text names the host's own form class, TForm1), and event lines are checked for
// a handler name but bind nothing.
struct TReadOptions {
  bool AnyRootClass = false;
  bool SkipEvents = false;
};
KELVRA_API bool ReadComponentText(std::string_view Text, TComponent& Root, AnsiString* Error, const TReadOptions& Options);

}  // namespace vcl

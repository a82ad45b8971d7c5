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
// whose values differ from their stored defaults (see typinfo.h); controls appear inside
// the object of the window they are placed on. Reading creates each inner object from its
// registered class (RegisterComponents), owned by the root and placed on the enclosing
// window, and sets the listed properties through the property tables.
#include <string_view>

#include "platform/vcl/astring.h"
#include "platform/vcl/component.h"

namespace vcl {

AnsiString WriteComponentText(const TComponent& Root);

// Reads Text into Root (whose class must match the outer object's). False, with a message
// naming the line, for text that does not parse, an unknown class or property, or a value
// that does not fit its property; what was read up to there stays.
bool ReadComponentText(std::string_view Text, TComponent& Root, AnsiString* Error = nullptr);

}  // namespace vcl

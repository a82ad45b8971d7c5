#pragma once
// Internal to docobject/: the record the edit and combo box fields share after their text
// part, around their value texts (five for the edit field, one for the combo box):
//
//   version 5 and below   the first value text, UserText, HostData1 (4)
//   version 6 and above   HostData1 (4); HostData2 (4) from version 8; UserText; every
//                         value text; Suppressible (1) from version 13
//
// Writing always gives the second form in full. Texts are wide texts (docstream.h); an
// empty stored text empties its destination. A failed read keeps what was read so far.
#include <cstdint>
#include <span>

#include "docobject/valuecell.h"
#include "platform/vcl/astring.h"
#include "platform/win32/windef.h"

namespace kelvra {

struct TextFieldHostFields {
  std::int32_t& HostData1;
  std::int32_t& HostData2;
  vcl::WideString& UserText;
  bool& Suppressible;
};

bool ReadTextFieldRecord(win32::HANDLE file, std::int32_t version, const TextFieldHostFields& fields,
                         std::span<ValueCell<vcl::WideString>> texts);
bool WriteTextFieldRecord(win32::HANDLE file, const TextFieldHostFields& fields,
                          std::span<const ValueCell<vcl::WideString>> texts);

}  // namespace kelvra

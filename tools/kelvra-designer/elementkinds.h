#pragma once
// The element kinds the designer makes: a new element of a kind, empty, inside `owner`.
#include <cstdint>

#include "docobject/kvdocelement.h"

namespace kelvra::designer {

// A new element of `kind` (ElementKind) with an empty rectangle, or none for a kind the
// designer does not make or a chart whose owner is not a sheet. The caller places it.
KvDocElement* MakeElement(std::uint8_t kind, KvDocObject* owner);

}  // namespace kelvra::designer

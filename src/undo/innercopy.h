#pragma once
// Internal to undo/.
// Copies of an input field's inner element for its undo record: a new element of the
// same kind holding the same state, and that state written into an element that exists.
// Each kind's own copy operation does most of it; around it the element state every
// element has, the text and own-font state of the text part, the suppress flags and a
// pending picture operation are carried over too, so that the copy is exact. Making a
// number or formula field does not move the serial counters.
#include <memory>

#include "docobject/kvdocelement.h"

namespace kelvra {

// A copy of `source` (of an inner kind: colour chip, number, formula, date, edit, image
// or combo box) owned by `owner`, or none for any other kind.
std::unique_ptr<KvDocElement> CopyInnerElement(KvDocElement& source, KvDocObject* owner);

// Writes the state of `source` into `target`, an element of the same inner kind and
// class. False, with `target` unchanged, for another kind; false as well when the kind's
// copy fails (a picture that cannot be duplicated: the target keeps its picture and
// takes everything else).
bool CopyInnerState(KvDocElement& source, KvDocElement& target);

}  // namespace kelvra

#pragma once
// The arrow (kind 14) as the library sees it: a text element with a selection flag of its
// own. Several arrows can be selected at once; the document view moves all selected arrows
// together and paints them in a pass of their own. The arrow's own hit test (which sets
// the flag), its handles and its look are the host's (host/kvhostarrow.h).
#include "kelvraexport.h"
#include "docobject/kvdoctext.h"

namespace kelvra {

class KELVRA_API KvDocArrow : public KvDocText {
 public:
  KvDocArrow(KvDocObject* owner, std::uint8_t alignment, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom)
      : KvDocText(owner, ElementKind::Arrow, alignment, left, top, right, bottom) {}

  bool ArrowSelected = false;
};

}  // namespace kelvra

#pragma once
// TGraphicsObject: the base of TFont, TPen and TBrush. Each keeps its attributes and makes
// its GDI object lazily on the first Handle request; a change of attribute drops that
// object (it is remade on the next request) and fires OnChange, which is how a canvas
// learns that it must select the new object.
#include "kelvraexport.h"
#include "platform/vcl/tobject.h"

namespace vcl {

class KELVRA_API TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  virtual void Changed() {
    if (OnChange) OnChange(this);
  }
};

}  // namespace vcl

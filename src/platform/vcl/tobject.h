#pragma once
// The roots of the framework's class tree: TObject (a virtual destructor, so every
// object can be freed through a base pointer), TPersistent (Assign) and the plain event
// TNotifyEvent, a closure that takes the sender.
#include <functional>

#include "kelvraexport.h"
#include "platform/vcl/sysutils.h"

namespace vcl {

class KELVRA_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

class KELVRA_API TPersistent : public TObject {
 public:
  // Copies Source's state into this object. Classes that can copy from a source kind
  // override it; what reaches the base could not be copied and is refused with
  // EConvertError, as the framework does.
  virtual void Assign(const TPersistent* Source) {
    throw EConvertError(Source ? "Cannot assign an object of another kind" : "Cannot assign nil");
  }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vcl

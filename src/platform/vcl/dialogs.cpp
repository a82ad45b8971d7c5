#include "platform/vcl/dialogs.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace vcl {

namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

TShowMessageHook& Hook() {
  static TShowMessageHook hook;
  return hook;
}

}  // namespace

void ShowMessage(const std::string& Msg) {
  TShowMessageHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = Hook();
  }
  if (hook) {
    hook(Msg);
  } else {
    std::fprintf(stderr, "%s\n", Msg.c_str());
  }
}

TShowMessageHook SetShowMessageHook(TShowMessageHook NewHook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(NewHook));
}

}  // namespace vcl

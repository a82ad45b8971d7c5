/*
 * Keeps one process-wide message hook behind a mutex and hands messages to it, or to standard
 * error when none is set.
 */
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

void ShowMessage(const AnsiString& Msg) {
  TShowMessageHook hook;
  {
    // The hook is copied under the lock but called after its release, so it may itself call
    // ShowMessage or SetShowMessageHook without deadlock.
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = Hook();
  }
  if (hook) {
    hook(Msg);
  } else {
    std::fwrite(Msg.data(), 1, static_cast<std::size_t>(Msg.Length()), stderr);
    std::fputc('\n', stderr);
  }
}

TShowMessageHook SetShowMessageHook(TShowMessageHook NewHook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(NewHook));
}

}  // namespace vcl

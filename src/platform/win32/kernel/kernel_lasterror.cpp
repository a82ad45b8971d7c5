// The per-thread last-error code behind GetLastError/SetLastError.
#include "platform/win32/kernel.h"

namespace win32 {

namespace {
thread_local DWORD t_last_error = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return t_last_error; }

void SetLastError(DWORD dwErrCode) { t_last_error = dwErrCode; }

}  // namespace win32

// Code pages on Windows: the conversions are the real ones. The process ANSI code page
// stays the interface's setting (default Windows-1252, SetProcessACP), so that a document's
// bytes mean the same on both builds whatever the system's own code page; CP_ACP is
// resolved to it before the real call.
#include <atomic>

#include "platform/win32/windows/backend.h"

namespace win32 {

using windows::ToReal;

namespace {
std::atomic<UINT> g_ansiCodePage{1252};

UINT Resolve(UINT codePage) { return codePage == CP_ACP ? g_ansiCodePage.load(std::memory_order_relaxed) : codePage; }
}  // namespace

UINT GetACP() { return g_ansiCodePage.load(std::memory_order_relaxed); }

BOOL SetProcessACP(UINT codePage) {
  if (codePage == CP_UTF8 || !::IsValidCodePage(codePage)) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_ansiCodePage.store(codePage, std::memory_order_relaxed);
  return TRUE;
}

BOOL IsValidCodePage(UINT CodePage) { return ::IsValidCodePage(CodePage); }

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  return ::MultiByteToWideChar(Resolve(CodePage), dwFlags, lpMultiByteStr, cbMultiByte, ToReal(lpWideCharStr),
                               cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  return ::WideCharToMultiByte(Resolve(CodePage), dwFlags, ToReal(lpWideCharStr), cchWideChar, lpMultiByteStr,
                               cbMultiByte, lpDefaultChar, reinterpret_cast<::LPBOOL>(lpUsedDefaultChar));
}

}  // namespace win32

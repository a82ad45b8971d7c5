// Kernel on Windows: last error and files forward to the real calls. The process heap and
// the built-in "zlib.dll" module are the portable ones of kernel/ (kernel_heap.cpp,
// kernel_modules.cpp), compiled on both builds.
#include <string>

#include "platform/win32/windows/backend.h"

namespace win32 {

using windows::ToReal;

DWORD GetLastError() { return ::GetLastError(); }
void SetLastError(DWORD dwErrCode) { ::SetLastError(dwErrCode); }

// The 8-bit name is read in the interface's ANSI code page (GetACP), which need not be the
// system's, so it reaches the real call in UTF-16.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  if (lpFileName == nullptr) {
    return ::CreateFileA(nullptr, dwDesiredAccess, dwShareMode, ToReal(lpSecurityAttributes), dwCreationDisposition,
                         dwFlagsAndAttributes, hTemplateFile);
  }
  const int n = MultiByteToWideChar(CP_ACP, 0, lpFileName, -1, nullptr, 0);
  if (n <= 0) return INVALID_HANDLE_VALUE;
  std::u16string wide(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, lpFileName, -1, wide.data(), n);
  return CreateFileW(wide.c_str(), dwDesiredAccess, dwShareMode, lpSecurityAttributes, dwCreationDisposition,
                     dwFlagsAndAttributes, hTemplateFile);
}

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
  return ::CreateFileW(ToReal(lpFileName), dwDesiredAccess, dwShareMode, ToReal(lpSecurityAttributes),
                       dwCreationDisposition, dwFlagsAndAttributes, hTemplateFile);
}

// A native name here is UTF-8, as programs built for Windows take it from their own
// command line; it is opened by its UTF-16 form.
HANDLE CreateFileNative(const char* path, DWORD dwDesiredAccess, DWORD dwShareMode, DWORD dwCreationDisposition,
                        DWORD dwFlagsAndAttributes) {
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (n <= 0) return INVALID_HANDLE_VALUE;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), n);
  return ::CreateFileW(wide.c_str(), dwDesiredAccess, dwShareMode, nullptr, dwCreationDisposition,
                       dwFlagsAndAttributes, nullptr);
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
  return ::ReadFile(hFile, lpBuffer, nNumberOfBytesToRead, ToReal(lpNumberOfBytesRead),
                    reinterpret_cast<::LPOVERLAPPED>(lpOverlapped));
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
  return ::WriteFile(hFile, lpBuffer, nNumberOfBytesToWrite, ToReal(lpNumberOfBytesWritten),
                     reinterpret_cast<::LPOVERLAPPED>(lpOverlapped));
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  return ::SetFilePointer(hFile, lDistanceToMove, ToReal(lpDistanceToMoveHigh), dwMoveMethod);
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  return ::GetFileSize(hFile, ToReal(lpFileSizeHigh));
}

BOOL CloseHandle(HANDLE hObject) { return ::CloseHandle(hObject); }

}  // namespace win32

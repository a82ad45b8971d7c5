#pragma once
// The Win32 kernel stand-in: the thread's last-error code, file handles, the process
// heap and dynamic loading, with Windows' names, arguments and results. Calls that fail
// return their documented failure value and leave the reason in GetLastError(), as on
// Windows. Every call may be used from several threads at once. docs/kernel.md says how
// each part maps onto Linux and where it differs from Windows.
#include "kelvraexport.h"
#include "platform/win32/windef.h"

namespace win32 {

// Error codes, with Windows' numeric values so that logged numbers mean the same thing.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_NOACCESS = 998;
inline constexpr DWORD ERROR_INVALID_FLAGS = 1004;
inline constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;
inline constexpr DWORD ERROR_IO_DEVICE = 1117;

// The calling thread's last-error code; each thread has its own, starting at 0.
KELVRA_API DWORD GetLastError();
KELVRA_API void SetLastError(DWORD dwErrCode);

// ---- Files ----------------------------------------------------------------------------
// A file HANDLE stands for one open POSIX descriptor of a regular file. Handle values are
// never reused, so a closed or made-up handle is refused (ERROR_INVALID_HANDLE) rather
// than reaching another file.

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// Access (dwDesiredAccess): one or both.
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
// Share mode: what later opens of the same file may do while this handle is open.
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;  // accepted; nothing here deletes files
// Creation dispositions.
inline constexpr DWORD CREATE_NEW = 1;         // create; fails if it exists (ERROR_FILE_EXISTS)
inline constexpr DWORD CREATE_ALWAYS = 2;      // create or truncate (ERROR_ALREADY_EXISTS if it was there)
inline constexpr DWORD OPEN_EXISTING = 3;      // open; fails if missing (ERROR_FILE_NOT_FOUND)
inline constexpr DWORD OPEN_ALWAYS = 4;        // open or create (ERROR_ALREADY_EXISTS if it was there)
inline constexpr DWORD TRUNCATE_EXISTING = 5;  // open and truncate; needs GENERIC_WRITE
// Attributes and flags (dwFlagsAndAttributes). A file without any write permission bit
// is a read-only file: opening it for writing fails with ERROR_ACCESS_DENIED, for every
// user, root included. FILE_ATTRIBUTE_READONLY on a new file creates it that way.
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;  // accepted as a hint
inline constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;    // accepted as a hint
// SetFilePointer move methods and failure value.
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
// Overlapped (asynchronous) I/O is not offered: the structure is only named, and every
// call refuses a non-null one with ERROR_INVALID_PARAMETER.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Opens or creates a regular file. The path may use "\\" or "/" as separators; CreateFileA
// reads it in the ANSI code page (GetACP), CreateFileW as UTF-16. lpSecurityAttributes is
// ignored (handles are never inherited); hTemplateFile must be null. Opens that conflict
// with an open handle's share mode fail with ERROR_SHARING_VIOLATION, whether that handle
// is in this process or in another process using this library. Returns
// INVALID_HANDLE_VALUE on failure.
KELVRA_API HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
KELVRA_API HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// Not a Win32 call: opens a file by its Linux name, the bytes as given ("\\" an ordinary
// character, no code page), with CreateFileW's access, share, disposition and flag rules.
// For programs that take file names from a Linux command line.
KELVRA_API HANDLE CreateFileNative(const char* path, DWORD dwDesiredAccess, DWORD dwShareMode, DWORD dwCreationDisposition,
                        DWORD dwFlagsAndAttributes);

// Reads up to nNumberOfBytesToRead bytes at the file pointer and reports how many came in
// *lpNumberOfBytesRead (required). Fewer bytes than asked, down to 0 at the end of the
// file, is success. Needs GENERIC_READ (ERROR_ACCESS_DENIED otherwise).
KELVRA_API BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
// Writes all bytes at the file pointer (the file grows as needed) and reports how many
// went out. Needs GENERIC_WRITE. A full disk fails with ERROR_DISK_FULL.
KELVRA_API BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped);
// Moves the file pointer by a signed distance from the start, the pointer or the end. With
// lpDistanceToMoveHigh null the distance is the signed 32-bit lDistanceToMove and the new
// position must fit 32 bits; otherwise the distance is the 64-bit value high:low and
// *lpDistanceToMoveHigh receives the new position's high part. Returns the low part, or
// INVALID_SET_FILE_POINTER on failure (ERROR_NEGATIVE_SEEK for a position before the start;
// the pointer does not move). Because the low part of a valid position can be 0xFFFFFFFF,
// success sets the last error to ERROR_SUCCESS.
KELVRA_API DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
// The file's size: low part returned, high part in *lpFileSizeHigh when given. Failure
// returns INVALID_FILE_SIZE; success sets the last error to ERROR_SUCCESS (same rule).
KELVRA_API DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
// Closes a file handle; its share mode stops counting. ERROR_INVALID_HANDLE for anything
// that is not an open file handle.
KELVRA_API BOOL CloseHandle(HANDLE hObject);

// ---- Process heap ---------------------------------------------------------------------

inline constexpr DWORD HEAP_NO_SERIALIZE = 0x01;  // accepted; the heap is always serialised
inline constexpr DWORD HEAP_ZERO_MEMORY = 0x08;

// The process heap: the only heap there is.
KELVRA_API HANDLE GetProcessHeap();
// A block of dwBytes (0 gives a valid, distinct block), zero-filled with HEAP_ZERO_MEMORY;
// null when memory runs out or hHeap is not the process heap.
KELVRA_API LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
// Frees a block from HeapAlloc; null is a no-op that succeeds. A pointer that is not a live
// block of this heap (never allocated, or already freed) is refused with
// ERROR_INVALID_PARAMETER instead of corrupting memory.
KELVRA_API BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);

// Test settings for the heap (no Windows counterpart).
// The number of blocks allocated and not yet freed, so a test can show that no path leaks.
KELVRA_API SIZE_T GetProcessHeapBlockCount();
// After `allocations` more successful HeapAlloc calls, every HeapAlloc fails until the
// setting is cleared with a negative value; 0 makes the next one fail.
KELVRA_API void SetProcessHeapFailAfter(int allocations);

// ---- Dynamic loading ------------------------------------------------------------------
// The one loadable module is "zlib.dll" (matched without regard to case, with or without
// the ".dll" and any folder): the system zlib, linked into the library. Its exports are
// "compress" and "uncompress" with zlib's own signatures. Any other name fails with
// ERROR_MOD_NOT_FOUND.

struct HINSTANCE__ {
  int unused;
};
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
// An export as GetProcAddress returns it; cast it to the export's real type to call it.
// (void (*)() rather than Windows' INT_PTR (*)(): compilers treat it as the generic
// function pointer, so that cast draws no function-type warning.)
using FARPROC = void (*)();

// Loads a module and counts the reference; null on failure.
KELVRA_API HMODULE LoadLibraryA(LPCSTR lpLibFileName);
// An export by name; null with ERROR_PROC_NOT_FOUND for unknown names and ordinals, and
// ERROR_INVALID_HANDLE when the module is not loaded.
KELVRA_API FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Drops one reference; ERROR_INVALID_HANDLE when the module is not loaded.
KELVRA_API BOOL FreeLibrary(HMODULE hLibModule);

// Test setting (no Windows counterpart): SetModuleAvailable("zlib.dll", FALSE) makes later
// LoadLibraryA calls for that module fail with ERROR_MOD_NOT_FOUND, as on a machine
// without it; TRUE brings it back. Handles loaded before keep working. Returns FALSE for
// a name that is no module here.
KELVRA_API BOOL SetModuleAvailable(LPCSTR lpLibFileName, BOOL available);

}  // namespace win32

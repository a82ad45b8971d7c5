#pragma once
// Code pages: the process ANSI code page and the two conversion calls between 8-bit
// text and UTF-16, with Windows' signatures, results and error codes (GetLastError).
//
// Supported code pages: CP_UTF8; Windows-1252 (built in, exact, including the five bytes
// 0x81 0x8D 0x8F 0x90 0x9D that have no character and map to U+0081 ... U+009D); the
// other Windows ANSI and OEM pages (874, 1250-1258, 437, 850, 852, 866), US-ASCII
// (20127) and ISO 8859 (28591-28599, 28605) through the C library's iconv, as one
// 256-entry table each; the double-byte pages 932, 936, 949 and 950 through iconv.
// See docs/kernel.md for what differs from Windows.
#include "kelvraexport.h"
#include "platform/win32/windef.h"

namespace win32 {

inline constexpr UINT CP_ACP = 0;      // the process ANSI code page (GetACP)
inline constexpr UINT CP_UTF8 = 65001;

// MultiByteToWideChar flags.
inline constexpr DWORD MB_PRECOMPOSED = 0x01;        // accepted; output is always precomposed
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;  // fail on bytes that are no character
// WideCharToMultiByte flags.
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;  // CP_UTF8 only: fail on lone surrogates
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400; // accepted; no best-fit mapping is done

// The process ANSI code page. Windows takes it from the system locale; here it is the
// process setting below, 1252 until changed.
KELVRA_API UINT GetACP();

// Stand-in process setting (no Windows counterpart): makes codePage the ANSI code page
// that GetACP and CP_ACP stand for. Fails with ERROR_INVALID_PARAMETER for a code page
// that IsValidCodePage refuses, and for CP_UTF8 (not an ANSI code page). Safe to call from
// any thread; conversions already running keep the page they started with.
KELVRA_API BOOL SetProcessACP(UINT codePage);

// TRUE when codePage can be converted (CP_ACP itself is not a code page number: FALSE).
KELVRA_API BOOL IsValidCodePage(UINT CodePage);

// 8-bit text -> UTF-16. cbMultiByte = -1 means lpMultiByteStr is NUL-terminated and the
// terminator is converted too. cchWideChar = 0 returns the needed length and writes
// nothing. Returns the number of WCHARs written, or 0 with GetLastError set:
// ERROR_INVALID_PARAMETER (bad code page, null or zero-length input, bad sizes),
// ERROR_INVALID_FLAGS, ERROR_INSUFFICIENT_BUFFER, ERROR_NO_UNICODE_TRANSLATION (with
// MB_ERR_INVALID_CHARS). Without that flag, bytes that form no character become U+FFFD
// in UTF-8 and "?" in the double-byte pages.
KELVRA_API int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

// UTF-16 -> 8-bit text, with the same length conventions. A character with no form in the
// target code page becomes the default character (lpDefaultChar, or "?" when null) and
// sets *lpUsedDefaultChar to TRUE (FALSE otherwise). For CP_UTF8 both of those arguments
// must be null (ERROR_INVALID_PARAMETER otherwise), and a lone surrogate becomes U+FFFD
// unless WC_ERR_INVALID_CHARS asks for failure (ERROR_NO_UNICODE_TRANSLATION).
KELVRA_API int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

}  // namespace win32

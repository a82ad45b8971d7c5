#pragma once
// How element records store texts, in the two forms elements are kept in:
//
// * the stream form, written to and read from a file HANDLE the host opened: an 8-bit
//   text is a signed 32-bit byte count and the bytes (ANSI code page, no terminator); a
//   wide text is, from version 16 on, a count of UTF-16 units and the units, and before
//   that stored as an 8-bit text converted through the ANSI code page;
// * the memory form, a byte buffer the host copies elements through: the same two
//   layouts with no version switch (8-bit fields as 8-bit texts, wide fields as UTF-16).
//
// All integers are little-endian, with no gaps. A count of 0 or less is an empty text with
// nothing after it; reading one leaves the destination as it was (a reader that needs a
// defined value sets the destination first). A text read back ends at its first NUL
// character, since it is built from a terminated buffer.
#include <cstdint>

#include "kelvraexport.h"
#include "platform/vcl/astring.h"
#include "platform/win32/windef.h"

namespace kelvra {

// The format version of the document being read. Every element's LoadFromFile stores the
// version it was given here before reading, so that the text readers called inside it
// take the right form. Starts at 0. Process-wide: documents are read on one thread.
extern KELVRA_API std::int32_t ReadVersion;
// The version texts are written in. Starts at 0 and the library never changes it, so
// wide texts are written in the 8-bit form.
extern KELVRA_API std::int32_t WriteVersion;

// The version from which wide texts are stored as UTF-16 in the stream form.
inline constexpr std::int32_t kWideTextVersion = 16;

// ---- Stream form: each returns false as soon as a file call fails or the file ends
// inside the text; the destination then keeps its value.
KELVRA_API bool ReadAnsi(win32::HANDLE file, vcl::AnsiString& text);
KELVRA_API bool WriteAnsi(win32::HANDLE file, const vcl::AnsiString& text);
// In the form ReadVersion selects.
KELVRA_API bool ReadText(win32::HANDLE file, vcl::WideString& text);
// In the form WriteVersion selects; characters without an ANSI form become '?'.
KELVRA_API bool WriteText(win32::HANDLE file, const vcl::WideString& text);

// ---- Memory form: each returns the buffer position after the bytes it handled. The
// buffer is trusted: it must hold what the matching Put wrote.
KELVRA_API int AnsiSize(const vcl::AnsiString& text);  // 4 + byte length
KELVRA_API int TextSize(const vcl::WideString& text);  // 4 + 2 x length
KELVRA_API std::uint8_t* PutAnsi(std::uint8_t* pos, const vcl::AnsiString& text);
KELVRA_API std::uint8_t* PutText(std::uint8_t* pos, const vcl::WideString& text);
KELVRA_API const std::uint8_t* GetAnsi(const std::uint8_t* pos, vcl::AnsiString& text);
KELVRA_API const std::uint8_t* GetText(const std::uint8_t* pos, vcl::WideString& text);

}  // namespace kelvra

#pragma once
// The document image entry: GetImageBitmap, and the document-file header it reads.
//
// A document file starts with a header of the host application's format; from version 11
// on it may be followed by one stored picture (an image record in its compressed form).
// All integers are little-endian signed 32-bit; a string is a 32-bit byte count n and n
// bytes of 8-bit text (n <= 0: empty, no bytes follow).
//
//   Version                           always
//   string 1                          always
//   strings 2 to 5                    Version >= 8
//   integer A                         Version >= 12
//   integer B                         always
//   ImageCount                        Version >= 11
//   integer C                         Version >= 11 and ImageCount > 0
//   presence flag (1 byte), and when
//   it is not 0 the image record      Version >= 11 and ImageCount > 0
//
// Only Version and ImageCount mean anything here; the other fields are stepped over.
#include <cstdint>

#include "kelvraexport.h"
#include "platform/win32/gdi.h"
#include "platform/win32/windef.h"

namespace kelvra {

struct DocumentHeader {
  std::int32_t Version = 0;
  std::int32_t ImageCount = 0;  // 0 for versions that have no such field
};

// True when the header says a stored picture (the presence flag and its record) follows.
inline bool HasStoredImage(const DocumentHeader& header) { return header.Version >= 11 && header.ImageCount > 0; }

// Reads the header at the file's current position. With a stored picture following, also
// steps over integer C, so the file is left at the presence flag. Fails on a short read
// and on a string whose count runs past the end of the file (nothing is allocated for it).
KELVRA_API bool ReadDocumentHeader(win32::HANDLE file, DocumentHeader& header);

}  // namespace kelvra

// The picture stored in the document file `fileName` (8-bit path, process code page) as a
// new bitmap in the display format (32-bit), or 0: for a missing or unreadable file, a
// header without a stored picture, a damaged one, or any failure on the way. The caller
// owns the handle: read it with GetObject/GetDIBits and release it with DeleteObject.
// Nothing survives the call; it may run on several threads at once.
// Host programs on 32-bit Windows call GetImageBitmap by its plain name with the standard
// calling convention (the callee pops its argument).
#if defined(_WIN32) && defined(__i386__)
#define KELVRA_STDCALL __attribute__((stdcall))
#else
#define KELVRA_STDCALL
#endif
extern "C" KELVRA_API win32::HBITMAP KELVRA_STDCALL GetImageBitmap(const char* fileName);

#pragma once
// The stand-in host's document-file writer: the header of any version and the stored
// picture, as GetImageBitmap reads them. The host's sheets and elements, which follow in
// a real document, are not written; readers of the picture never look past it.
#include <array>
#include <cstdint>
#include <string>

#include "kelvraexport.h"
#include "imagefile/kvmemory.h"
#include "platform/win32/windef.h"

namespace kelvra {

struct DocumentFile {
  std::int32_t Version = 12;
  // String 1 is always written; strings 2 to 5 from version 8 on. 8-bit text.
  std::array<std::string, 5> Strings;
  std::int32_t IntegerA = 0;  // version 12 and later
  std::int32_t IntegerB = 0;
  std::int32_t ImageCount = 1;  // version 11 and later
  std::int32_t IntegerC = 0;    // version 11 and later, with ImageCount > 0
  // Written from version 11 on when ImageCount > 0: none gives a presence flag of 0; an
  // image gives a flag of 1 and its record with the pixels in mode 2 (an image without
  // pixels stores a depth of 0). Not owned.
  const TKelvraBitmap* Image = nullptr;
};

// Writes the header and the stored picture at the file's current position.
KELVRA_API bool WriteDocument(win32::HANDLE file, const DocumentFile& document);

// Creates (or replaces) the file at `path` (8-bit, process code page) holding `document`.
// A failed write removes the half-written file.
KELVRA_API bool WriteDocumentFile(const char* path, const DocumentFile& document);

}  // namespace kelvra

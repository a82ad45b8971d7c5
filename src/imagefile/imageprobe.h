#pragma once
// Internal to the library and kelvra-image, which links its static form.
// Describing the picture stored in a document file without making a bitmap of it: what
// tools print for --info, and how they tell why GetImageBitmap gave 0 (the entry itself
// only says 0). Reads the header and the picture record's fixed fields and block length;
// inflates the pixels only when asked to.
#include <cstdint>
#include <string>

#include "imagefile/getimagebitmap.h"
#include "platform/win32/windef.h"

namespace kelvra {

enum class PictureState {
  Unopened,     // the file could not be opened (OpenError holds the kernel's reason)
  NotDocument,  // the file does not start like a document (empty, or no sensible version)
  Stored,     // a picture is stored and its record is sound as far as it was read
  NotStored,  // a sound document without a picture: old version, count 0, empty slot, depth 0
  Damaged,    // the header or the picture record is cut short or malformed
  Undecoded,  // a sound record that this process could not decode (no zlib, no memory)
};

struct StoredPictureInfo {
  PictureState State = PictureState::Unopened;
  std::string Reason;          // one line for any state but Stored
  win32::DWORD OpenError = 0;  // GetLastError() of a failed open
  std::uint64_t FileBytes = 0;

  bool HeaderRead = false;
  DocumentHeader Header;
  // Set from the record when it was reached (State Stored, or Damaged past its depth).
  std::uint16_t BitsPerPixel = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint32_t BytesPerLine = 0;
  std::uint32_t PixelBytes = 0;   // BytesPerLine × Height
  std::uint32_t StoredBytes = 0;  // the block's payload length
  bool Compressed = false;        // StoredBytes < PixelBytes: a zlib stream
  bool PixelsChecked = false;     // the pixels were inflated and came out whole
  std::uint64_t RecordOffset = 0;  // where the picture record starts (State Stored)
};

// Opens `fileName` read-only (sharing reading and writing) and describes its picture.
// With decodePixels, a picture that looks sound is also read in full, so a block that
// does not decode is reported as Damaged.
StoredPictureInfo DescribeStoredPicture(const char* fileName, bool decodePixels);

// The same for a file open for reading, from its start; the position afterwards is
// anywhere. Checking the pixels holds a few megabytes whatever the picture's size.
StoredPictureInfo DescribeStoredPicture(win32::HANDLE file, bool decodePixels);

// The one-line reason of a failed open, from the kernel's error ("no such file", ...).
std::string OpenFailureText(win32::DWORD error);

}  // namespace kelvra

/*
 * Writes a document's strings, integers and optional image to a file, with the version number
 * first because it decides which of the later fields follow. The fields go out in a fixed order
 * and the first failed write ends the work. WriteDocumentFile wraps this in opening and closing a
 * file, and removes the file if writing or closing fails.
 */
#include "host/docwriter.h"

#include <cstdio>
#include <limits>
#include <string>

#include "platform/win32/codepage.h"
#include "platform/win32/kernel.h"

namespace kelvra {

using namespace win32;

namespace {

bool WriteBytes(HANDLE file, const void* data, DWORD count) {
  DWORD put = 0;
  return WriteFile(file, data, count, &put, nullptr) && put == count;
}

bool WriteInt(HANDLE file, std::int32_t value) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
  return WriteBytes(file, bytes, 4);
}

bool WriteString(HANDLE file, const std::string& text) {
  // The count is stored as a signed 32-bit number, so a longer text is refused before anything is
  // written.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
  const auto count = static_cast<std::int32_t>(text.size());
  return WriteInt(file, count) && WriteBytes(file, text.data(), static_cast<DWORD>(count));
}

// Removes the file named by an 8-bit path in the ANSI code page, the way the kernel's
// CreateFileA names it (the file system takes UTF-8).
void RemoveAnsiPath(const char* path) {
  // The length -1 makes the count include the closing 0, so the converted text stays terminated
  // for the next call.
  const int wide = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  if (wide == 0) return;
  std::u16string text(static_cast<std::size_t>(wide), u'\0');
  MultiByteToWideChar(CP_ACP, 0, path, -1, text.data(), wide);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes == 0) return;
  std::string native(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), -1, native.data(), bytes, nullptr, nullptr);
  std::remove(native.c_str());
}

}  // namespace

bool WriteDocument(HANDLE file, const DocumentFile& document) {
  if (!WriteInt(file, document.Version) || !WriteString(file, document.Strings[0])) return false;
  if (document.Version >= 8) {
    for (int i = 1; i < 5; ++i)
      if (!WriteString(file, document.Strings[i])) return false;
  }
  if (document.Version >= 12 && !WriteInt(file, document.IntegerA)) return false;
  if (!WriteInt(file, document.IntegerB)) return false;
  if (document.Version < 11) return true;
  if (!WriteInt(file, document.ImageCount)) return false;
  // With no images the record ends at the count; neither IntegerC nor the presence byte follows.
  if (document.ImageCount <= 0) return true;
  if (!WriteInt(file, document.IntegerC)) return false;
  const std::uint8_t present = document.Image != nullptr ? 1 : 0;
  if (!WriteBytes(file, &present, 1)) return false;
  return document.Image == nullptr || WriteImageRecord(file, document.Image);
}

bool WriteDocumentFile(const char* path, const DocumentFile& document) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteDocument(file, document);
  // Closed before any removal, since the file is opened without sharing and could not be deleted
  // while open; a failed close counts as a failed write.
  const bool closed = CloseHandle(file) != FALSE;
  if (written && closed) return true;
  RemoveAnsiPath(path);
  return false;
}

}  // namespace kelvra

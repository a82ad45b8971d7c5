/*
 * Prints what is known of each document's stored picture, as text or JSON. RunInfo expands the
 * inputs, and for each document Describe opens the file and fills a StoredPictureInfo, which
 * PrintText or PrintJson then writes to standard output. Both printers share the same tests for
 * leaving out fields, so a change to one condition has to be made for both forms. Problems with
 * the inputs go to standard error, which keeps them out of the JSON.
 */
#include "info.h"

#include <cstdio>
#include <string>
#include <vector>

#include "documents.h"

#include "imagefile/imageprobe.h"
#include "platform/win32/kernel.h"

namespace kelvra::tool {

namespace {

const char* StateName(PictureState state) {
  switch (state) {
    case PictureState::Unopened: return "unreadable";
    case PictureState::NotDocument: return "not a document";
    case PictureState::Stored: return "stored";
    case PictureState::NotStored: return "none";
    case PictureState::Damaged: return "damaged";
    case PictureState::Undecoded: return "undecoded";
  }
  return "?";
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof(buf), "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);  // paths are passed through as their bytes
        }
    }
  }
  return out + "\"";
}

// A zero depth means there are no record fields to show, and the width and height are left out
// with it.
bool HasRecordFields(const StoredPictureInfo& info) { return info.BitsPerPixel != 0; }
// The block fields need the Stored state as well, so a damaged picture with a known depth shows
// its size but not its byte counts.
bool HasBlockFields(const StoredPictureInfo& info) { return info.PixelBytes != 0 && info.State == PictureState::Stored; }

void PrintText(const std::string& path, const StoredPictureInfo& info) {
  std::printf("file: %s\n", path.c_str());
  if (info.HeaderRead) {
    std::printf("version: %d\n", info.Header.Version);
    if (info.Header.Version >= 11) std::printf("image count: %d\n", info.Header.ImageCount);
  }
  std::printf("picture: %s\n", StateName(info.State));
  if (!info.Reason.empty()) std::printf("reason: %s\n", info.Reason.c_str());
  if (HasRecordFields(info)) {
    std::printf("bits per pixel: %u\n", unsigned(info.BitsPerPixel));
    std::printf("width: %d\n", info.Width);
    std::printf("height: %d\n", info.Height);
  }
  if (HasBlockFields(info)) {
    std::printf("bytes per line: %u\n", info.BytesPerLine);
    std::printf("pixel bytes: %u\n", info.PixelBytes);
    std::printf("stored as: %s\n", info.Compressed ? "compressed" : "raw");
    std::printf("stored bytes: %u\n", info.StoredBytes);
  }
  if (info.State != PictureState::Unopened) std::printf("file bytes: %llu\n", static_cast<unsigned long long>(info.FileBytes));
}

// Writes one object with no line break after it, since RunInfo adds the separator. The file name
// and reason go through JsonString because they can hold quotes or backslashes; the state names
// are fixed words that need no escaping.
void PrintJson(const std::string& path, const StoredPictureInfo& info) {
  std::printf("{\"file\": %s", JsonString(path).c_str());
  if (info.HeaderRead) {
    std::printf(", \"version\": %d", info.Header.Version);
    if (info.Header.Version >= 11) std::printf(", \"imageCount\": %d", info.Header.ImageCount);
  }
  std::printf(", \"picture\": \"%s\"", StateName(info.State));
  if (!info.Reason.empty()) std::printf(", \"reason\": %s", JsonString(info.Reason).c_str());
  if (HasRecordFields(info))
    std::printf(", \"bitsPerPixel\": %u, \"width\": %d, \"height\": %d", unsigned(info.BitsPerPixel), info.Width,
                info.Height);
  if (HasBlockFields(info))
    std::printf(", \"bytesPerLine\": %u, \"pixelBytes\": %u, \"storedAs\": \"%s\", \"storedBytes\": %u",
                info.BytesPerLine, info.PixelBytes, info.Compressed ? "compressed" : "raw", info.StoredBytes);
  if (info.State != PictureState::Unopened)
    std::printf(", \"fileBytes\": %llu", static_cast<unsigned long long>(info.FileBytes));
  std::printf("}");
}

StoredPictureInfo Describe(const std::string& path) {
  const win32::HANDLE file = win32::CreateFileNative(path.c_str(), win32::GENERIC_READ,
                                                     win32::FILE_SHARE_READ | win32::FILE_SHARE_WRITE,
                                                     win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL);
  if (file == win32::INVALID_HANDLE_VALUE) {
    StoredPictureInfo info;
    // Taken straight after the failed open, before another call can replace the thread's last
    // error.
    info.OpenError = win32::GetLastError();
    info.Reason = OpenFailureText(info.OpenError);
    return info;
  }
  StoredPictureInfo info = DescribeStoredPicture(file, false);
  win32::CloseHandle(file);
  return info;
}

}  // namespace

int RunInfo(const Options& options) {
  std::vector<std::string> problems;
  const std::vector<FoundDocument> documents = FindDocuments(options.Inputs, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "kelvra-image: %s\n", p.c_str());
  int status = problems.empty() ? 0 : 1;
  // A single document prints as a bare object; any other number, zero included, prints as an
  // array, so no documents give an empty one.
  const bool many = documents.size() != 1;
  if (options.Json && many) std::printf("[\n");
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const std::string& path = documents[i].Path;
    const StoredPictureInfo info = Describe(path);
    if (info.State != PictureState::Stored) status = 1;
    if (options.Json) {
      if (many) std::printf("  ");
      PrintJson(path, info);
      // JSON allows no trailing comma: of three documents, the first two end in a comma and the
      // last in a line break alone.
      std::printf(many && i + 1 < documents.size() ? ",\n" : "\n");
    } else {
      if (i > 0) std::printf("\n");
      PrintText(path, info);
    }
  }
  if (options.Json && many) std::printf("]\n");
  return status;
}

}  // namespace kelvra::tool

#include "info.h"

#include <cstdio>
#include <string>

#include "ansipath.h"
#include "imagefile/imageprobe.h"
#include "picture.h"

namespace kelvra::tool {

namespace {

const char* StateName(PictureState state) {
  switch (state) {
    case PictureState::Unopened: return "unreadable";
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

bool HasRecordFields(const StoredPictureInfo& info) { return info.BitsPerPixel != 0; }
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

}  // namespace

int RunInfo(const Options& options) {
  int status = 0;
  const bool many = options.Inputs.size() > 1;
  if (options.Json && many) std::printf("[\n");
  for (std::size_t i = 0; i < options.Inputs.size(); ++i) {
    const std::string& path = options.Inputs[i];
    const auto ansi = AnsiPath(path);
    StoredPictureInfo info;
    if (ansi) {
      info = DescribeStoredPicture(ansi->c_str(), false);
    } else {
      info.Reason = UnnamableReason();
    }
    if (info.State != PictureState::Stored) status = 1;
    if (options.Json) {
      if (many) std::printf("  ");
      PrintJson(path, info);
      std::printf(many && i + 1 < options.Inputs.size() ? ",\n" : "\n");
    } else {
      if (i > 0) std::printf("\n");
      PrintText(path, info);
    }
  }
  if (options.Json && many) std::printf("]\n");
  return status;
}

}  // namespace kelvra::tool

// The catalogue file record of TColorData, little-endian without padding:
//   Flags (2), Code (2), SubCode, Blue, Green, Red, Spare (1 each), and for a user-defined
//   colour two texts, each a 2-byte length and that many bytes without terminator.
// The older form (version 0) is 10 bytes: Flags, Code, SubCode, one unused byte, Blue,
// Green, Red, Spare; it has no texts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win32/kernel.h"
#include "utils/tclrutil.h"

namespace kelvra {

using namespace win32;

namespace {

constexpr std::size_t kFixedSize = 9;
constexpr std::size_t kOldFixedSize = 10;
constexpr std::size_t kMaxTextLength = 0xFFFF;  // what a 2-byte length can say

// Reads exactly count bytes, or reports that the file ended (or failed) first.
bool ReadExactly(HANDLE file, void* buffer, std::size_t count) {
  DWORD read = 0;
  return ReadFile(file, buffer, static_cast<DWORD>(count), &read, nullptr) && read == count;
}

std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void PutWord(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// One text: a 2-byte length, then the bytes. Null when the file ends early.
std::unique_ptr<char[]> ReadText(HANDLE file) {
  std::uint8_t length[2];
  if (!ReadExactly(file, length, 2)) return nullptr;
  const std::size_t size = Word(length);
  auto text = std::make_unique<char[]>(size + 1);
  if (size && !ReadExactly(file, text.get(), size)) return nullptr;
  text[size] = '\0';
  return text;
}

}  // namespace

bool TColorData::LoadFromFile(HANDLE file, int version) {
  DeleteUserColor();
  std::uint8_t fixed[kOldFixedSize];
  const std::size_t size = version == 0 ? kOldFixedSize : kFixedSize;
  if (!ReadExactly(file, fixed, size)) {
    // Bytes the file did not hold are not taken: the entry becomes an empty plain colour.
    Flags = Code = 0;
    SubCode = Blue = Green = Red = Spare = 0;
    return false;
  }
  const std::uint8_t* colour = fixed + (version == 0 ? 6 : 5);  // the old form skips a byte
  Flags = Word(fixed);
  Code = Word(fixed + 2);
  SubCode = fixed[4];
  Blue = colour[0];
  Green = colour[1];
  Red = colour[2];
  Spare = colour[3];
  bool complete = true;
  if (version != 0 && IsUserColor()) {
    UserText1 = ReadText(file);
    UserText2 = UserText1 ? ReadText(file) : nullptr;
    if (!UserText1 || !UserText2) {
      DeleteUserColor();  // a user colour without texts reads as two empty ones
      complete = false;
    }
  }
  PantoneToKvColor();
  return complete;
}

bool TColorData::SaveToFile(HANDLE file) const {
  std::vector<std::uint8_t> record;
  PutWord(record, Flags);
  PutWord(record, Code);
  record.insert(record.end(), {SubCode, Blue, Green, Red, Spare});
  if (IsUserColor()) {
    for (const std::unique_ptr<char[]>* text : {&UserText1, &UserText2}) {
      // A text longer than a 2-byte length can say is cut there, so the record stays
      // readable instead of announcing fewer bytes than follow.
      const std::size_t length = *text ? std::min(std::strlen(text->get()), kMaxTextLength) : 0;
      PutWord(record, length);
      if (length) record.insert(record.end(), text->get(), text->get() + length);
    }
  }
  DWORD written = 0;
  return WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr) &&
         written == record.size();
}

}  // namespace kelvra

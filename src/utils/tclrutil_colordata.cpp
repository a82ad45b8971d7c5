// TColorData: the catalogue entry's setters, Pantone conversion, comparison and copying.
// Every setter drops the texts of a previous user-defined colour first and clears Spare.
#include <cstdint>
#include <cstring>
#include <memory>

#include "utils/tclrutil.h"

namespace kelvra {

namespace {

// Never returns null: a null or empty text gives a one-byte array holding just the terminator, and
// "ab" takes three bytes.
std::unique_ptr<char[]> Duplicate(const char* text) {
  const std::size_t length = text ? std::strlen(text) : 0;
  auto copy = std::make_unique<char[]>(length + 1);
  if (length) std::memcpy(copy.get(), text, length);
  copy[length] = '\0';
  return copy;
}

const char* OrEmpty(const std::unique_ptr<char[]>& text) { return text ? text.get() : ""; }

// The standard colour book widens 6-bit components to 8 bits, so 63 becomes 255.
std::uint8_t Widen6(std::uint8_t c) { return static_cast<std::uint8_t>((c * 4) | (c / 16)); }

// Leaves the two zero entries at the end of StandardPage out of the search; otherwise a code of 0
// could match entry 149 and become 169.
constexpr int kStandardPageEntries = 148;

}  // namespace

vcl::TColor TColorData::GetColor() const { return RGB2TColor(Red, Green, Blue); }

// Common path of the coded setters. SetKind keeps bits 5 to 7 of Flags, so the protect bit
// survives a change of colour. The kind must fit in the low five bits, or it would spill into
// those kept bits.
void TColorData::SetCoded(std::uint16_t kind, std::uint16_t code, std::uint8_t subCode, std::uint8_t R,
                          std::uint8_t G, std::uint8_t B) {
  DeleteUserColor();
  SetKind(kind);
  Code = code;
  SubCode = subCode;
  Red = R;
  Green = G;
  Blue = B;
  Spare = 0;
}

void TColorData::SetNormal(std::uint8_t R, std::uint8_t G, std::uint8_t B) { SetCoded(0, 0, 0, R, G, B); }

void TColorData::SetPrinterColor(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G,
                                 std::uint8_t B) {
  SetCoded(0, code, subCode, R, G, B);
}

void TColorData::SetPantone1000(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G,
                                std::uint8_t B) {
  SetCoded(1, code, subCode, R, G, B);
}

void TColorData::SetPantoneTextile(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G,
                                   std::uint8_t B) {
  SetCoded(2, code, subCode, R, G, B);
}

void TColorData::SetKvStandardColor(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G,
                                    std::uint8_t B) {
  SetCoded(3, code, subCode, R, G, B);
}

void TColorData::SetKvTextileColor(std::uint16_t code, std::uint8_t subCode, std::uint8_t R, std::uint8_t G,
                                   std::uint8_t B) {
  SetCoded(4, code, subCode, R, G, B);
}

void TColorData::SetUserColor(std::uint16_t baseKind, std::uint16_t code, std::uint8_t subCode, std::uint8_t R,
                              std::uint8_t G, std::uint8_t B, const char* text1, const char* text2) {
  // Copy the texts before anything is freed: they may be this colour's own texts.
  auto first = Duplicate(text1);
  auto second = Duplicate(text2);
  // The user flag is added, not or-ed, so baseKind must be below 16: 3 gives 19, while 16 would
  // give 32, where the flag is clear.
  SetCoded(static_cast<std::uint16_t>(baseKind + kUserFlag), code, subCode, R, G, B);
  UserText1 = std::move(first);
  UserText2 = std::move(second);
}

void TColorData::SetKelColor(const TKelColor& color) {
  DeleteUserColor();
  if (color.Kind <= 2) {
    // Assigns the whole of Flags, so unlike the coded setters this also clears the protect bit and
    // bits 5 and 6.
    Flags = color.Kind;
    Code = color.Code;
    SubCode = color.SubCode;
    // Runs after Code is set because it rewrites it: kind 2 with code 5 ends as kind 4 with code
    // 1005. Kind 0 keeps its code.
    PantoneToKvColor();
  } else {
    Flags = 0;
    Code = 0;
    SubCode = 0;
  }
  Red = Widen6(color.Red);
  Green = Widen6(color.Green);
  Blue = Widen6(color.Blue);
  Spare = 0;
}

// The mask ignores the user flag, so a user-defined kind 17 becomes 19 and keeps its texts. Adding
// 2 to a low part of 1 or 2 carries into no higher bit. A second call finds 3 or 4 and changes
// nothing.
void TColorData::PantoneToKvColor() {
  switch (Flags & 15) {
    case 1:  // Pantone 1000 -> standard colour
      Flags = static_cast<std::uint16_t>(Flags + 2);
      for (int i = 1; i <= kStandardPageEntries; ++i) {
        if (Code == StandardPage[i - 1]) {
          // The loop must stop here, since Code now holds the new number and could match a later
          // entry. A code found nowhere stays as it is, though the kind has already changed.
          Code = static_cast<std::uint16_t>(i + 20);
          break;
        }
      }
      break;
    case 2:  // Pantone textile -> textile colour
      Flags = static_cast<std::uint16_t>(Flags + 2);
      Code = static_cast<std::uint16_t>(Code + 1000);
      break;
    default:
      break;
  }
}

std::int32_t TColorData::Compare(const TColorData& other) const {
  // Flags are compared whole, so two equal colours that differ just in the protect bit do not
  // match. Once past this test, checking the user flag on one side is enough.
  if (Flags != other.Flags || Code != other.Code || SubCode != other.SubCode || Red != other.Red ||
      Green != other.Green || Blue != other.Blue)
    return 0;
  if (!IsUserColor()) return -1;
  const bool same = std::strcmp(OrEmpty(UserText1), OrEmpty(other.UserText1)) == 0 &&
                    std::strcmp(OrEmpty(UserText2), OrEmpty(other.UserText2)) == 0;
  return same ? -1 : 0;
}

void TColorData::Copy(const TColorData& source) {
  if (&source == this) return;  // freeing our texts first would lose the source's
  DeleteUserColor();
  Flags = source.Flags;
  Code = source.Code;
  SubCode = source.SubCode;
  Blue = source.Blue;
  Green = source.Green;
  Red = source.Red;
  Spare = source.Spare;
  // Tests the flag just copied from the source. An absent text stays absent here, and Compare
  // treats it like an empty one.
  if (IsUserColor()) {
    if (source.UserText1) UserText1 = Duplicate(source.UserText1.get());
    if (source.UserText2) UserText2 = Duplicate(source.UserText2.get());
  }
}

void TColorData::DeleteUserColor() {
  UserText1.reset();
  UserText2.reset();
}

// The starting limits 768 and 256 lie above the largest possible sum, 765, and difference, 255, so
// the first inexact candidate is accepted. With target (100, 100, 100), candidate (110, 100, 100)
// has sum 10 and maximum 10 and returns 1; (105, 105, 100) ties the sum with maximum 5 and returns
// 1; (105, 100, 105) ties both and returns 0.
int TSearchColor::Search(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto difference = [](std::uint8_t a, std::uint8_t t) { return a > t ? a - t : t - a; };
  const int dr = difference(r, TargetRed);
  const int dg = difference(g, TargetGreen);
  const int db = difference(b, TargetBlue);
  const int sum = dr + dg + db;
  const int mx = dr > dg ? (dr > db ? dr : db) : (dg > db ? dg : db);
  if (sum == 0) return 2;
  if (sum < BestSum) {
    BestSum = static_cast<std::uint16_t>(sum);
    BestMax = static_cast<std::uint16_t>(mx);
    return 1;
  }
  if (sum == BestSum && mx < BestMax) {
    BestMax = static_cast<std::uint16_t>(mx);
    return 1;
  }
  return 0;
}

}  // namespace kelvra

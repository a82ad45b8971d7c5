// The exact-length inflate rule, held by both inflaters: the libdeflate one where the build
// has it and the zlib one every build has (the only one on builds without libdeflate).
#include "imagefile/inflateexact.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelvra {
namespace {

// Checks the rule that a zlib stream must inflate to exactly the room given, with its header and
// checksum intact. Cases derives damaged or misfitting variants from one good stream, and
// ExpectRule runs the whole table through an inflater passed as a function pointer, so both
// inflaters face the same inputs. A last test compares Adler32 with zlib's own.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(length);
  EXPECT_EQ(compress(out.data(), &length, data.data(), static_cast<uLong>(data.size())), Z_OK);
  out.resize(length);
  return out;
}

std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  // Shifting in i >> 5 keeps the bytes from simply repeating every 256.
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
  return v;
}

using Inflater = bool (*)(const void*, std::uint32_t, void*, std::uint32_t);

// room is the exact output length asked for, not just an upper limit.
struct Case {
  std::string name;
  std::vector<std::uint8_t> stream;
  std::uint32_t room;
  bool fits;
};

std::vector<Case> Cases() {
  const auto data = Pattern(5000);
  const auto stream = Deflated(data);
  std::vector<Case> cases;
  cases.push_back({"exact", stream, 5000, true});
  cases.push_back({"stream ends early", stream, 5001, false});
  cases.push_back({"stream runs long", stream, 4999, false});
  auto trailing = stream;
  trailing.insert(trailing.end(), {1, 2, 3});
  cases.push_back({"bytes after the stream", trailing, 5000, true});
  auto cut = stream;
  // Half of the four checksum bytes go; the data itself could still be inflated in full.
  cut.resize(cut.size() - 2);
  cases.push_back({"checksum cut short", cut, 5000, false});
  auto badSum = stream;
  badSum.back() ^= 1;
  cases.push_back({"checksum wrong", badSum, 5000, false});
  auto badHeader = stream;
  // The two header bytes, read as one number, must be divisible by 31, so a change of one breaks
  // them.
  badHeader[1] ^= 1;
  cases.push_back({"header check bits wrong", badHeader, 5000, false});
  cases.push_back({"empty data", Deflated({}), 0, true});
  cases.push_back({"no stream", {}, 10, false});
  return cases;
}

void ExpectRule(Inflater inflate) {
  const auto data = Pattern(5000);
  for (const Case& c : Cases()) {
    // The extra byte is a guard behind the room; it also gives the zero-length case a real buffer.
    std::vector<std::uint8_t> out(c.room + 1, 0xEE);
    EXPECT_EQ(inflate(c.stream.data(), static_cast<std::uint32_t>(c.stream.size()), out.data(), c.room), c.fits)
        << c.name;
    if (c.fits) {
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.room, data.begin())) << c.name;
      EXPECT_EQ(out[c.room], 0xEE) << c.name << ": wrote past the room";
    }
  }
}

TEST(InflateExact, TheBuildsInflaterKeepsTheExactLengthRule) { ExpectRule(InflateExact); }

TEST(InflateExact, TheZlibInflaterKeepsTheSameRule) { ExpectRule(ZlibInflateExact); }

TEST(InflateExact, Adler32AgreesWithZlibOverPieces) {
  const auto data = Pattern(100000);
  // Adler-32 starts at 1. The pieces are three of 33333 bytes and one of a single byte.
  std::uint32_t sum = 1;
  for (std::size_t at = 0; at < data.size(); at += 33333)
    sum = Adler32(sum, data.data() + at, std::min<std::size_t>(33333, data.size() - at));
  EXPECT_EQ(sum, adler32(1, data.data(), static_cast<uInt>(data.size())));
}

}  // namespace
}  // namespace kelvra

// Compressed blocks: the stored form of each mode, the one-call writer against the
// format's four-attempt rule, and reads that must fail cleanly.
#include "imagefile/compress.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "imagefile_fixtures.h"

namespace kelvra {
namespace {

using test::Bytes;
using test::ByteVector;

// The four attempts the documents' writers make: compress into n/4, n/3, n/2, then n
// bytes of room and keep the first stream that fits; store it when it is shorter than n, the raw block otherwise.
ByteVector FourAttemptBlock(const ByteVector& data) {
  const uLong n = data.size();
  ByteVector stream;
  for (uLong k = 4; k >= 1; --k) {
    ByteVector out(n / k);
    uLongf length = n / k;
    if (test::ZlibCompress()(out.data(), &length, data.data(), n) == Z_OK) {
      out.resize(length);
      stream = out;
      break;
    }
  }
  Bytes block;
  if (!stream.empty() && stream.size() < n)
    block.U32(static_cast<std::uint32_t>(stream.size())).Raw(stream);
  else
    block.U32(static_cast<std::uint32_t>(n)).Raw(data);
  return block.Data();
}

class CompressTest : public ::testing::Test {
 protected:
  ByteVector Write(const ByteVector& data, std::uint8_t mode, bool* ok = nullptr) {
    {
      auto f = test::CreateForWriting(path_);
      const bool written = WriteBlock(f.Get(), data.data(), static_cast<std::uint32_t>(data.size()), mode);
      if (ok) *ok = written;
    }
    return test::ReadWholeFile(path_);
  }
  bool Read(const ByteVector& stored, std::uint32_t n, std::uint8_t mode, ByteVector& out,
            std::uint32_t* position = nullptr) {
    test::WriteWholeFile(path_, stored);
    auto f = test::OpenForReading(path_);
    out.assign(n, 0xEE);
    const bool ok = ReadBlock(f.Get(), out.data(), n, mode);
    if (position) *position = f.Position();
    return ok;
  }

  test::ScratchDir dir_;
  std::string path_ = dir_.File("block.bin");
  const std::size_t heapBlocks_ = win32::GetProcessHeapBlockCount();

  void TearDown() override { EXPECT_EQ(win32::GetProcessHeapBlockCount(), heapBlocks_) << "a heap block leaked"; }
};

ByteVector Gradient(std::size_t n) {
  ByteVector v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i / 7);
  return v;
}

// Random bytes ending in a run of zeros: the longer the run, the more the stream saves,
// so a sweep over the run crosses "just longer than n", "exactly n" and "just shorter".
ByteVector RandomThenZeros(std::size_t n, std::size_t zeros) {
  ByteVector v = test::RandomBytes(n, 7);
  std::fill(v.end() - static_cast<std::ptrdiff_t>(zeros), v.end(), 0);
  return v;
}

// Bytes from a small alphabet: compressible to about a quarter, near the first attempt's
// room.
ByteVector FourSymbols(std::size_t n, std::uint32_t seed) {
  ByteVector v = test::RandomBytes(n, seed);
  for (auto& b : v) b = static_cast<std::uint8_t>("ACGT"[b & 3]);
  return v;
}

TEST_F(CompressTest, OneCallStoresWhatTheFourAttemptsStore) {
  std::vector<std::pair<std::string, ByteVector>> cases = {
      {"zeros", ByteVector(100000, 0)},
      {"gradient", Gradient(65536)},
      {"random", test::RandomBytes(70000, 1)},
      {"one byte", ByteVector{42}},
      {"three bytes", ByteVector{1, 2, 3}},
  };
  for (std::size_t n : {1000, 1003, 4096})
    for (std::uint32_t seed = 0; seed < 40; ++seed) cases.push_back({"four symbols " + std::to_string(n), FourSymbols(n, seed)});
  for (std::size_t zeros = 0; zeros <= 80; ++zeros)
    cases.push_back({"barely compressible, zeros " + std::to_string(zeros), RandomThenZeros(2000, zeros)});

  int compressed = 0, raw = 0;
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    const ByteVector expected = FourAttemptBlock(data);
    EXPECT_EQ(Write(data, kBlockModeZlib), expected);
    (expected.size() < data.size() + 4 ? compressed : raw)++;
  }
  // The sweep must have produced both outcomes, or it tested only one side of the rule.
  EXPECT_GT(compressed, 0);
  EXPECT_GT(raw, 0);
}

TEST_F(CompressTest, StoredForms) {
  const ByteVector zeros(4096, 0);
  const ByteVector random = test::RandomBytes(512, 3);

  // An empty block is a length of 0 and no payload.
  EXPECT_EQ(Write({}, kBlockModeZlib), (Bytes().U32(0).Data()));
  // Random bytes are stored raw, with length n.
  EXPECT_EQ(Write(random, kBlockModeZlib), Bytes().U32(512).Raw(random).Data());
  // A block that shrinks well is the zlib stream of compress().
  const ByteVector stream = test::ZlibStream(zeros);
  ASSERT_LT(stream.size(), zeros.size() / 4);
  EXPECT_EQ(Write(zeros, kBlockModeZlib), Bytes().U32(static_cast<std::uint32_t>(stream.size())).Raw(stream).Data());
  // Mode 0 and unknown modes are the bytes alone.
  EXPECT_EQ(Write(random, kBlockModeRaw), random);
  EXPECT_EQ(Write(random, 7), random);
}

TEST_F(CompressTest, ModeOneFailsAndTouchesNothing) {
  test::WriteWholeFile(path_, {9, 9, 9});
  {
    auto f = test::OpenFile(path_, win32::GENERIC_READ | win32::GENERIC_WRITE, win32::OPEN_EXISTING);
    const ByteVector data(16, 1);
    ByteVector buffer(16, 0);
    EXPECT_FALSE(WriteBlock(f.Get(), data.data(), 16, kBlockModeUnsupported));
    EXPECT_FALSE(ReadBlock(f.Get(), buffer.data(), 3, kBlockModeUnsupported));
    EXPECT_EQ(f.Position(), 0u);
    EXPECT_EQ(buffer, ByteVector(16, 0));
  }
  EXPECT_EQ(test::ReadWholeFile(path_), (ByteVector{9, 9, 9}));
}

TEST_F(CompressTest, RoundTripsAndLeavesThePositionAfterTheBlock) {
  for (const ByteVector& data : {ByteVector{}, ByteVector(5000, 1), Gradient(10000), test::RandomBytes(3000, 9)}) {
    for (std::uint8_t mode : {kBlockModeRaw, kBlockModeZlib}) {
      SCOPED_TRACE(testing::Message() << "n=" << data.size() << " mode=" << int(mode));
      const ByteVector stored = Bytes().Raw(Write(data, mode)).U8(0x5A).Data();  // a byte after the block
      ByteVector out;
      std::uint32_t position = 0;
      ASSERT_TRUE(Read(stored, static_cast<std::uint32_t>(data.size()), mode, out, &position));
      EXPECT_EQ(out, data);
      EXPECT_EQ(position, stored.size() - 1);
    }
  }
}

TEST_F(CompressTest, ALengthOfExactlyNIsReadRawEvenWhenItIsAZlibStream) {
  const ByteVector stream = test::ZlibStream(ByteVector(1000, 0));
  ByteVector out;
  ASSERT_TRUE(Read(Bytes().U32(static_cast<std::uint32_t>(stream.size())).Raw(stream).Data(),
                   static_cast<std::uint32_t>(stream.size()), kBlockModeZlib, out));
  EXPECT_EQ(out, stream);
}

TEST_F(CompressTest, WithoutZlib) {
  const ByteVector zeros(2048, 0);
  ByteVector stored;
  {
    test::ZlibAbsent absent;
    bool ok = false;
    stored = Write(zeros, kBlockModeZlib, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(stored, Bytes().U32(2048).Raw(zeros).Data()) << "without zlib the block is stored raw";
    ByteVector out;
    EXPECT_TRUE(Read(stored, 2048, kBlockModeZlib, out));
    EXPECT_EQ(out, zeros);
    // A compressed block cannot be read without zlib.
    const ByteVector stream = test::ZlibStream(zeros);
    EXPECT_FALSE(Read(Bytes().U32(static_cast<std::uint32_t>(stream.size())).Raw(stream).Data(), 2048,
                      kBlockModeZlib, out));
  }
  // The raw block written without zlib reads back with zlib too.
  ByteVector out;
  EXPECT_TRUE(Read(stored, 2048, kBlockModeZlib, out));
  EXPECT_EQ(out, zeros);
}

TEST_F(CompressTest, AllocationFailuresFailCleanly) {
  const ByteVector zeros(4096, 0);
  {
    test::HeapFailsAfter fail(0);
    bool ok = true;
    Write(zeros, kBlockModeZlib, &ok);
    EXPECT_FALSE(ok);
  }
  const ByteVector stored = Write(zeros, kBlockModeZlib);
  test::HeapFailsAfter fail(0);
  ByteVector out;
  EXPECT_FALSE(Read(stored, 4096, kBlockModeZlib, out));
}

// Stored blocks that must fail the read (and leak nothing) rather than hand back bytes.
TEST_F(CompressTest, DamagedBlocksFailCleanly) {
  const ByteVector data = Gradient(4096);
  const ByteVector stream = test::ZlibStream(data);
  const auto m = static_cast<std::uint32_t>(stream.size());
  ByteVector corrupt = stream;
  corrupt[corrupt.size() / 2] ^= 0xFF;
  ByteVector badAdler = stream;
  badAdler.back() ^= 1;

  struct Case {
    const char* name;
    ByteVector stored;
    std::uint32_t n;
  };
  const Case cases[] = {
      {"no length field", Bytes().U8(1).U8(2).Data(), 4096},
      {"payload cut short", Bytes().U32(m).Raw(ByteVector(stream.begin(), stream.end() - 3)).Data(), 4096},
      {"raw block cut short", Bytes().U32(4096).Fill(100, 0).Data(), 4096},
      {"length past the end of the file", Bytes().U32(4000).Raw(stream).Data(), 4096},
      {"length above n", Bytes().U32(4097).Raw(data).U8(0).Data(), 4096},
      {"stream inflates to less than n", Bytes().U32(m).Raw(stream).Data(), 4097},
      {"stream inflates to more than n", Bytes().U32(m).Raw(stream).Data(), 4095},
      {"corrupt stream", Bytes().U32(m).Raw(corrupt).Data(), 4096},
      {"bad checksum", Bytes().U32(m).Raw(badAdler).Data(), 4096},
      {"empty payload for a non-empty block", Bytes().U32(0).Data(), 16},
      {"not a zlib stream", Bytes().U32(8).Fill(8, 0xAB).Data(), 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteVector out;
    EXPECT_FALSE(Read(c.stored, c.n, kBlockModeZlib, out));
  }
}

}  // namespace
}  // namespace kelvra

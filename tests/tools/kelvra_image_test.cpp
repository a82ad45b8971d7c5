// The kelvra-image tool, run as a user runs it: exit codes, the one-line reasons, the PNG
// it writes (decoded here and compared with the picture), thumbnails, --info and batches.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../imagefile/image_fixtures.h"
#include "host/docwriter.h"
#include "imagefile/getimagebitmap.h"
#include "platform/imaging/resize.h"
#include "platform/imaging/results.h"
#include "platform/imaging/rows.h"
#include "support/sanitizer.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

using test::ByteVector;
namespace fs = std::filesystem;

// The exit stays -1 when the process could not be started or was ended by a signal, and peakKiB
// stays 0 when the meter printed no line. err holds the tool's own messages, without the meter's
// line.
struct ToolRun {
  int exit = -1;
  std::string out;
  std::string err;
  long peakKiB = 0;
};

// Runs the tool (no shell) with its output in files; also its peak resident memory, taken
// by a small process between (a forked copy of this test would count the test's).
ToolRun RunTool(const std::vector<std::string>& args, const test::ScratchDir& dir) {
  const std::string tool = test::ToolPath("kelvra-image");
  const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
              e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard input is /dev/null, so the tool cannot wait for a terminal. Output goes to files,
    // not pipes, so the child cannot block on a full pipe while the parent is in waitpid.
    dup2(in, 0), dup2(o, 1), dup2(e, 2);
    const std::string meter = test::ToolPath("kelvra_test_peak_memory");
    // The meter is the program that runs, and the tool's path is its first argument, followed by
    // the tool's arguments. The pointers refer to strings that live until execv replaces the
    // process.
    std::vector<char*> argv{const_cast<char*>(meter.c_str()), const_cast<char*>(tool.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(meter.c_str(), argv.data());
    // Reached only when execv fails. _exit ends the forked copy without running the test program's
    // exit handlers or flushing its buffered output a second time.
    _exit(127);
  }
  int status = 0;
  ToolRun r;
  if (child < 0 || waitpid(child, &status, 0) != child) return r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const ByteVector o = test::ReadWholeFile(out), e = test::ReadWholeFile(err);
  r.out.assign(o.begin(), o.end());
  r.err.assign(e.begin(), e.end());
  // The meter's line comes last; the rest is the tool's.
  const std::size_t meter = r.err.rfind("peak KiB: ");
  if (meter != std::string::npos) {
    r.peakKiB = std::stol(r.err.substr(meter + 10));
    r.err.erase(meter);
  }
  return r;
}

// A decoded 8-bit RGB PNG: the chunks, the zlib stream of the IDAT chunks inflated
// through the kernel's zlib, and the five row filters undone.
struct Png {
  int width = 0, height = 0, depth = 0, colorType = 0;
  ByteVector rgb;
};

// PNG stores its numbers with the high byte first. The top byte is widened to unsigned before the
// shift, since a value of 128 or more would reach the sign bit of an int.
std::uint32_t Be32(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

bool DecodePng(const ByteVector& file, Png& png) {
  static const std::uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
  ByteVector idat;
  // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, which makes 12 bytes
  // beyond the body. The CRC is stepped over, not compared.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = Be32(&file[at]);
    const std::string type(file.begin() + std::ptrdiff_t(at) + 4, file.begin() + std::ptrdiff_t(at) + 8);
    const std::uint8_t* body = &file[at + 8];
    if (type == "IHDR") {
      png.width = int(Be32(body));
      png.height = int(Be32(body + 4));
      png.depth = body[8];
      png.colorType = body[9];
    } else if (type == "IDAT") {
      // The IDAT bodies are pieces of one zlib stream that may be split at any byte, so they are
      // joined before inflating.
      idat.insert(idat.end(), body, body + length);
    }
    at += 12 + length;
  }
  // Three bytes a pixel holds for 8-bit RGB alone; depth and colour type are handed back for the
  // caller to check. Each row in raw has one filter byte in front: 13 x 5 pixels inflate to (39 +
  // 1) * 5 = 200 bytes.
  const std::size_t stride = std::size_t(png.width) * 3;
  ByteVector raw((stride + 1) * png.height);
  using UncompressFn = int (*)(Bytef*, uLongf*, const Bytef*, uLong);
  const auto uncompress = reinterpret_cast<UncompressFn>(
      win32::GetProcAddress(win32::LoadLibraryA("zlib.dll"), "uncompress"));
  // length goes in as the room available and comes back as the bytes written. Requiring the full
  // size rejects a stream that ends before the last row.
  uLongf length = raw.size();
  if (uncompress(raw.data(), &length, idat.data(), idat.size()) != Z_OK || length != raw.size()) return false;
  png.rgb.assign(stride * png.height, 0);
  for (int y = 0; y < png.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &png.rgb[y * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The neighbours are a to the left, b above and c above left, all in the same colour
      // channel, hence three bytes back. They are read from rows already restored, so rows and
      // bytes have to be undone in this order. Outside the picture they count as 0.
      const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = (up && i >= 3) ? up[i - 3] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          // Takes the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b
          // = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is predicted.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: break;
      }
      // The sum wraps modulo 256, as the filters are defined: 250 plus a prediction of 10 gives 4.
      // Filter 0 predicts 0 and copies the byte.
      row[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
  }
  return true;
}

// Inputs, PNGs and the tool's captured output all go into one scratch folder, so a name used twice
// within a test replaces the earlier file.
class KelvraImageTest : public ::testing::Test {
 protected:
  std::string Document(const std::string& name, const TKelvraBitmap* image, std::int32_t version = 12) {
    DocumentFile d;
    d.Version = version;
    d.Image = image;
    const std::string path = dir_.File(name);
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A null
    // image passed in here writes a document with an empty picture slot.
    EXPECT_TRUE(WriteDocumentFile(path.c_str(), d));
    return path;
  }
  std::string Damaged(const std::string& name) {
    const std::string path = dir_.File(name);
    // Eight bytes in all: a version the tool accepts, then 5000 where DocumentHead writes the
    // first string, and nothing after it.
    test::WriteWholeFile(path, test::Bytes().I32(12).I32(5000).Data());
    return path;
  }
  // The picture as GetImageBitmap gives it, as red-green-blue rows.
  static ByteVector DisplayRgb(const std::string& doc) {
    const win32::HBITMAP bitmap = GetImageBitmap(doc.c_str());
    EXPECT_NE(bitmap, nullptr);
    if (bitmap == nullptr) return {};
    win32::BITMAP bm{};
    win32::GetObject(bitmap, sizeof(bm), &bm);
    // Four bytes a pixel leave no padding at the end of a row, so the buffer can be walked from
    // end to end without a pitch.
    ByteVector bgrx(std::size_t(bm.bmWidth) * 4 * bm.bmHeight);
    win32::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the rows from top to bottom, the order in which a PNG holds them.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    const win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    EXPECT_EQ(win32::GetDIBits(dc, bitmap, 0, win32::UINT(bm.bmHeight), bgrx.data(), &info, win32::DIB_RGB_COLORS),
              bm.bmHeight);
    win32::DeleteDC(dc);
    win32::DeleteObject(bitmap);
    ByteVector rgb;
    rgb.reserve(bgrx.size() / 4 * 3);
    // The bitmap's pixels are blue, green, red and an unused byte; the first three are reversed
    // and the fourth is dropped.
    for (std::size_t i = 0; i < bgrx.size(); i += 4) rgb.insert(rgb.end(), {bgrx[i + 2], bgrx[i + 1], bgrx[i]});
    return rgb;
  }
  // A picture that compresses well: diagonal stripes of valid pixel values.
  static std::unique_ptr<TKelvraBitmap> StripedImage(int width, int height, int depth) {
    // PatternImage supplies a bitmap of the right size and depth; its pixels are then replaced by
    // the stripes.
    auto image = test::PatternImage(width, height, depth, 7);
    if (!image) return nullptr;
    const int pitch = image->BytesPerLine();
    // Whole bytes of pixels in a row, without the padding that pitch includes. Seven 4-bit pixels
    // give 28 / 8 = 3, so the last pixel stays 0.
    const int used = (width * depth) / 8;
    ByteVector rows(std::size_t(pitch) * height, 0);
    // Bytes with the same (i + y) / 5 share a value, so the stripes are five bytes wide and shift
    // by one byte a row: i + y = 12 gives 2 * 29 = 58. At 16 bits the odd bytes are the high ones,
    // and the mask keeps the top bit of each pixel clear.
    for (int y = 0; y < height; ++y)
      for (int i = 0; i < used; ++i)
        rows[std::size_t(y) * pitch + i] = std::uint8_t(((i + y) / 5 * 29) & (depth == 16 && i % 2 ? 0x7F : 0xFF));
    image->PutRows(rows.data(), pitch, false);
    return image;
  }
  std::string Write(const std::string& name, const ByteVector& bytes) {
    const std::string path = dir_.File(name);
    test::WriteWholeFile(path, bytes);
    return path;
  }

  test::ScratchDir dir_;
};

// Each PNG pixel is the colour GetImageBitmap's bitmap holds, red first: at every depth,
// stored raw and compressed, and for a picture large enough to be inflated in chunks and
// compressed in parallel bands.
TEST_F(KelvraImageTest, WritesThePicturesColoursAsRgbPng) {
  struct Case {
    int depth, width, height;
    bool striped;  // compressible, so stored compressed
  };
  // Odd widths make rows end inside a byte (13 one-bit pixels) or off a four-byte boundary (7
  // pixels of 24 bits take 21 bytes), so mistaking the pitch for the row length would show. The
  // last case holds 2500 * 2400 * 3 = 18,000,000 bytes of pixels.
  const Case cases[] = {{1, 13, 5, false}, {4, 7, 6, true},   {8, 9, 5, false},  {8, 33, 17, true},
                        {16, 7, 3, false}, {24, 7, 5, false}, {24, 31, 9, true}, {32, 6, 4, false},
                        {24, 2500, 2400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.depth) + " bits, " + std::to_string(c.width) + " x " + std::to_string(c.height));
    auto image = c.striped ? StripedImage(c.width, c.height, c.depth) : test::PatternImage(c.width, c.height, c.depth, 3);
    ASSERT_NE(image, nullptr);
    const std::string doc = Document("pattern.kvd", image.get());
    const std::string png = dir_.File("out.png");
    const ToolRun r = RunTool({doc, "-o", png}, dir_);
    EXPECT_EQ(r.exit, 0) << r.err;
    // Success has to be silent; this can be checked because RunTool has cut off the meter's line.
    EXPECT_EQ(r.err, "");
    Png decoded;
    ASSERT_TRUE(DecodePng(test::ReadWholeFile(png), decoded));
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.depth, 8);
    EXPECT_EQ(decoded.colorType, 2) << "RGB";
    // The expected colours come from the same document through GetImageBitmap, so the tool and the
    // library have to agree on each pixel.
    EXPECT_EQ(decoded.rgb, DisplayRgb(doc));
  }
}

TEST_F(KelvraImageTest, NoPictureTellsWhyAndLeavesNoFile) {
  auto image = test::PatternImage(4, 4, 24, 1);
  struct Case {
    const char* name;
    std::string document;
    const char* reason;
  };
  // Each case stops at a different stage: opening the file, its version, an empty picture slot and
  // broken contents. All use the same output name, which works because none may leave a file
  // behind.
  const Case cases[] = {
      {"missing file", dir_.File("missing.kvd"), "cannot open: no such file"},
      {"old version", Document("old.kvd", image.get(), 10), "no picture: version 10"},
      {"empty slot", Document("empty.kvd", nullptr), "no picture: the document's picture slot is empty"},
      {"damaged", Damaged("bad.kvd"), "damaged: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string png = dir_.File("out.png");
    const ToolRun r = RunTool({c.document, "-o", png}, dir_);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_FALSE(fs::exists(png));
  }
  // Here the document is sound and the output folder does not exist, so the failure must come from
  // the writing side.
  const std::string doc = Document("good.kvd", image.get());
  const ToolRun r = RunTool({doc, "-o", dir_.File("no/such/folder/out.png")}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  // Looks for names with something after ".png", as a temporary beside the output would have; a
  // finished out.png does not match.
  for (const auto& entry : fs::directory_iterator(dir_.Path()))
    EXPECT_EQ(entry.path().string().find(".png."), std::string::npos) << "a temporary was left: " << entry.path();
}

// Names are Linux names: a backslash is an ordinary character, and names outside any
// code page open as well as plain ones.
TEST_F(KelvraImageTest, FileNamesAreTakenAsGiven) {
  auto image = test::PatternImage(3, 3, 24, 4);
  auto other = test::PatternImage(5, 2, 24, 5);
  const std::string plain = Document("plain.kvd", image.get());
  fs::create_directories(dir_.Path() / "a");
  // The decoy is 5 x 2 and the real picture 3 x 3, so the decoded size tells which file was
  // opened.
  Document("a/b.kvd", other.get());  // what a\b.kvd would wrongly open
  // The two last names hold UTF-8 sequences of two and three bytes, written as escapes so that the
  // source's encoding does not matter.
  for (const char* name : {"a\\b.kvd", "caf\xC3\xA9.kvd", "\xE7\x8C\xAB.kvd"}) {
    SCOPED_TRACE(name);
    const std::string doc = dir_.File(name);
    fs::copy_file(plain, doc);
    const std::string png = dir_.File("out.png");
    ASSERT_EQ(RunTool({doc, "-o", png}, dir_).exit, 0);
    Png decoded;
    ASSERT_TRUE(DecodePng(test::ReadWholeFile(png), decoded));
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 3);
    EXPECT_EQ(RunTool({"--info", doc}, dir_).exit, 0);
  }
}

TEST_F(KelvraImageTest, UsageErrors) {
  // Apart from the last, the cases name documents that do not exist. Exit 2 instead of 1 therefore
  // shows that the arguments are judged before a file is opened. The last gives a real folder
  // where -o needs a single document.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"doc.kvd"},
      {"doc.kvd", "-o"},
      {"doc.kvd", "-o", "a.png", "-d", "out"},
      {"a.kvd", "b.kvd", "-o", "a.png"},
      {"doc.kvd", "-o", "a.png", "-s", "0"},
      {"doc.kvd", "-d", "out", "-j", "x"},
      {"doc.kvd", "--frobnicate"},
      {"--json", "doc.kvd"},
      {"--info", "doc.kvd", "-o", "a.png"},
      {dir_.Path().string(), "-o", "a.png"},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const ToolRun r = RunTool(args, dir_);
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
  EXPECT_EQ(RunTool({"--help"}, dir_).exit, 0);
  EXPECT_NE(RunTool({"--version"}, dir_).out.find("kelvra-image "), std::string::npos);
}

TEST_F(KelvraImageTest, ThumbnailsFitTheSizeKeepingProportions) {
  TKelvraBitmap wide;
  ASSERT_TRUE(wide.Create(200, 100, nullptr, 24));
  const std::string doc = Document("wide.kvd", &wide);
  struct Case {
    int size, width, height;
  };
  // The longer side takes the size and the other follows: 200 x 100 at 64 gives 64 x 32. At 1 the
  // height would be half a pixel and is kept at 1. At 500 the picture is not enlarged.
  for (const Case& c : {Case{64, 64, 32}, Case{128, 128, 64}, Case{1, 1, 1}, Case{500, 200, 100}}) {
    SCOPED_TRACE(c.size);
    const std::string png = dir_.File("thumb.png");
    ASSERT_EQ(RunTool({"-s", std::to_string(c.size), doc, "-o", png}, dir_).exit, 0);
    Png decoded;
    ASSERT_TRUE(DecodePng(test::ReadWholeFile(png), decoded));
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
  }
}

TEST_F(KelvraImageTest, InfoDescribesHowThePictureIsStored) {
  TKelvraBitmap flat;
  ASSERT_TRUE(flat.Create(40, 30, nullptr, 24));
  const std::string doc = Document("flat.kvd", &flat);
  ToolRun r = RunTool({"--info", doc}, dir_);
  EXPECT_EQ(r.exit, 0);
  // A row is 40 * 3 = 120 bytes, already a multiple of four, and 30 rows make 3600. The pixel
  // bytes are the size before compression, whatever the file stores.
  for (const char* line : {"version: 12\n", "image count: 1\n", "picture: stored\n", "bits per pixel: 24\n",
                           "width: 40\n", "height: 30\n", "bytes per line: 120\n", "pixel bytes: 3600\n",
                           "stored as: compressed\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "in\n" << r.out;

  // With two documents the JSON is an array. The damaged one still gets an entry with its reason,
  // while the exit status reports the failure.
  r = RunTool({"--info", "--json", doc, Damaged("bad.kvd")}, dir_);
  EXPECT_EQ(r.exit, 1) << "one of them holds no picture";
  EXPECT_EQ(r.out.front(), '[');
  EXPECT_NE(r.out.find("\"picture\": \"stored\", \"bitsPerPixel\": 24, \"width\": 40, \"height\": 30"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"storedAs\": \"compressed\""), std::string::npos);
  EXPECT_NE(r.out.find("\"picture\": \"damaged\", \"reason\": "), std::string::npos);
}

TEST_F(KelvraImageTest, BatchConvertsFilesAndFoldersWithASummary) {
  auto image = test::PatternImage(6, 6, 24, 2);
  fs::create_directories(dir_.Path() / "in" / "sub");
  const std::string a = Document("in/a.kvd", image.get());
  Document("in/sub/b.kvd", image.get());
  Document("in/sub/none.kvd", nullptr);
  test::WriteWholeFile(dir_.File("in/notes.txt"), {1, 2, 3});  // not a document name: skipped
  const std::string bad = Damaged("bad.kvd");
  const std::string out = dir_.File("out");

  // The folder gives a, sub/b and sub/none; bad and a second a are named directly, five in all.
  // Three are converted, none.kvd has no picture and bad.kvd fails. Paths below the given folder
  // are kept under out, and the second a becomes a-2.png so that it does not replace the first.
  const ToolRun r = RunTool({dir_.File("in"), bad, a, "-d", out, "-j", "3"}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("5 documents: 3 done, 1 no picture, 1 failed"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(out + "/a.png"));
  EXPECT_TRUE(fs::exists(out + "/sub/b.png"));
  EXPECT_TRUE(fs::exists(out + "/a-2.png")) << "the same name twice";
  EXPECT_FALSE(fs::exists(out + "/sub/none.png"));
  EXPECT_FALSE(fs::exists(out + "/bad.png"));
  EXPECT_NE(r.err.find("none.kvd: no picture"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("bad.kvd: damaged"), std::string::npos) << r.err;

  // A second run into the same folder must succeed although a.png is already there. The summary
  // now uses the singular.
  const ToolRun good = RunTool({a, "-d", out}, dir_);
  EXPECT_EQ(good.exit, 0);
  EXPECT_NE(good.out.find("1 document: 1 done, 0 no picture, 0 failed"), std::string::npos) << good.out;
}

// A thumbnail is the toolkit's resampling resize of the displayed picture, to the bit.
TEST_F(KelvraImageTest, ThumbnailsAreTheToolkitsAreaAverage) {
  struct Case {
    int depth, width, height, size;
  };
  for (const Case& c : {Case{24, 203, 97, 64}, Case{8, 50, 120, 17}, Case{1, 300, 301, 7}, Case{16, 64, 64, 32}}) {
    SCOPED_TRACE(std::to_string(c.depth) + " bits to " + std::to_string(c.size));
    auto image = test::PatternImage(c.width, c.height, c.depth, 11);
    const std::string doc = Document("thumb.kvd", image.get());
    const std::string png = dir_.File("thumb.png");
    ASSERT_EQ(RunTool({"-s", std::to_string(c.size), doc, "-o", png}, dir_).exit, 0);
    Png decoded;
    ASSERT_TRUE(DecodePng(test::ReadWholeFile(png), decoded));

    // The expected thumbnail is made from the displayed colours at 24 bits for every source depth,
    // so the tool must likewise resize the converted colours and not the stored values.
    const ByteVector rgb = DisplayRgb(doc);
    imaging::BitmapRecord record;
    ASSERT_EQ(imaging::AllocateBitmap(&record, sizeof(record), c.width, c.height, 24), imaging::kSuccess);
    imaging::LockBitmap(record);
    // The row buffer is sized for the full width and used again for the thumbnail's rows, which
    // are no wider.
    ByteVector row(std::size_t(c.width) * 3);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x)
        for (int i = 0; i < 3; ++i) row[3 * x + i] = rgb[(std::size_t(y) * c.width + x) * 3 + 2 - i];
      imaging::PutBitmapRow(&record, row.data(), y, int(row.size()));
    }
    imaging::UnlockBitmap(record);
    // The size is taken from the decoded PNG, so this test is about the pixels; the sizes are
    // checked in the test of proportions. The record is resized in place, and is locked only while
    // rows are copied, not during the resize.
    ASSERT_EQ(imaging::ResizeBitmap(&record, decoded.width, decoded.height, imaging::ResizeMode::Resample),
              imaging::kSuccess);
    ByteVector expected;
    imaging::LockBitmap(record);
    for (int y = 0; y < decoded.height; ++y) {
      imaging::GetBitmapRow(record, row.data(), y, decoded.width * 3);
      for (int x = 0; x < decoded.width; ++x) expected.insert(expected.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    imaging::UnlockBitmap(record);
    EXPECT_EQ(decoded.rgb, expected);
  }
}

// Broken pictures fail with their reason and leave no file, on every inflating path: a
// small picture and a large one converted alone are inflated at once, a large one's
// thumbnail in chunks.
TEST_F(KelvraImageTest, PixelsThatDoNotInflateLeaveNoFile) {
  struct Case {
    int side;
    std::vector<std::string> size;
  };
  for (const Case& c : {Case{40, {}}, Case{2500, {}}, Case{2500, {"-s", "64"}}}) {
    SCOPED_TRACE(std::to_string(c.side) + (c.size.empty() ? "" : " thumbnail"));
    auto image = StripedImage(c.side, c.side, 24);
    ByteVector bytes = test::ReadWholeFile(Document("good.kvd", image.get()));
    // The document ends with the zlib stream, whose last four bytes are its checksum. All pixels
    // therefore inflate and only the final check fails, at a point where rows may already have
    // been written out.
    bytes[bytes.size() - 2] ^= 0x10;  // the checksum
    const std::string doc = Write("bad.kvd", bytes), png = dir_.File("bad.png");
    std::vector<std::string> args = c.size;
    args.insert(args.end(), {doc, "-o", png});
    const ToolRun r = RunTool(args, dir_);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("damaged: the pixel data does not inflate"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(png));
    for (const auto& entry : fs::directory_iterator(dir_.Path()))
      EXPECT_EQ(entry.path().string().find(".png."), std::string::npos) << "a temporary was left: " << entry.path();
  }
}

// The header of a version-12 document with one stored picture, up to its record.
ByteVector DocumentHead() {
  // Callers append the record: a 16-bit depth, 32-bit width and height, the 32-bit length of the
  // stream and then the stream.
  test::Bytes b;
  b.I32(12);
  for (int i = 0; i < 5; ++i) b.Str("");
  return b.I32(0).I32(0).I32(1).I32(0).U8(1).Data();
}

// Hostile and huge pictures end quickly within a small memory: a tiny stream that claims
// a large picture is refused from its stored length; a sound 1-bit picture of 268
// million pixels (32 KB of file) is thumbnailed from its rows as they come; a sound one
// past the thumbnail limit is refused with its reason.
TEST_F(KelvraImageTest, ThumbnailsStayWithinTheirMemory) {
  // The side must stay a multiple of 8 for the pitch to be exact. 16384 gives 2048 bytes a row and
  // 32 MiB of one-bit pixels, which would be about 805 million bytes if held as 24-bit colour.
  const int side = test::kUnderSanitizer ? 4096 : 16384;  // the full size takes too long under the sanitizers
  const std::uint32_t pitch = std::uint32_t(side) / 8;
  ByteVector pixels(std::size_t(pitch) * side);
  // Bands of 32 rows alternate between the two values. Both have four of eight bits set, so any
  // block of whole bytes averages to half of 255, 127.5, which is expected as 128.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / pitch) % 64 < 32 ? 0xF0 : 0x0F;
  const ByteVector stream = test::ZlibStream(pixels);
  const std::string sound = Write("sound.kvd", test::Bytes().Raw(DocumentHead()).U16(1).I32(side).I32(side)
                                                   .U32(std::uint32_t(stream.size())).Raw(stream).Data());
  const std::string png = dir_.File("thumb.png");
  ToolRun r = RunTool({"-s", "256", sound, "-o", png}, dir_);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_LT(r.peakKiB, 128 * 1024);
  Png decoded;
  ASSERT_TRUE(DecodePng(test::ReadWholeFile(png), decoded));
  EXPECT_EQ(decoded.width, 256);
  // Half the rows are 0xF0 bytes, half 0x0F: every thumbnail pixel averages to mid grey.
  EXPECT_EQ(decoded.rgb[0], 128);

  const ByteVector tiny = test::ZlibStream(ByteVector(4000, 0));
  // Claims 16000 * 16000 * 3 = 768,000,000 bytes from a stream of 4000 zeros, far beyond what
  // deflate can expand so few bytes to.
  ByteVector sparse = test::Bytes().Raw(DocumentHead()).U16(24).I32(16000).I32(16000)
                          .U32(std::uint32_t(tiny.size())).Raw(tiny).Data();
  // The padding makes the file longer but not the stored stream length, so a check against the
  // file's size instead of that length would be looser.
  sparse.resize(sparse.size() + 4096, 0);
  r = RunTool({"-s", "256", Write("sparse.kvd", sparse), "-o", png}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("damaged: a picture of 16000 x 16000 at 24 bits per pixel cannot inflate from"), std::string::npos)
      << r.err;
  EXPECT_LT(r.peakKiB, 64 * 1024);

  // Refused from its size alone, before any pixel is read.
  const ByteVector huge = test::Bytes().Raw(DocumentHead()).U16(1).I32(20000).I32(20000)
                              .U32(60000).Fill(60000, 0).Data();
  r = RunTool({"-s", "256", Write("huge.kvd", huge), "-o", png}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("too large for a thumbnail: 20000 x 20000"), std::string::npos) << r.err;
}

// Full-size output holds bands, never the picture: a 48 MB picture converts within
// 64 MB beyond its payload.
TEST_F(KelvraImageTest, FullSizeOutputHoldsBandsNotThePicture) {
  auto image = StripedImage(4096, 4096, 24);
  const std::string doc = Document("big.kvd", image.get());
  image.reset();
  const std::uint64_t payload = fs::file_size(doc);
  const ToolRun r = RunTool({doc, "-o", dir_.File("big.png")}, dir_);
  EXPECT_EQ(r.exit, 0) << r.err;
  // The payload is added because the compressed file may be resident as well. The pixels
  // themselves are 4096 * 4096 * 3 bytes, 48 MiB.
  EXPECT_LT(std::uint64_t(r.peakKiB) * 1024, payload + (64u << 20));
}

TEST_F(KelvraImageTest, MessagesForWhatIsNotADocument) {
  // The first four bytes, "hell", read as a little-endian version number would be over 1.8
  // billion. The message has to say that this is no document, not name a version.
  const std::string text = Write("notes.kvd", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'});
  const std::string empty = Write("empty.kvd", {});
  ToolRun r = RunTool({text, "-o", dir_.File("x.png")}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("notes.kvd: not a document"), std::string::npos) << r.err;
  r = RunTool({empty, "-o", dir_.File("x.png")}, dir_);
  EXPECT_NE(r.err.find("empty.kvd: not a document: the file is empty"), std::string::npos) << r.err;

  fs::create_directories(dir_.Path() / "nothing");
  r = RunTool({dir_.File("nothing"), "-d", dir_.File("out")}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("the folder holds no *.kvd documents"), std::string::npos) << r.err;
}

TEST_F(KelvraImageTest, InfoOnAFolderAndPngToStandardOutput) {
  auto image = test::PatternImage(6, 4, 24, 2);
  fs::create_directories(dir_.Path() / "in");
  const std::string a = Document("in/a.kvd", image.get());
  Document("in/b.kvd", image.get());
  ToolRun r = RunTool({"--info", dir_.File("in")}, dir_);
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("in/a.kvd\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("in/b.kvd\n"), std::string::npos) << r.out;

  const std::string file = dir_.File("a.png");
  ASSERT_EQ(RunTool({a, "-o", file}, dir_).exit, 0);
  // "-" sends the PNG to standard output. Comparing all bytes with the file also shows that no
  // other text is mixed in and that two runs encode the picture alike.
  r = RunTool({a, "-o", "-"}, dir_);
  EXPECT_EQ(r.exit, 0) << r.err;
  const ByteVector expected = test::ReadWholeFile(file);
  EXPECT_EQ(ByteVector(r.out.begin(), r.out.end()), expected);
}

// The README's recipe for an archive spread over machines: GNU parallel runs one
// kelvra-image per document on each login (here the local one, ":"), with nothing shared
// between them; its exit status and job log carry each document's exit status.
TEST_F(KelvraImageTest, BatchSpreadByGnuParallel) {
  auto image = test::PatternImage(6, 4, 24, 2);
  fs::create_directories(dir_.Path() / "archive");
  Document("archive/a.kvd", image.get());
  Document("archive/b.kvd", image.get());
  Write("archive/bad.kvd", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'o', 'c'});
  // The command changes into the scratch folder first, so the paths handed to parallel are
  // relative and come back to the same place. {.} is the name without its extension, so a.kvd
  // becomes a.png beside it. "2/:" means two jobs at a time on the local machine.
  const std::string command = "cd '" + dir_.Path().string() + "' && ls archive/*.kvd | parallel --will-cite " +
                              "--sshlogin 2/: --transferfile {} --return {.}.png --cleanup --joblog jobs.log '" +
                              test::ToolPath("kelvra-image") + "' {} -o {.}.png >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // GNU parallel exits with the number of failed jobs, here bad.kvd alone.
  EXPECT_EQ(WEXITSTATUS(status), 1) << "one job failed";
  EXPECT_TRUE(fs::exists(dir_.Path() / "archive" / "a.png"));
  EXPECT_TRUE(fs::exists(dir_.Path() / "archive" / "b.png"));
  EXPECT_FALSE(fs::exists(dir_.Path() / "archive" / "bad.png"));
  std::ifstream log(dir_.File("jobs.log"));
  std::string line, failed;
  int jobs = 0;
  while (std::getline(log, line)) {
    // The log's first line holds the column names and is not a job.
    if (line.rfind("Seq", 0) == 0) continue;
    ++jobs;
    std::istringstream fields(line);
    std::string seq, host, start, runtime, send, receive, exitval;
    // The seven leading columns contain no spaces, so reading by whitespace reaches the exit
    // status. The command comes later in the line, which is why the whole line is kept for finding
    // the document's name.
    fields >> seq >> host >> start >> runtime >> send >> receive >> exitval;
    if (exitval != "0") failed += line;
  }
  EXPECT_EQ(jobs, 3);
  EXPECT_NE(failed.find("bad.kvd"), std::string::npos) << failed;
}

}  // namespace
}  // namespace kelvra

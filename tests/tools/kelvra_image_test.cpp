// The kelvra-image tool, run as a user runs it: exit codes, the one-line reasons, the PNG
// it writes (decoded here and compared with the picture), thumbnails, --info and batches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../imagefile/image_fixtures.h"
#include "host/docwriter.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

using test::ByteVector;
namespace fs = std::filesystem;

struct ToolRun {
  int exit = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

ToolRun RunTool(const std::vector<std::string>& args, const test::ScratchDir& dir) {
  std::string command = Quote(test::ToolPath("kelvra-image"));
  for (const std::string& a : args) command += " " + Quote(a);
  const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
  command += " >" + Quote(out) + " 2>" + Quote(err) + " </dev/null";
  const int status = std::system(command.c_str());
  ToolRun r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const ByteVector o = test::ReadWholeFile(out), e = test::ReadWholeFile(err);
  r.out.assign(o.begin(), o.end());
  r.err.assign(e.begin(), e.end());
  return r;
}

// A decoded 8-bit RGB PNG: the chunks, the zlib stream of the IDAT chunks inflated
// through the kernel's zlib, and the five row filters undone.
struct Png {
  int width = 0, height = 0, depth = 0, colorType = 0;
  ByteVector rgb;
};

std::uint32_t Be32(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

bool DecodePng(const ByteVector& file, Png& png) {
  static const std::uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
  ByteVector idat;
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
      idat.insert(idat.end(), body, body + length);
    }
    at += 12 + length;
  }
  const std::size_t stride = std::size_t(png.width) * 3;
  ByteVector raw((stride + 1) * png.height);
  using UncompressFn = int (*)(Bytef*, uLongf*, const Bytef*, uLong);
  const auto uncompress = reinterpret_cast<UncompressFn>(
      win32::GetProcAddress(win32::LoadLibraryA("zlib.dll"), "uncompress"));
  uLongf length = raw.size();
  if (uncompress(raw.data(), &length, idat.data(), idat.size()) != Z_OK || length != raw.size()) return false;
  png.rgb.assign(stride * png.height, 0);
  for (int y = 0; y < png.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &png.rgb[y * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = (up && i >= 3) ? up[i - 3] : 0;
      int predicted = 0;
      switch (filter) {
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: break;
      }
      row[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
  }
  return true;
}

class KelvraImageTest : public ::testing::Test {
 protected:
  std::string Document(const std::string& name, const TKelvraBitmap* image, std::int32_t version = 12) {
    DocumentFile d;
    d.Version = version;
    d.Image = image;
    const std::string path = dir_.File(name);
    EXPECT_TRUE(WriteDocumentFile(path.c_str(), d));
    return path;
  }
  std::string Damaged(const std::string& name) {
    const std::string path = dir_.File(name);
    test::WriteWholeFile(path, test::Bytes().I32(12).I32(5000).Data());
    return path;
  }
  test::ScratchDir dir_;
};

TEST_F(KelvraImageTest, WritesThePictureAsRgbPng) {
  for (int depth : {8, 24}) {
    SCOPED_TRACE(depth);
    auto image = test::PatternImage(7, 5, depth, 3);
    const std::string doc = Document("pattern.kvd", image.get());
    const std::string png = dir_.File("out.png");
    const ToolRun r = RunTool({doc, "-o", png}, dir_);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Png decoded;
    ASSERT_TRUE(DecodePng(test::ReadWholeFile(png), decoded));
    EXPECT_EQ(decoded.width, 7);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.depth, 8);
    EXPECT_EQ(decoded.colorType, 2) << "RGB";
    // Each PNG pixel is the colour the image shows, red first.
    const win32::HDC dc = image->GetDC();
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const win32::COLORREF c = win32::GetPixel(dc, x, y);
        const std::uint8_t* p = &decoded.rgb[(y * 7 + x) * 3];
        EXPECT_EQ(win32::RGB(p[0], p[1], p[2]), c) << x << "," << y;
      }
    image->ReleaseDC(dc);
  }
}

TEST_F(KelvraImageTest, NoPictureTellsWhyAndLeavesNoFile) {
  auto image = test::PatternImage(4, 4, 24, 1);
  struct Case {
    const char* name;
    std::string document;
    const char* reason;
  };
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
  const std::string doc = Document("good.kvd", image.get());
  const ToolRun r = RunTool({doc, "-o", dir_.File("no/such/folder/out.png")}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
  for (const auto& entry : fs::directory_iterator(dir_.Path()))
    EXPECT_EQ(entry.path().string().find(".png."), std::string::npos) << "a temporary was left: " << entry.path();
}

// Command-line names are UTF-8; the entry takes the ANSI code page (1252 here), so a name
// it can hold works and one it cannot is refused with its reason, not looked up wrongly.
TEST_F(KelvraImageTest, FileNamesOutsideAscii) {
  auto image = test::PatternImage(3, 3, 24, 4);
  const std::string ascii = Document("plain.kvd", image.get());
  const std::string doc = dir_.File("caf\xC3\xA9.kvd"), cat = dir_.File("\xE7\x8C\xAB.kvd");
  fs::copy_file(ascii, doc);
  fs::copy_file(ascii, cat);
  EXPECT_EQ(RunTool({doc, "-o", dir_.File("out.png")}, dir_).exit, 0);
  EXPECT_EQ(RunTool({"--info", doc}, dir_).exit, 0);
  const ToolRun r = RunTool({cat, "-o", dir_.File("cat.png")}, dir_);
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.err.find("code page 1252 cannot hold"), std::string::npos) << r.err;
}

TEST_F(KelvraImageTest, UsageErrors) {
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
  for (const char* line : {"version: 12\n", "image count: 1\n", "picture: stored\n", "bits per pixel: 24\n",
                           "width: 40\n", "height: 30\n", "bytes per line: 120\n", "pixel bytes: 3600\n",
                           "stored as: compressed\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "in\n" << r.out;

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

  const ToolRun good = RunTool({a, "-d", out}, dir_);
  EXPECT_EQ(good.exit, 0);
  EXPECT_NE(good.out.find("1 documents: 1 done, 0 no picture, 0 failed"), std::string::npos);
}

}  // namespace
}  // namespace kelvra

/*
 * Stores a sheet as one run of bytes and builds it again from them. Saving and loading mirror each
 * other field by field: small values go through a StreamWriter or StreamReader, larger records
 * through the objects' own SaveToFile and LoadFromFile, and both use the same open handle, so the
 * order of calls is the file layout. Chart cells are elements too, which makes WriteElement and
 * ReadElement recursive. A change to one side needs the same change on the other, and a new value
 * for the format byte.
 */
#include "sheetfile.h"

#include <cstdio>
#include <cstring>

#include "docobject/docstream.h"
#include "docobject/recordio.h"
#include "elementkinds.h"
#include "host/kvhostchart.h"
#include "platform/win32/kernel.h"

namespace kelvra::designer {
namespace {

// Spelled out letter by letter so that the array has no closing zero and sizeof gives exactly the
// bytes written and compared.
constexpr char kMagic[7] = {'K', 'V', 'S', 'H', 'E', 'E', 'T'};
constexpr std::uint8_t kFormat = 1;
constexpr std::int32_t kMaxCount = 1 << 20;  // elements or cells: far past any sheet

// Closes the handle when it goes.
class FileHandle {
 public:
  explicit FileHandle(win32::HANDLE h) : h_(h) {}
  ~FileHandle() {
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, not null, so that is the value tested
    // before closing.
    if (ok()) win32::CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool ok() const { return h_ != win32::INVALID_HANDLE_VALUE; }
  win32::HANDLE get() const { return h_; }

 private:
  win32::HANDLE h_;
};

// The wide-text form while the records are written, the old form afterwards.
class WideTexts {
 public:
  // WriteVersion lives outside this class, so the value found here is kept and put back on every
  // way out of the scope, an early return included.
  WideTexts() : saved_(WriteVersion) { WriteVersion = kWideTextVersion; }
  ~WideTexts() { WriteVersion = saved_; }
  WideTexts(const WideTexts&) = delete;
  WideTexts& operator=(const WideTexts&) = delete;

 private:
  std::int32_t saved_;
};

// Stops at the first write that fails; ReadRect must take the four sides in this same order.
bool WriteRect(StreamWriter& out, const KvDocObject& o) {
  return out.Int32(o.Left) && out.Int32(o.Top) && out.Int32(o.Right) && out.Int32(o.Bottom);
}

bool ReadRect(StreamReader& in, KvDocObject& o) {
  return in.Int32(o.Left) && in.Int32(o.Top) && in.Int32(o.Right) && in.Int32(o.Bottom);
}

bool WriteElement(win32::HANDLE file, KvDocElement& e) {
  StreamWriter out(file);
  // The kind goes first because the reader has to make the right object before it can fill it.
  if (!out.Byte(e.Kind) || !WriteRect(out, e) || !out.Bytes(e.FrameSides.data(), e.FrameSides.size()) ||
      !out.Int32(e.FrameColor) || !out.Bool(e.Back.Used) || !out.Bytes(&e.Back.Color, sizeof e.Back.Color) ||
      !e.SaveToFile(file)) {
    return false;
  }
  // Whether a cell count follows depends on the object's class. ReadElement makes the same test on
  // what MakeElement built; if the two disagreed, the reader would take a count for the next
  // element's kind byte.
  auto* chart = dynamic_cast<KvHostChart*>(&e);
  if (chart == nullptr) return true;
  if (!out.Int32(chart->Cells.Count())) return false;
  for (int i = 0; i < chart->Cells.Count(); ++i) {
    if (!WriteElement(file, *static_cast<KvDocElement*>(chart->Cells.Items(i)))) return false;
  }
  return true;
}

// Accepts 0 to 1048576 inclusive. A count of -1 fails with a message, while a short read leaves
// `error` untouched so that the caller can report an early end.
bool ReadCount(StreamReader& in, std::int32_t& count, std::string& error) {
  if (!in.Int32(count)) return false;
  if (count >= 0 && count <= kMaxCount) return true;
  error = "an element count of " + std::to_string(count);
  return false;
}

// The next element, made inside `owner`; none (with `error` set when it is not just a
// short file) when it cannot be read.
std::unique_ptr<KvDocElement> ReadElement(win32::HANDLE file, KvDocObject* owner, std::string& error) {
  StreamReader in(file);
  std::uint8_t kind = 0;
  if (!in.Byte(kind)) return nullptr;
  std::unique_ptr<KvDocElement> e(MakeElement(kind, owner));
  if (!e) {
    error = "an element of kind " + std::to_string(kind) + " where none can be";
    return nullptr;
  }
  // A file that stops just after the kind byte fails here as a record that does not read, not as a
  // file that ends early. The text version is passed in because the file stores none per record;
  // it has to match what WideTexts sets for writing.
  if (!ReadRect(in, *e) || !in.Bytes(e->FrameSides.data(), e->FrameSides.size()) || !in.Int32(e->FrameColor) ||
      !in.Bool(e->Back.Used) || !in.Bytes(&e->Back.Color, sizeof e->Back.Color) ||
      !e->LoadFromFile(file, kWideTextVersion)) {
    if (error.empty()) error = "the record of an element of kind " + std::to_string(kind) + " does not read";
    return nullptr;
  }
  auto* chart = dynamic_cast<KvHostChart*>(e.get());
  if (chart == nullptr) return e;
  std::int32_t cells = 0;
  if (!ReadCount(in, cells, error)) return nullptr;
  for (std::int32_t i = 0; i < cells; ++i) {
    std::unique_ptr<KvDocElement> cell = ReadElement(file, chart, error);
    if (!cell) return nullptr;
    // The cell was made with the chart as its owner; release() hands it over, so it must not be
    // freed here as well.
    chart->AddCell(cell.release());
  }
  return e;
}

}  // namespace

// Looks at the first seven bytes alone. A shorter file gives false, and a file with another format
// byte still gives true though LoadSheetRecords refuses it.
bool IsSheetRecordFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char magic[sizeof kMagic] = {};
  const bool is = std::fread(magic, 1, sizeof magic, f) == sizeof magic && std::memcmp(magic, kMagic, sizeof magic) == 0;
  std::fclose(f);
  return is;
}

bool SaveSheetRecords(const std::string& path, KvHostSheet& sheet, std::string& error) {
  bool written = false;
  {
    FileHandle file(win32::CreateFileA(path.c_str(), win32::GENERIC_WRITE, 0, nullptr, win32::CREATE_ALWAYS,
                                       win32::FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) {
      error = path + ": cannot be created";
      return false;
    }
    WideTexts wide;
    StreamWriter out(file.get());
    written = out.Bytes(kMagic, sizeof kMagic) && out.Byte(kFormat) && WriteRect(out, sheet) &&
              sheet.SaveToFile(file.get()) && out.Int32(sheet.Elements.Count());
    for (int i = 0; written && i < sheet.Elements.Count(); ++i) {
      written = WriteElement(file.get(), *static_cast<KvDocElement*>(sheet.Elements.Items(i)));
    }
  }
  if (written) return true;
  // The handle was closed at the end of the inner block; Windows would not delete a file still
  // held open without sharing.
  std::remove(path.c_str());
  error = path + ": the sheet could not be written";
  return false;
}

std::unique_ptr<KvHostSheet> LoadSheetRecords(const std::string& path, std::string& error) {
  FileHandle file(win32::CreateFileA(path.c_str(), win32::GENERIC_READ, win32::FILE_SHARE_READ, nullptr,
                                     win32::OPEN_EXISTING, win32::FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) {
    error = path + ": cannot be opened";
    return nullptr;
  }
  StreamReader in(file.get());
  char magic[sizeof kMagic] = {};
  std::uint8_t format = 0;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.Byte(format) ||
      format != kFormat) {
    error = path + ": not a designer sheet file";
    return nullptr;
  }
  auto sheet = std::make_unique<KvHostSheet>(0, 0, 0, 0);
  std::int32_t count = 0;
  // Collects the reason without the path. If it is still empty after a failure, the message falls
  // back to an early end.
  std::string why;
  bool ok = ReadRect(in, *sheet) && sheet->LoadFromFile(file.get(), kWideTextVersion) && ReadCount(in, count, why);
  for (std::int32_t i = 0; ok && i < count; ++i) {
    std::unique_ptr<KvDocElement> e = ReadElement(file.get(), sheet.get(), why);
    ok = e != nullptr;
    if (ok) sheet->AddElement(e.release());
  }
  if (!ok) {
    error = path + ": " + (why.empty() ? std::string("the file ends early") : why);
    return nullptr;
  }
  // Runs once all elements and their cells are in the sheet, as at the end of ReadSheetText.
  UpdateChartNeighbours(*sheet);
  return sheet;
}

}  // namespace kelvra::designer

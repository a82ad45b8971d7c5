/*
 * Reads and writes the shared tail of a text field's record through one StreamReader or
 * StreamWriter, stopping at the first failure. Results go straight through the references in the
 * host fields and into the value cells, so elements sharing a cell see the text read.
 */
#include "docobject/textfieldrecord.h"

#include <utility>

#include "docobject/recordio.h"

namespace kelvra {

namespace {

// The version from which each item is stored.
constexpr std::int32_t kHostDataFirstVersion = 6;
constexpr std::int32_t kHostData2Version = 8;
constexpr std::int32_t kSuppressibleVersion = 13;

// A stored text into `cell`, an empty stored text emptying it.
bool ReadInto(StreamReader& in, ValueCell<vcl::WideString>& cell) {
  // Starts empty because Text leaves its destination alone for a stored count of 0; the cell is
  // then emptied instead of keeping its old text.
  vcl::WideString text;
  if (!in.Text(text)) return false;
  cell.Set(std::move(text));
  return true;
}

bool ReadInto(StreamReader& in, vcl::WideString& destination) {
  vcl::WideString text;
  if (!in.Text(text)) return false;
  destination = std::move(text);
  return true;
}

}  // namespace

bool ReadTextFieldRecord(win32::HANDLE file, std::int32_t version, const TextFieldHostFields& f,
                         std::span<ValueCell<vcl::WideString>> texts) {
  StreamReader in(file);
  if (version < kHostDataFirstVersion) {
    // texts must hold at least one cell; further cells, HostData2 and Suppressible keep their
    // values.
    return ReadInto(in, texts.front()) && ReadInto(in, f.UserText) && in.Int32(f.HostData1);
  }
  if (!in.Int32(f.HostData1)) return false;
  if (version >= kHostData2Version && !in.Int32(f.HostData2)) return false;
  if (!ReadInto(in, f.UserText)) return false;
  for (ValueCell<vcl::WideString>& cell : texts) {
    if (!ReadInto(in, cell)) return false;
  }
  return version < kSuppressibleVersion || in.Bool(f.Suppressible);
}

bool WriteTextFieldRecord(win32::HANDLE file, const TextFieldHostFields& f,
                          std::span<const ValueCell<vcl::WideString>> texts) {
  StreamWriter out(file);
  if (!out.Int32(f.HostData1) || !out.Int32(f.HostData2) || !out.Text(f.UserText)) return false;
  for (const ValueCell<vcl::WideString>& cell : texts) {
    if (!out.Text(cell.Get())) return false;
  }
  return out.Bool(f.Suppressible);
}

}  // namespace kelvra

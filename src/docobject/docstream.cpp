/*
 * Each text call here builds a short-lived reader or writer over the file handle or buffer and
 * forwards to it, so nothing but the two version numbers outlasts a call. The memory calls return
 * the advanced position, which lets a caller chain fields one after another.
 */
#include "docobject/docstream.h"

#include "docobject/recordio.h"

namespace kelvra {

std::int32_t ReadVersion = 0;
std::int32_t WriteVersion = 0;

bool ReadAnsi(win32::HANDLE file, vcl::AnsiString& text) { return StreamReader(file).Ansi(text); }

bool WriteAnsi(win32::HANDLE file, const vcl::AnsiString& text) { return StreamWriter(file).Ansi(text); }

bool ReadText(win32::HANDLE file, vcl::WideString& text) { return StreamReader(file).Text(text); }

bool WriteText(win32::HANDLE file, const vcl::WideString& text) { return StreamWriter(file).Text(text); }

// Must match what PutAnsi writes: "abc" takes 4 + 3 = 7 bytes.
int AnsiSize(const vcl::AnsiString& text) { return 4 + text.Length(); }

// A surrogate pair counts as two units, so it adds 4 bytes.
int TextSize(const vcl::WideString& text) { return 4 + 2 * text.Length(); }

std::uint8_t* PutAnsi(std::uint8_t* pos, const vcl::AnsiString& text) {
  MemoryWriter out(pos);
  out.Ansi(text);
  return out.pos();
}

std::uint8_t* PutText(std::uint8_t* pos, const vcl::WideString& text) {
  MemoryWriter out(pos);
  out.Text(text);
  return out.pos();
}

const std::uint8_t* GetAnsi(const std::uint8_t* pos, vcl::AnsiString& text) {
  MemoryReader in(pos);
  in.Ansi(text);
  return in.pos();
}

const std::uint8_t* GetText(const std::uint8_t* pos, vcl::WideString& text) {
  MemoryReader in(pos);
  in.Text(text);
  return in.pos();
}

}  // namespace kelvra

// Code-page conversions. Three engines sit behind the two Windows calls:
//  - UTF-8, decoded and encoded here (invalid input becomes U+FFFD, one per maximal
//    ill-formed subsequence, as Unicode recommends and current Windows does);
//  - single-byte pages, as a 256-entry table per page (Windows-1252 written out below,
//    the others filled once from iconv) with a sorted reverse table;
//  - double-byte pages, streamed through iconv, one converter per thread and direction.
// Every engine writes through a Sink that counts what it would produce and stores only
// what fits, so "how long would it be" and "convert" are the same pass.
#include "platform/win32/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/kernel.h"

namespace win32 {

namespace {

constexpr UINT kDefaultAnsiCodePage = 1252;
std::atomic<UINT> g_ansi_code_page{kDefaultAnsiCodePage};

// The UTF-16 form iconv must produce and read so that its bytes are char16_t values.
constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

enum class Engine { kUtf8, kSingleByte, kDoubleByte };

struct CodePageInfo {
  UINT id;
  Engine engine;
  const char* iconv_name;  // null for the pages converted without iconv
};

constexpr CodePageInfo kCodePages[] = {
    {CP_UTF8, Engine::kUtf8, nullptr},
    {1252, Engine::kSingleByte, nullptr},
    {437, Engine::kSingleByte, "CP437"},
    {850, Engine::kSingleByte, "CP850"},
    {852, Engine::kSingleByte, "CP852"},
    {866, Engine::kSingleByte, "CP866"},
    {874, Engine::kSingleByte, "CP874"},
    {1250, Engine::kSingleByte, "CP1250"},
    {1251, Engine::kSingleByte, "CP1251"},
    {1253, Engine::kSingleByte, "CP1253"},
    {1254, Engine::kSingleByte, "CP1254"},
    {1255, Engine::kSingleByte, "CP1255"},
    {1256, Engine::kSingleByte, "CP1256"},
    {1257, Engine::kSingleByte, "CP1257"},
    {1258, Engine::kSingleByte, "CP1258"},
    {20127, Engine::kSingleByte, "ASCII"},
    {28591, Engine::kSingleByte, "ISO-8859-1"},
    {28592, Engine::kSingleByte, "ISO-8859-2"},
    {28593, Engine::kSingleByte, "ISO-8859-3"},
    {28594, Engine::kSingleByte, "ISO-8859-4"},
    {28595, Engine::kSingleByte, "ISO-8859-5"},
    {28596, Engine::kSingleByte, "ISO-8859-6"},
    {28597, Engine::kSingleByte, "ISO-8859-7"},
    {28598, Engine::kSingleByte, "ISO-8859-8"},
    {28599, Engine::kSingleByte, "ISO-8859-9"},
    {28605, Engine::kSingleByte, "ISO-8859-15"},
    {932, Engine::kDoubleByte, "CP932"},
    {936, Engine::kDoubleByte, "CP936"},
    {949, Engine::kDoubleByte, "CP949"},
    {950, Engine::kDoubleByte, "CP950"},
};
constexpr std::size_t kCodePageCount = std::size(kCodePages);

const CodePageInfo* FindCodePage(UINT id) {
  for (const CodePageInfo& info : kCodePages) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

// ---- Output ----------------------------------------------------------------------

// Counts every unit put and stores those that fit into the caller's buffer.
template <class Unit>
class Sink {
 public:
  Sink(Unit* buffer, int capacity)
      : buffer_(capacity > 0 ? buffer : nullptr), capacity_(capacity > 0 ? std::size_t(capacity) : 0) {}

  void Put(Unit unit) {
    if (count_ < capacity_) buffer_[count_] = unit;
    ++count_;
  }

  // The call's result: the count, or 0 with ERROR_INSUFFICIENT_BUFFER when the caller
  // gave a buffer that is too small (or the count does not fit an int).
  int Result() const {
    const bool measuring = buffer_ == nullptr;
    if ((!measuring && count_ > capacity_) || count_ > std::size_t(INT_MAX)) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    return static_cast<int>(count_);
  }

 private:
  Unit* buffer_;
  std::size_t capacity_;
  std::size_t count_ = 0;
};

constexpr char16_t kReplacementChar = u'\uFFFD';

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// ---- UTF-8 -----------------------------------------------------------------------

void PutCodePoint(char32_t cp, Sink<char16_t>& out) {
  if (cp < 0x10000) {
    out.Put(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.Put(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.Put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Decodes well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF). An
// ill-formed sequence is replaced by one U+FFFD covering its lead byte and the
// continuation bytes that were still acceptable, or fails the call when strict.
bool DecodeUtf8(const std::uint8_t* s, std::size_t n, bool strict, Sink<char16_t>& out) {
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t lead = s[i];
    if (lead < 0x80) {
      out.Put(lead);
      ++i;
      continue;
    }
    int trail = 0;
    char32_t cp = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2, cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;  // overlong below U+0800
      if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3, cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;  // overlong below U+10000
      if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    }
    std::size_t j = i + 1;
    bool ok = trail > 0;
    for (int k = 0; ok && k < trail; ++k, ++j) {
      if (j >= n || s[j] < lo || s[j] > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[j] & 0x3F);
      lo = 0x80, hi = 0xBF;
    }
    if (!ok) {
      if (strict) return false;
      out.Put(kReplacementChar);
      i = j;
      continue;
    }
    PutCodePoint(cp, out);
    i = j;
  }
  return true;
}

bool EncodeUtf8(const char16_t* s, std::size_t n, bool strict, Sink<char>& out) {
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = s[i];
    if (IsHighSurrogate(s[i]) && i + 1 < n && IsLowSurrogate(s[i + 1])) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(s[i]) || IsLowSurrogate(s[i])) {
      if (strict) return false;
      cp = kReplacementChar;
    }
    if (cp < 0x80) {
      out.Put(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.Put(static_cast<char>(0xC0 | (cp >> 6)));
      out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.Put(static_cast<char>(0xE0 | (cp >> 12)));
      out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.Put(static_cast<char>(0xF0 | (cp >> 18)));
      out.Put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.Put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.Put(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return true;
}

// ---- Single-byte pages -----------------------------------------------------------

class SingleByteTable {
 public:
  explicit SingleByteTable(const std::array<char16_t, 256>& to_unicode) : to_unicode_(to_unicode) {
    for (int b = 0; b < 256; ++b) {
      if (to_unicode_[b] != b) reverse_.emplace_back(to_unicode_[b], static_cast<std::uint8_t>(b));
    }
    std::sort(reverse_.begin(), reverse_.end());
  }

  char16_t ToUnicode(std::uint8_t b) const { return to_unicode_[b]; }

  // The byte for a UTF-16 unit, if the page has one. Bytes that stand for themselves
  // (most of every page) are not in the sorted table.
  bool FromUnicode(char16_t u, std::uint8_t& b) const {
    if (u < 256 && to_unicode_[u] == u) {
      b = static_cast<std::uint8_t>(u);
      return true;
    }
    auto it = std::lower_bound(reverse_.begin(), reverse_.end(), std::pair<char16_t, std::uint8_t>(u, 0));
    if (it == reverse_.end() || it->first != u) return false;
    b = it->second;
    return true;
  }

 private:
  std::array<char16_t, 256> to_unicode_;
  std::vector<std::pair<char16_t, std::uint8_t>> reverse_;
};

// Windows-1252 differs from ISO 8859-1 only in 0x80-0x9F. The five bytes without a
// character (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
SingleByteTable MakeWindows1252() {
  static constexpr char16_t kC1Block[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
  };
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(b);
  for (int b = 0; b < 32; ++b) t[0x80 + b] = kC1Block[b];
  return SingleByteTable(t);
}

// Fills a table by asking iconv for each byte. A byte iconv refuses (a hole in the page)
// maps to the U+00xx of the same value, as Windows does for 1252's holes. Null when iconv
// does not know the page.
std::unique_ptr<SingleByteTable> MakeTableFromIconv(const char* name) {
  iconv_t cd = iconv_open(kNativeUtf16, name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  std::array<char16_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    char in_byte = static_cast<char>(b);
    char16_t out_units[2] = {};
    char* in = &in_byte;
    char* out = reinterpret_cast<char*>(out_units);
    std::size_t in_left = 1, out_left = sizeof out_units;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t r = iconv(cd, &in, &in_left, &out, &out_left);
    const bool one_unit = r != static_cast<std::size_t>(-1) && out_left == sizeof out_units - sizeof(char16_t);
    t[b] = one_unit ? out_units[0] : static_cast<char16_t>(b);
  }
  iconv_close(cd);
  return std::make_unique<SingleByteTable>(t);
}

// What each catalogue entry needs at most once: its table (single-byte pages) or the
// knowledge that iconv can open it (double-byte pages).
struct CodePageState {
  std::once_flag once;
  std::unique_ptr<SingleByteTable> table;
  bool available = false;
};
std::array<CodePageState, kCodePageCount> g_states;

CodePageState& StateOf(const CodePageInfo& info) {
  CodePageState& state = g_states[static_cast<std::size_t>(&info - kCodePages)];
  std::call_once(state.once, [&] {
    switch (info.engine) {
      case Engine::kUtf8:
        state.available = true;
        break;
      case Engine::kSingleByte:
        state.table = info.iconv_name ? MakeTableFromIconv(info.iconv_name)
                                      : std::make_unique<SingleByteTable>(MakeWindows1252());
        state.available = state.table != nullptr;
        break;
      case Engine::kDoubleByte: {
        iconv_t cd = iconv_open(kNativeUtf16, info.iconv_name);
        state.available = cd != reinterpret_cast<iconv_t>(-1);
        if (state.available) iconv_close(cd);
        break;
      }
    }
  });
  return state;
}

// ---- Double-byte pages -----------------------------------------------------------

// iconv converters are not safe to share between threads, and opening one per call is
// slow; each thread keeps the ones it has used.
class IconvCache {
 public:
  IconvCache() = default;
  IconvCache(const IconvCache&) = delete;
  IconvCache& operator=(const IconvCache&) = delete;
  ~IconvCache() {
    for (const Entry& e : entries_) iconv_close(e.cd);
  }

  // A converter from (to_wide) or to the page, reset to its initial state; null on failure.
  iconv_t Get(const CodePageInfo& info, bool to_wide) {
    for (const Entry& e : entries_) {
      if (e.id == info.id && e.to_wide == to_wide) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
        return e.cd;
      }
    }
    iconv_t cd = to_wide ? iconv_open(kNativeUtf16, info.iconv_name) : iconv_open(info.iconv_name, kNativeUtf16);
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    entries_.push_back({info.id, to_wide, cd});
    return cd;
  }

 private:
  struct Entry {
    UINT id;
    bool to_wide;
    iconv_t cd;
  };
  std::vector<Entry> entries_;
};
thread_local IconvCache t_iconv;

// Runs iconv over the whole input. At a unit that does not convert (EILSEQ, or an
// incomplete sequence at the end) it calls on_bad, which returns how many input bytes to
// skip, or 0 to fail the conversion.
template <class OutUnit, class OnBad>
bool RunIconv(iconv_t cd, const char* s, std::size_t n, Sink<OutUnit>& out, OnBad on_bad) {
  char* in = const_cast<char*>(s);  // iconv's signature; the input is not written
  std::size_t in_left = n;
  OutUnit chunk[256];
  while (in_left > 0) {
    char* o = reinterpret_cast<char*>(chunk);
    std::size_t o_left = sizeof chunk;
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    const std::size_t produced = (sizeof chunk - o_left) / sizeof(OutUnit);
    for (std::size_t i = 0; i < produced; ++i) out.Put(chunk[i]);
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    const std::size_t skip = on_bad();
    if (skip == 0) return false;
    const std::size_t step = std::min(skip, in_left);
    in += step;
    in_left -= step;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

// ---- The calls -------------------------------------------------------------------

const CodePageInfo* ResolveCodePage(UINT code_page) {
  if (code_page == CP_ACP) code_page = GetACP();
  const CodePageInfo* info = FindCodePage(code_page);
  if (info == nullptr || !StateOf(*info).available) return nullptr;
  return info;
}

}  // namespace

UINT GetACP() { return g_ansi_code_page.load(std::memory_order_relaxed); }

BOOL SetProcessACP(UINT codePage) {
  if (codePage == CP_UTF8 || !IsValidCodePage(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_ansi_code_page.store(codePage, std::memory_order_relaxed);
  return TRUE;
}

BOOL IsValidCodePage(UINT CodePage) {
  const CodePageInfo* info = FindCodePage(CodePage);
  return info != nullptr && StateOf(*info).available ? TRUE : FALSE;
}

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && lpWideCharStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const CodePageInfo* info = ResolveCodePage(CodePage);
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD allowed = info->engine == Engine::kUtf8 ? MB_ERR_INVALID_CHARS : MB_PRECOMPOSED | MB_ERR_INVALID_CHARS;
  if ((dwFlags & ~allowed) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
  const std::size_t n = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : std::size_t(cbMultiByte);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(lpMultiByteStr);

  Sink<char16_t> out(lpWideCharStr, cchWideChar);
  bool ok = true;
  switch (info->engine) {
    case Engine::kUtf8:
      ok = DecodeUtf8(bytes, n, strict, out);
      break;
    case Engine::kSingleByte: {
      // Every byte of a single-byte page stands for a character, so nothing is invalid.
      const SingleByteTable& table = *StateOf(*info).table;
      for (std::size_t i = 0; i < n; ++i) out.Put(table.ToUnicode(bytes[i]));
      break;
    }
    case Engine::kDoubleByte: {
      iconv_t cd = t_iconv.Get(*info, true);
      if (cd == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
      }
      ok = RunIconv(cd, lpMultiByteStr, n, out, [&]() -> std::size_t {
        if (strict) return 0;
        out.Put(u'?');
        return 1;
      });
      break;
    }
  }
  if (!ok) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return out.Result();
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && lpMultiByteStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const CodePageInfo* info = ResolveCodePage(CodePage);
  if (info == nullptr ||
      (info->engine == Engine::kUtf8 && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD allowed = info->engine == Engine::kUtf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  if ((dwFlags & ~allowed) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const std::size_t n =
      cchWideChar == -1 ? std::char_traits<char16_t>::length(lpWideCharStr) + 1 : std::size_t(cchWideChar);

  Sink<char> out(lpMultiByteStr, cbMultiByte);
  bool used_default = false;
  // The default character is one byte in a single-byte page and up to two in a
  // double-byte page (a lead and a trail byte).
  const char* default_char = lpDefaultChar != nullptr ? lpDefaultChar : "?";
  const std::size_t default_len =
      info->engine == Engine::kDoubleByte && default_char[0] != '\0' && default_char[1] != '\0' ? 2 : 1;
  auto put_default = [&] {
    used_default = true;
    for (std::size_t i = 0; i < default_len; ++i) out.Put(default_char[i]);
  };

  switch (info->engine) {
    case Engine::kUtf8:
      if (!EncodeUtf8(lpWideCharStr, n, (dwFlags & WC_ERR_INVALID_CHARS) != 0, out)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      break;
    case Engine::kSingleByte: {
      // Unit by unit, as Windows' tables work: a surrogate pair outside the page gives
      // two default characters.
      const SingleByteTable& table = *StateOf(*info).table;
      for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t b = 0;
        if (table.FromUnicode(lpWideCharStr[i], b)) {
          out.Put(static_cast<char>(b));
        } else {
          put_default();
        }
      }
      break;
    }
    case Engine::kDoubleByte: {
      iconv_t cd = t_iconv.Get(*info, false);
      if (cd == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
      }
      RunIconv(cd, reinterpret_cast<const char*>(lpWideCharStr), n * sizeof(char16_t), out, [&]() -> std::size_t {
        put_default();
        return sizeof(char16_t);
      });
      break;
    }
  }
  if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = used_default ? TRUE : FALSE;
  return out.Result();
}

}  // namespace win32

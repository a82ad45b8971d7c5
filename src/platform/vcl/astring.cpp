// AnsiString and WideString: construction from raw text, length, parts and search.
// The conversions between the two live in astring_codepage.cpp.
#include "platform/vcl/astring.h"

#include <algorithm>

namespace vcl {
namespace {

// The [index, index + count) part of text for a 1-based index, clamped to the text.
template <class String>
String Part(const String& text, int index, int count) {
  const long long size = static_cast<long long>(text.size());
  long long first = static_cast<long long>(index) - 1;
  long long last = first + std::max(count, 0);
  first = std::clamp(first, 0LL, size);
  last = std::clamp(last, first, size);
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

template <class String>
int Find(const String& text, const String& sub) {
  if (sub.empty()) return 0;
  const std::size_t at = text.find(sub);
  return at == String::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

AnsiString::AnsiString(const char* s) : text_(s ? s : "") {}

AnsiString::AnsiString(const char* s, int length) {
  if (s && length > 0) text_.assign(s, static_cast<std::size_t>(length));
}

void AnsiString::SetLength(int newLength) { text_.resize(static_cast<std::size_t>(std::max(newLength, 0))); }

AnsiString AnsiString::SubString(int index, int count) const { return AnsiString(Part(text_, index, count)); }

int AnsiString::Pos(const AnsiString& sub) const { return Find(text_, sub.text_); }

WideString::WideString(const win32::WCHAR* s) {
  if (s) text_ = s;
}

WideString::WideString(const win32::WCHAR* s, int length) {
  if (s && length > 0) text_.assign(s, static_cast<std::size_t>(length));
}

void WideString::SetLength(int newLength) { text_.resize(static_cast<std::size_t>(std::max(newLength, 0))); }

WideString WideString::SubString(int index, int count) const { return WideString(Part(text_, index, count)); }

int WideString::Pos(const WideString& sub) const { return Find(text_, sub.text_); }

}  // namespace vcl

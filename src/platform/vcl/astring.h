#pragma once
// The framework's two string types.
//
// AnsiString holds bytes in the process's ANSI code page (win32::GetACP); WideString holds
// UTF-16 code units. Converting one into the other goes through that code page with the
// kernel's MultiByteToWideChar / WideCharToMultiByte, so a character that has no form in
// the code page becomes "?", as the framework's own conversion does.
//
// Both are values (copying copies the text), may hold any byte or unit including 0, and
// their c_str() / c_bstr() are never null. Indices in SubString and Pos are 1-based, as in
// the framework; positions outside the text are clamped, never undefined.
#include <compare>
#include <string>
#include <string_view>

#include "kelvraexport.h"
#include "platform/win32/windef.h"

namespace vcl {

class WideString;

class KELVRA_API AnsiString {
 public:
  AnsiString() = default;
  AnsiString(const char* s);  // implicit, as the framework's; null gives ""
  AnsiString(const char* s, int length);
  explicit AnsiString(std::string s) : text_(std::move(s)) {}
  AnsiString(const WideString& w);  // through the ANSI code page

  // The bytes, terminated (one more 0 after Length() bytes).
  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  int Length() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  std::string_view view() const { return text_; }
  const std::string& str() const { return text_; }

  // Truncates, or extends with 0 bytes.
  void SetLength(int newLength);
  // count bytes from the 1-based index; the part outside the text is left out.
  AnsiString SubString(int index, int count) const;
  // 1-based position of the first occurrence of sub, 0 when absent (or sub is empty).
  int Pos(const AnsiString& sub) const;

  AnsiString& operator+=(const AnsiString& rhs) {
    text_ += rhs.text_;
    return *this;
  }
  friend AnsiString operator+(AnsiString lhs, const AnsiString& rhs) { return lhs += rhs; }
  friend bool operator==(const AnsiString& a, const AnsiString& b) = default;
  // Byte order, bytes taken as unsigned (std::char_traits<char> compares that way).
  friend std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b) {
    return a.text_ <=> b.text_;
  }

 private:
  std::string text_;
};

class KELVRA_API WideString {
 public:
  WideString() = default;
  WideString(const win32::WCHAR* s);  // implicit, as the framework's; null gives ""
  WideString(const win32::WCHAR* s, int length);
  explicit WideString(std::u16string s) : text_(std::move(s)) {}
  WideString(const char* s);          // 8-bit text through the ANSI code page
  WideString(const AnsiString& a);    // through the ANSI code page

  // The UTF-16 units, terminated.
  const win32::WCHAR* c_bstr() const { return text_.c_str(); }
  int Length() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  std::u16string_view view() const { return text_; }
  const std::u16string& str() const { return text_; }

  void SetLength(int newLength);
  WideString SubString(int index, int count) const;
  int Pos(const WideString& sub) const;

  WideString& operator+=(const WideString& rhs) {
    text_ += rhs.text_;
    return *this;
  }
  friend WideString operator+(WideString lhs, const WideString& rhs) { return lhs += rhs; }
  friend bool operator==(const WideString& a, const WideString& b) = default;
  // Code-unit order.
  friend std::strong_ordering operator<=>(const WideString& a, const WideString& b) {
    return a.text_ <=> b.text_;
  }

 private:
  std::u16string text_;
};

}  // namespace vcl

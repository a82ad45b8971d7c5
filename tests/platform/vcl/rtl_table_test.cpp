// Runs every row of tests/data/rtl/rtl_cases.tsv: requests in the oracle's own language
// ("FUNC ARGS"), answered by our routines and compared with the expected text.
//
//   FloatToStr X, FloatToStrDblExt X   X read as a double and passed on (widened)
//   FloatToStrExt X                     X read as an Extended
//   FormatFloat PAT X / FormatFloatExt  the same split for the value
//   Format FMT A1 A2 ... / FormatExt    one argument per directive: d/u/x take an
//                                       integer, e/f/g/n a double (Extended for
//                                       FormatExt), s a string; an argument that does
//                                       not fit is passed as what it is
//   StrToFloat TEXT [DS [TS]]           with those separators; the result stored into a
//                                       double and printed with %.17g (EOverflow when it
//                                       does not fit a double)
//   Trunc X / TruncExt X
// X may be "a/b", evaluated in X's type. Arguments are separated by one blank; "..."
// holds blanks ("" is a quote inside it), \t is a tab and \\ a backslash.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/vcl/sysutils.h"
#include "support/test_data.h"

namespace {

using vcl::AnsiString;
using vcl::Extended;
using vcl::TVarRec;

std::vector<std::string> SplitArgs(const std::string& s) {
  std::vector<std::string> args;
  std::string cur;
  bool quoted = false;
  bool any = false;  // cur is an argument even when empty ("")
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\' && i + 1 < s.size() && (s[i + 1] == 't' || s[i + 1] == '\\')) {
      cur += s[++i] == 't' ? '\t' : '\\';
    } else if (c == '"' && quoted && i + 1 < s.size() && s[i + 1] == '"') {
      cur += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
    }
  }
  if (!cur.empty() || any) args.push_back(cur);
  return args;
}

// A number as the oracle reads it: decimal with ".", or a/b computed in type T.
template <class T>
std::optional<T> Number(const std::string& s) {
  auto one = [](const std::string& t) -> std::optional<T> {
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    T v;
    if constexpr (std::is_same_v<T, double>) {
      v = std::strtod(t.c_str(), &end);
    } else {
      v = std::strtold(t.c_str(), &end);
    }
    if (*end != 0) return std::nullopt;
    return v;
  };
  const std::size_t slash = s.find('/', 1);
  if (slash == std::string::npos) return one(s);
  const auto a = one(s.substr(0, slash));
  const auto b = one(s.substr(slash + 1));
  if (!a || !b) return std::nullopt;
  return *a / *b;
}

std::optional<long long> Integer(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != 0) return std::nullopt;
  return v;
}

// The type letters of FMT's directives, in order ('%%' excluded).
std::vector<char> DirectiveTypes(const std::string& fmt) {
  std::vector<char> types;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < fmt.size() && std::string_view("0123456789.:-*").find(fmt[j]) != std::string_view::npos) ++j;
    if (j < fmt.size()) types.push_back(static_cast<char>(std::tolower(fmt[j])));
    i = j;
  }
  return types;
}

template <class Real>
std::string RunFormat(const std::vector<std::string>& args) {
  const std::vector<char> types = DirectiveTypes(args.at(1));
  // Storage that outlives the TVarRec list pointing into it.
  std::vector<std::string> texts(args.begin() + 2, args.end());
  std::vector<TVarRec> list;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const char t = k < types.size() ? types[k] : 's';
    const std::string& a = texts[k];
    if (t == 'd' || t == 'u' || t == 'x') {
      if (const auto i = Integer(a)) {
        if (*i >= INT32_MIN && *i <= INT32_MAX) {
          list.emplace_back(static_cast<int>(*i));
        } else {
          list.emplace_back(*i);
        }
        continue;
      }
    }
    if (t != 's') {
      if (const auto v = Number<Real>(a)) {
        list.emplace_back(static_cast<Extended>(*v));
        continue;
      }
    }
    list.emplace_back(std::string_view(a));
  }
  return vcl::Format(AnsiString(args.at(1)), list).str();
}

std::string RunStrToFloat(const std::vector<std::string>& args) {
  const vcl::TFormatSettings saved = vcl::FormatSettings;
  if (args.size() > 2) vcl::FormatSettings.DecimalSeparator = args[2].at(0);
  vcl::FormatSettings.ThousandSeparator = vcl::FormatSettings.DecimalSeparator == ',' ? '.' : ',';
  if (args.size() > 3) vcl::FormatSettings.ThousandSeparator = args[3].at(0);
  std::string out;
  try {
    const Extended v = vcl::StrToFloat(AnsiString(args.at(1)));
    if (std::isfinite(v) && std::fabs(v) > DBL_MAX) {
      out = "EOverflow";  // the store into a double overflows
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
      out = text;
    }
  } catch (...) {
    vcl::FormatSettings = saved;
    throw;
  }
  vcl::FormatSettings = saved;
  return out;
}

std::string Answer(const std::string& request) {
  const std::vector<std::string> a = SplitArgs(request);
  const std::string& f = a.at(0);
  try {
    if (f == "FloatToStr" || f == "FloatToStrDblExt") return vcl::FloatToStr(Number<double>(a.at(1)).value()).str();
    if (f == "FloatToStrExt") return vcl::FloatToStr(Number<Extended>(a.at(1)).value()).str();
    if (f == "FormatFloat") return vcl::FormatFloat(AnsiString(a.at(1)), Number<double>(a.at(2)).value()).str();
    if (f == "FormatFloatExt") return vcl::FormatFloat(AnsiString(a.at(1)), Number<Extended>(a.at(2)).value()).str();
    if (f == "Format") return RunFormat<double>(a);
    if (f == "FormatExt") return RunFormat<Extended>(a);
    if (f == "StrToFloat") return RunStrToFloat(a);
    if (f == "Trunc") return std::to_string(vcl::Trunc(Number<double>(a.at(1)).value()));
    if (f == "TruncExt") return std::to_string(vcl::Trunc(Number<Extended>(a.at(1)).value()));
  } catch (const vcl::EConvertError&) {
    return "EConvertError";
  } catch (const vcl::EInvalidOp&) {
    return "EInvalidOp";
  }
  return "UNKNOWN REQUEST";
}

struct Row {
  int line;
  std::string request;
  std::string expected;
  std::string note;
};

std::vector<Row> ReadTable() {
  std::ifstream in(kelvra::test::DataPath("rtl/rtl_cases.tsv"));
  std::vector<Row> rows;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab + 1);
    Row r{n, line.substr(0, tab), line.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1), ""};
    if (tab2 != std::string::npos) r.note = line.substr(tab2 + 1);
    rows.push_back(r);
  }
  return rows;
}

TEST(RtlTable, EveryRowGivesItsExpectedText) {
  const std::vector<Row> rows = ReadTable();
  ASSERT_FALSE(rows.empty()) << "table not found";
  for (const Row& r : rows) {
    EXPECT_EQ(Answer(r.request), r.expected) << "line " << r.line << ": " << r.request
                                             << (r.note.empty() ? "" : "  (" + r.note + ")");
  }
}

}  // namespace

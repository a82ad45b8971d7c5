#include "docobject/formulaeval.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "docobject/formulapaintpass.h"
#include "docobject/kvdochost.h"
#include "docobject/postfix.h"
#include "docobject/referenceindex.h"

namespace kelvra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The evaluator's scratch state, one set for the process: evaluations run one at a time.
struct Scratch {
  const Postfix* parser = nullptr;  // the current parser, while an evaluation runs
  std::size_t position = 0;         // the read position in its token text
  char token = 0;                   // the current token character
  std::vector<double> stack;        // kept between evaluations for its capacity
};
Scratch scratch;

// Gives the scratch state back to "no evaluation running" on every way out.
class Running {
 public:
  explicit Running(const Postfix& parser) {
    scratch.parser = &parser;
    scratch.position = 0;
    scratch.token = 0;
    scratch.stack.clear();
  }
  ~Running() {
    scratch.parser = nullptr;
    scratch.stack.clear();
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

double Pop() {
  if (scratch.stack.empty()) return 0;
  const double v = scratch.stack.back();
  scratch.stack.pop_back();
  return v;
}

// The decimal digits at the read position as a number; none when they exceed the 32-bit
// range (no serial or sheet number is that large). No digits read as 0.
std::optional<std::int32_t> ReadNumber(const std::string& tokens) {
  std::int64_t n = 0;
  bool fits = true;
  while (scratch.position < tokens.size() && IsDigit(tokens[scratch.position])) {
    if (fits) n = n * 10 + (tokens[scratch.position] - '0');
    if (n > std::numeric_limits<std::int32_t>::max()) fits = false;
    ++scratch.position;
  }
  if (!fits) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

// The literal at the read position: an optional "-", then digits with at most one ".",
// converted with a full stop as the separator, correctly rounded to the nearest double.
double ReadLiteral(const std::string& tokens) {
  const std::size_t start = scratch.position;
  std::size_t i = start;
  if (i < tokens.size() && tokens[i] == '-') ++i;
  const std::size_t digitsStart = i;
  bool dot = false;
  bool nonZeroWhole = false;  // a digit other than 0 before the "."
  while (i < tokens.size() && (IsDigit(tokens[i]) || (tokens[i] == '.' && !dot))) {
    if (tokens[i] == '.') {
      dot = true;
    } else if (!dot && tokens[i] != '0') {
      nonZeroWhole = true;
    }
    ++i;
  }
  scratch.position = i;
  const bool negative = digitsStart > start;
  double value = 0;
  const char* first = tokens.data() + digitsStart;
  const auto [end, error] = std::from_chars(first, tokens.data() + i, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Beyond double's range: the nearest double is infinite; below it, zero.
    value = nonZeroWhole ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc() || end != tokens.data() + i) {
    return 0;  // no digits ("-", ".", nothing)
  }
  return negative ? -value : value;
}

double ReferenceValue(const KvDocSheet* sheet, std::uint8_t kind, std::optional<std::int32_t> serial) {
  if (sheet == nullptr || !serial) return 0;
  if (const ReferenceIndex* index = FormulaPaintPass::IndexFor(*sheet)) return index->Value(kind, *serial);
  return WalkReference(*sheet, kind, *serial);
}

// The first sheet of the book numbered `number`; the last sheet of the list when none is
// (a number beyond the 32-bit range names none); `current` for a book without sheets.
KvDocSheet* SelectSheet(const KvDocBook& book, std::optional<std::int32_t> number, KvDocSheet* current) {
  for (int i = 0; i < book.Sheets.Count(); ++i) {
    auto* sheet = static_cast<KvDocSheet*>(book.Sheets.Items(i));
    if (sheet == nullptr) continue;
    current = sheet;
    if (number && sheet->SheetNumber == *number) break;
  }
  return current;
}

double Run(KvDocBook* book, const vcl::AnsiString& formula, KvDocSheet* own) {
  if (formula.IsEmpty()) return 0;
  Postfix parser(formula.c_str());
  const Running running(parser);
  if (parser.expression() != 0) return 0;
  const std::string& tokens = parser.Output();
  KvDocSheet* current = own;
  while (scratch.position < tokens.size()) {
    scratch.token = tokens[scratch.position++];
    switch (scratch.token) {
      case '+':
      case '-':
      case '*':
      case '/': {
        const double right = Pop();
        const double left = Pop();
        double result = 0;
        switch (scratch.token) {
          case '+': result = left + right; break;
          case '-': result = left - right; break;
          case '*': result = left * right; break;
          default: result = right == 0 ? 0 : left / right; break;
        }
        scratch.stack.push_back(result);
        break;
      }
      case 'I':
      case 'i':
        scratch.stack.push_back(ReadLiteral(tokens));
        break;
      case 'N':
      case 'n':
      case 'F':
      case 'f': {
        const std::uint8_t kind = scratch.token == 'N' || scratch.token == 'n' ? ElementKind::Number : ElementKind::Formula;
        scratch.stack.push_back(ReferenceValue(current, kind, ReadNumber(tokens)));
        current = own;
        break;
      }
      case 'S':
      case 's': {
        const std::optional<std::int32_t> number = ReadNumber(tokens);
        if (book != nullptr) current = SelectSheet(*book, number, current);
        break;
      }
      default:
        break;  // the parser writes no other character
    }
  }
  return scratch.stack.empty() ? 0 : scratch.stack.back();
}

}  // namespace

vcl::Extended Evaluate(KvDocSheet* sheet, const vcl::AnsiString& formula) {
  if (sheet != nullptr && sheet->Book != nullptr) return EvaluateInBook(sheet->Book, formula, sheet);
  return Run(nullptr, formula, sheet);
}

vcl::Extended EvaluateInBook(KvDocBook* book, const vcl::AnsiString& formula, KvDocSheet* sheet) {
  return Run(book, formula, sheet);
}

}  // namespace kelvra

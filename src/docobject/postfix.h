#pragma once
// Internal to the library: formula machinery and process-wide element state.
// Postfix: the parser of formula texts. It checks a formula against the grammar below by
// recursive descent and writes it in postfix order as a token text: N1*N2+F3/2 becomes
// N1N2*F3I2/+.
//
//   expression  term { (+|-) term }
//   term        factor { (*|/) factor }
//   factor      N digits | F digits | n digits | f digits    a field reference
//               S digits factor                              a sheet selector and its operand
//               I number | number                            a literal
//               ( expression )
//   number      an optional leading -, then digits with at most one "."
//
// No character is skipped: blanks are allowed nowhere. The expression does not need to
// reach the end of the text: parsing stops at the first character that cannot continue
// it, and the rest is ignored (N1 + N2 reads as N1). A minus sign is part of a number,
// never an operator on a reference: -N1 is the literal "-" (0) and ignored text; 2*-3 is
// -6; 5--3 is 8.
//
// Token text: N/n or F/f and the reference's digits, S and the selector's digits, I and
// the literal's text, or an operator + - * /; no separators. Parentheses leave nothing.
//
// Nesting (parentheses and selectors) deeper than kMaxNesting levels is a syntax error,
// so that no formula text can exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvra {

class Postfix {
 public:
  static constexpr int kMaxNesting = 1000;

  // `source` is zero-terminated and must outlive the parser (it is not copied).
  explicit Postfix(const char* source);

  // Parses the formula from its start: 0 on success, with the token text in Output();
  // -1 on a syntax error.
  int expression();

  const std::string& Output() const { return output_; }

 private:
  // current := the next character of the source.
  void Advance() { current_ = source_[position_++]; }
  bool Expression();
  bool Term();
  bool Factor();
  // Appends the decimal digits that follow the current character, then advances past them.
  void TakeDigits();
  // Appends the rest of a number whose first character (or "I") has been appended: an
  // optional "-" when `signAllowed`, digits and at most one "." (`dotSeen`: one already
  // taken); then advances past it.
  void TakeNumber(bool signAllowed, bool dotSeen);

  const char* source_;
  char current_ = 0;          // the look-ahead: the character just consumed
  std::size_t position_ = 0;  // the next character to consume
  int depth_ = 0;             // open parentheses and selectors
  std::string output_;
};

}  // namespace kelvra

/*
 * Parses a formula by recursive descent with one character of look-ahead and writes its tokens in
 * postfix order. Expression, Term and Factor each leave the look-ahead on the first character they
 * did not use, and their callers decide from it whether to go on.
 */
#include "docobject/postfix.h"

namespace kelvra {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leaves one level of nesting when it goes.
class Nested {
 public:
  explicit Nested(int& depth) : depth_(depth) { ++depth_; }
  ~Nested() { --depth_; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  int& depth_;
};

}  // namespace

// A null source becomes an empty text, which expression() rejects with -1.
Postfix::Postfix(const char* source) : source_(source != nullptr ? source : "") {}

int Postfix::expression() {
  // Resetting the state lets the same object parse again; after a failure the output keeps the
  // tokens written so far.
  position_ = 0;
  depth_ = 0;
  output_.clear();
  return Expression() ? 0 : -1;
}

bool Postfix::Expression() {
  Advance();
  if (!Term()) return false;
  while (current_ == '+' || current_ == '-') {
    // Saved because parsing the right operand overwrites current_. Appending it after each operand
    // makes equal operators group to the left: 5-3-1 becomes I5I3-I1-.
    const char op = current_;
    Advance();
    if (!Term()) return false;
    output_ += op;
  }
  return true;
}

bool Postfix::Term() {
  if (!Factor()) return false;
  while (current_ == '*' || current_ == '/') {
    const char op = current_;
    Advance();
    if (!Factor()) return false;
    output_ += op;
  }
  return true;
}

bool Postfix::Factor() {
  switch (current_) {
    case 'N':
    case 'F':
    case 'n':
    case 'f':
      output_ += current_;
      TakeDigits();
      return true;
    case 'S': {
      // The destructor gives the level back on every return path, including the failures.
      const Nested level(depth_);
      if (depth_ > kMaxNesting) return false;
      output_ += current_;
      TakeDigits();
      return Factor();
    }
    case 'I':
      output_ += 'I';
      TakeNumber(true, false);
      return true;
    case '(': {
      const Nested level(depth_);
      if (depth_ > kMaxNesting) return false;
      // Expression itself advances past the opening parenthesis.
      if (!Expression() || current_ != ')') return false;
      Advance();
      return true;
    }
    default:
      if (IsDigit(current_) || current_ == '-' || current_ == '.') {
        output_ += 'I';
        output_ += current_;
        // A leading point counts as the one allowed, so .5.2 yields I.5 and stops at the second
        // point.
        TakeNumber(false, current_ == '.');
        return true;
      }
      return false;  // anything else, the end of the text included
  }
}

void Postfix::TakeDigits() {
  while (IsDigit(source_[position_])) output_ += source_[position_++];
  Advance();
}

void Postfix::TakeNumber(bool signAllowed, bool dotSeen) {
  if (signAllowed && source_[position_] == '-') output_ += source_[position_++];
  for (;;) {
    const char c = source_[position_];
    if (c == '.' && !dotSeen) {
      dotSeen = true;
    } else if (!IsDigit(c)) {
      break;
    }
    output_ += c;
    ++position_;
  }
  Advance();
}

}  // namespace kelvra

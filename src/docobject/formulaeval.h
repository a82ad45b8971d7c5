#pragma once
// Internal to the library: formula machinery and process-wide element state.
// Formula evaluation: a formula text (postfix.h) turned into its value on a sheet.
//
// The formula is parsed into its token text and run over a stack of doubles:
//   +, -, *    pop the right operand, then the left, push left op right
//   /          the same; a right operand of 0 (or -0) gives 0
//   I          the literal, read as a decimal number with a full stop whatever the locale
//              (correctly rounded; no digits is 0)
//   N<n>, F<n> the value of the number (kind 5) or formula (kind 6) field with serial
//              number n on the current sheet (referenceindex.h); digits beyond the 32-bit
//              range name no field (0)
//   S<n>       in a book, makes the first sheet of the book's list whose SheetNumber is n
//              current for the next reference (a number no sheet has leaves the last
//              sheet of the list current); without a book it has no effect
// The current sheet is the formula's own sheet again after every reference, so a
// selector holds until the next reference: S2(1+N3) reads N3 from sheet 2. The value is
// the one on top of the stack; an empty formula, and one that does not parse, is 0.
//
// References and literals may be of any length: their text is read where it stands.
//
// The evaluator keeps one process-wide scratch state (the current parser, its read
// position and token, the stack, reused from one evaluation to the next). Evaluations
// run on the host's user-interface thread, one at a time; an evaluation never starts
// another (references read stored value texts, they do not evaluate).
#include "platform/vcl/astring.h"
#include "platform/vcl/sysutils.h"

namespace kelvra {

class KvDocBook;
class KvDocSheet;

// The formula's value on `sheet` (none: no fields). When the sheet belongs to a book,
// EvaluateInBook(its book, formula, sheet).
vcl::Extended Evaluate(KvDocSheet* sheet, const vcl::AnsiString& formula);

// As Evaluate, with sheet selectors choosing among the book's sheets.
vcl::Extended EvaluateInBook(KvDocBook* book, const vcl::AnsiString& formula, KvDocSheet* sheet);

}  // namespace kelvra

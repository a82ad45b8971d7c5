/*
 * Finds published properties by name or dotted path, decides which of them a form writes, and
 * converts their values to and from form text. A class's table is built in the TMetaClass
 * constructor from a copy of its parent's, so a lookup searches one list and never climbs the
 * class chain. Values travel between getters, setters and the text functions as TPropValue, whose
 * alternative must fit the type's Kind, because std::get throws on a mismatch. Text that does not
 * fit gives an empty optional rather than an exception. The type tables at the end supply the
 * names for both directions.
 */
#include "platform/vcl/typinfo.h"

#include <charconv>

#include "platform/vcl/color.h"
#include "platform/vcl/cursors.h"
#include "platform/vcl/sysutils_readdecimal.h"

namespace vcl {

// ---- Properties and classes --------------------------------------------------------------

bool TPropInfo::IsDefaultValue(const TPersistent& Instance) const {
  // Sub-object properties built by MakeObjectProp have no getter, so they leave here and never
  // reach the std::get calls below.
  if (!Get) return false;
  TPropValue v = Get(Instance);
  // Variants are equal only when they hold the same alternative, so a Default must be stored in
  // the form the getter returns: an integer 0 never equals a double 0.0.
  if (Default) return v == *Default;
  switch (PropType->Kind) {
    case TTypeKind::tkFloat:
      return std::get<double>(v) == 0.0;
    case TTypeKind::tkString:
    case TTypeKind::tkClass:  // a reference: none set
    case TTypeKind::tkMethod:
      return std::get<std::string>(v).empty();
    default:
      return false;
  }
}

bool TPropInfo::IsStored(const TPersistent& Instance) const {
  // The stored check comes first, so it can hold back a sub-object as well as a plain value.
  if (Stored && !Stored(Instance)) return false;
  // A sub-object counts as stored without looking inside it; its own properties are judged one by
  // one. References and events go on to the last test, where an empty name means nothing to write.
  if (PropType->Kind == TTypeKind::tkClass && !IsReference()) return true;
  return !ReadOnly() && !IsDefaultValue(Instance);
}

// The parent must be fully built before this runs, since its table is copied here and later
// lookups do not consult it. Only the parent's pointer is kept, so the parent must also outlive
// this object.
TMetaClass::TMetaClass(const char* ClassName, TClass ClassParent, Factory Create, std::vector<TPropInfo> Own)
    : name_(ClassName), parent_(ClassParent), create_(Create) {
  if (parent_) props_ = parent_->Properties();
  for (TPropInfo& p : Own) {
    bool replaced = false;
    for (TPropInfo& q : props_) {
      if (q.Name == p.Name) {
        // Overwriting in place keeps the inherited position, so a republished property does not
        // change the order of the table. The search also covers entries just added from Own, so if
        // Own names a property twice, the later entry wins.
        q = std::move(p);
        replaced = true;
        break;
      }
    }
    if (!replaced) props_.push_back(std::move(p));
  }
}

// The class itself counts as its own ancestor. Classes are compared by address, which relies on
// each class having a single TMetaClass.
bool TMetaClass::InheritsFrom(TClass Other) const {
  for (TClass c = this; c; c = c->parent_) {
    if (c == Other) return true;
  }
  return false;
}

// The match is exact, including case. The pointer refers into props_, which does not change after
// construction, so it stays valid as long as the TMetaClass does.
const TPropInfo* TMetaClass::FindProperty(std::string_view Name) const {
  for (const TPropInfo& p : props_) {
    if (p.Name == Name) return &p;
  }
  return nullptr;
}

std::optional<TPropTarget> FindPropPath(TPersistent& Instance, TClass Class, std::string_view Path) {
  TPersistent* object = &Instance;
  for (;;) {
    // Tested on every round, because the step below can yield a null sub-object or a type with no
    // ClassType.
    if (!Class || !object) return std::nullopt;
    std::size_t dot = Path.find('.');
    // With no dot left, substr(0, npos) takes the whole remainder. For "Font.Name" the first round
    // looks up "Font", steps into the font object, and the second round looks up "Name" in the
    // font's class.
    const TPropInfo* p = Class->FindProperty(Path.substr(0, dot));
    if (!p) return std::nullopt;
    if (dot == std::string_view::npos) return TPropTarget{p, object};
    // Only a held sub-object can be entered. A component reference has no Object function, so a
    // path cannot lead through it into another component.
    if (p->PropType->Kind != TTypeKind::tkClass || !p->Object) return std::nullopt;
    object = p->Object(*object);
    Class = p->PropType->ClassType;
    Path.remove_prefix(dot + 1);
  }
}

// ---- Text forms ---------------------------------------------------------------------------

namespace {

// When two entries share a value, the first in the table gives the name. Null tells the caller
// that the value has no name.
const char* IdentOf(const TTypeInfo& t, std::int64_t v) {
  for (const TIdentMapEntry& e : t.Idents) {
    if (e.Value == v) return e.Name;
  }
  return nullptr;
}

std::optional<std::int64_t> ValueOfIdent(const TTypeInfo& t, std::string_view name) {
  for (const TIdentMapEntry& e : t.Idents) {
    if (name == e.Name) return e.Value;
  }
  return std::nullopt;
}

// Strips blanks and tabs only; line breaks stay. The result is a view into the caller's text, so
// nothing is copied.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A name as a form text writes it: letters, digits and '_', not starting with a digit,
// with dots between parts ("Form1.PopupMenu1").
bool IsQualifiedName(std::string_view s) {
  // True while a new part must begin: at the start and after each dot. Ending in that state means
  // an empty name or a trailing dot, which is why the result is its negation; "A..B" fails at the
  // second dot.
  bool start = true;
  for (char c : s) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (c == '.' && !start) {
      start = true;
    } else if (letter || (digit && !start)) {
      start = false;
    } else {
      return false;
    }
  }
  return !start;
}

// A string as a form text writes it: quoted runs ('it''s') and character codes (#233,
// #$E9) side by side, optionally joined by '+' ("'a' + #13#10 + 'b'"). Codes above 255
// do not fit an 8-bit string.
std::optional<std::string> ParseStringText(std::string_view s) {
  std::string out;
  bool any = false;      // a part has been read
  bool joined = true;    // the next part may follow: at the start, after a '+' or right after a part
  bool needPart = false;  // just after a '+'
  std::size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t') {
      // A blank ends the adjacency of parts unless a '+' is still waiting for its right-hand side.
      // So 'a'#13 and 'a' + 'b' are accepted, but 'a' 'b' is not.
      joined = needPart;
      ++i;
      continue;
    }
    if (c == '+') {
      // A '+' needs a part before it and cannot follow another '+'.
      if (!any || needPart) return std::nullopt;
      needPart = joined = true;
      ++i;
      continue;
    }
    if (!joined && any) return std::nullopt;  // two parts apart with no '+'
    if (c == '\'') {
      ++i;
      for (;;) {
        // The text ended inside a quoted run.
        if (i >= s.size()) return std::nullopt;
        if (s[i] == '\'') {
          // A doubled quote is one quote character and the run goes on, so '''' yields a single
          // quote. This must be tested before the closing quote is accepted.
          if (i + 1 < s.size() && s[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += s[i++];
      }
    } else if (c == '#') {
      ++i;
      int base = 10;
      if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
      }
      unsigned code = 0;
      auto r = std::from_chars(s.data() + i, s.data() + s.size(), code, base);
      // A '#' with no digits after it fails in from_chars, as does a number too large for
      // unsigned; #300 parses but is refused by the range test.
      if (r.ec != std::errc() || code > 255) return std::nullopt;
      i = static_cast<std::size_t>(r.ptr - s.data());
      out += static_cast<char>(code);
    } else {
      return std::nullopt;
    }
    any = joined = true;
    needPart = false;
  }
  // Empty text is not a string value, since the empty string is written as two quotes; a trailing
  // '+' is refused as well.
  if (!any || needPart) return std::nullopt;
  return out;
}

std::optional<std::int64_t> ParseInteger(std::string_view s) {
  std::int64_t v = 0;
  const char* end = s.data() + s.size();
  // A leading '$' marks hexadecimal, so $1F gives 31. from_chars takes no leading blank or '+',
  // and a value beyond 64 bits is reported as an error.
  auto r = (!s.empty() && s.front() == '$') ? std::from_chars(s.data() + 1, end, v, 16) : std::from_chars(s.data(), end, v);
  // Requiring the parse to end at the last character refuses text such as "12px", of which
  // from_chars would accept the first two digits.
  if (r.ec != std::errc() || r.ptr != end || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

std::string PropValueToText(const TTypeInfo& Type, const TPropValue& Value) {
  switch (Type.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration: {
      std::int64_t v = std::get<std::int64_t>(Value);
      // A value without a name in the table falls back to decimal digits.
      if (const char* name = IdentOf(Type, v)) return name;
      return std::to_string(v);
    }
    case TTypeKind::tkSet: {
      std::int64_t bits = std::get<std::int64_t>(Value);
      std::string out = "[";
      for (const TIdentMapEntry& e : Type.Idents) {
        // An entry's Value is a bit position here, not a mask: members with values 0 and 2 are
        // both present in a mask of 5. Names come out in table order, and bits with no entry are
        // left out.
        if (bits & (std::int64_t{1} << e.Value)) {
          // The opening bracket is already in out, so a length above 1 means a member has been
          // written.
          if (out.size() > 1) out += ',';
          out += e.Name;
        }
      }
      return out + "]";
    }
    case TTypeKind::tkFloat: {
      // As "%.17g" in the C locale, whatever the process's: form texts use a full stop.
      char buf[40];
      // Seventeen significant digits are enough to restore any double exactly, at the cost of
      // longer text: 0.1 becomes 0.10000000000000001. The longest result is well under the 40
      // bytes of buf.
      const auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(Value), std::chars_format::general, 17);
      return std::string(buf, r.ptr);
    }
    case TTypeKind::tkString: {
      // Control characters and bytes above 127 as codes between quoted runs ('a'#13#10'b'),
      // so the text stays plain ASCII whatever the code page.
      std::string out;
      bool quoted = false;
      for (char c : std::get<std::string>(Value)) {
        // Made unsigned first, because a plain char may be signed and a byte such as 233 would
        // then compare as negative.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte > 126) {
          // A code has to stand outside the quotes, so an open run is closed first; the next
          // printable character opens a new one.
          if (quoted) out += '\'';
          quoted = false;
          out += '#' + std::to_string(byte);
          continue;
        }
        if (!quoted) out += '\'';
        quoted = true;
        if (c == '\'') out += '\'';
        out += c;
      }
      // No characters were written, so the value was empty; the pair of quotes is what
      // ParseStringText reads back as an empty string.
      if (out.empty()) return "''";
      if (quoted) out += '\'';
      return out;
    }
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
      return std::get<std::string>(Value);
  }
  return {};
}

std::optional<TPropValue> PropValueFromText(const TTypeInfo& Type, std::string_view Text) {
  Text = Trim(Text);
  switch (Type.Kind) {
    case TTypeKind::tkInteger:
      // Names are tried before digits, so a colour may be given as clRed, as a decimal number or
      // as $ followed by hex digits.
      if (auto v = ValueOfIdent(Type, Text)) return TPropValue(*v);
      if (auto v = ParseInteger(Text)) return TPropValue(*v);
      return std::nullopt;
    case TTypeKind::tkEnumeration:
      // Unlike an integer, an enumeration is accepted by name only; digits are refused.
      if (auto v = ValueOfIdent(Type, Text)) return TPropValue(*v);
      return std::nullopt;
    case TTypeKind::tkSet: {
      // The length test keeps a lone bracket from serving as both ends.
      if (Text.size() < 2 || Text.front() != '[' || Text.back() != ']') return std::nullopt;
      std::string_view body = Text.substr(1, Text.size() - 2);
      std::int64_t bits = 0;
      // Blanks around members are allowed, and "[]" skips the loop and gives 0. One unknown member
      // refuses the whole set instead of dropping that name.
      while (!Trim(body).empty()) {
        std::size_t comma = body.find(',');
        auto member = ValueOfIdent(Type, Trim(body.substr(0, comma)));
        if (!member) return std::nullopt;
        bits |= std::int64_t{1} << *member;
        if (comma == std::string_view::npos) break;
        body.remove_prefix(comma + 1);
      }
      return TPropValue(bits);
    }
    case TTypeKind::tkFloat: {
      // The exact reader, not strtod: its decimal point is the full stop in every locale.
      double v = 0;
      if (!detail::ReadDecimal(Text, v)) return std::nullopt;
      return TPropValue(v);
    }
    case TTypeKind::tkString:
      if (auto v = ParseStringText(Text)) return TPropValue(std::move(*v));
      return std::nullopt;
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
      // A name, or "nil" for none.
      if (Text == "nil") return TPropValue(std::string());
      if (IsQualifiedName(Text)) return TPropValue(std::string(Text));
      return std::nullopt;
  }
  return std::nullopt;
}

// ---- Common types ---------------------------------------------------------------------------

const TTypeInfo& TypeInfoInteger() {
  // As a function-local static, the table is built on the first call and keeps one address, so a
  // TPropInfo can hold a plain pointer to it. The other type functions work the same way.
  static const TTypeInfo t{"Integer", TTypeKind::tkInteger, {}};
  return t;
}

const TTypeInfo& TypeInfoBoolean() {
  // The ordinals match a bool converted to an integer, which is how ToValue delivers it.
  static const TTypeInfo t{"Boolean", TTypeKind::tkEnumeration, {{0, "False"}, {1, "True"}}};
  return t;
}

const TTypeInfo& TypeInfoDouble() {
  static const TTypeInfo t{"Double", TTypeKind::tkFloat, {}};
  return t;
}

const TTypeInfo& TypeInfoString() {
  static const TTypeInfo t{"AnsiString", TTypeKind::tkString, {}};
  return t;
}

const TTypeInfo& TypeInfoNotifyEvent() {
  static const TTypeInfo t{"TNotifyEvent", TTypeKind::tkMethod, {}};
  return t;
}

// The kind is integer rather than enumeration, so colours outside this list are still valid and
// are written as decimal numbers.
const TTypeInfo& TypeInfoColor() {
  static const TTypeInfo t{"TColor",
                           TTypeKind::tkInteger,
                           {{clBlack, "clBlack"},
                            {clMaroon, "clMaroon"},
                            {clGreen, "clGreen"},
                            {clOlive, "clOlive"},
                            {clNavy, "clNavy"},
                            {clPurple, "clPurple"},
                            {clTeal, "clTeal"},
                            {clGray, "clGray"},
                            {clSilver, "clSilver"},
                            {clRed, "clRed"},
                            {clLime, "clLime"},
                            {clYellow, "clYellow"},
                            {clBlue, "clBlue"},
                            {clFuchsia, "clFuchsia"},
                            {clAqua, "clAqua"},
                            {clWhite, "clWhite"},
                            {clMoneyGreen, "clMoneyGreen"},
                            {clSkyBlue, "clSkyBlue"},
                            {clCream, "clCream"},
                            {clMedGray, "clMedGray"},
                            {clNone, "clNone"},
                            {clDefault, "clDefault"},
                            {clScrollBar, "clScrollBar"},
                            {clBackground, "clBackground"},
                            {clActiveCaption, "clActiveCaption"},
                            {clInactiveCaption, "clInactiveCaption"},
                            {clMenu, "clMenu"},
                            {clWindow, "clWindow"},
                            {clWindowFrame, "clWindowFrame"},
                            {clMenuText, "clMenuText"},
                            {clWindowText, "clWindowText"},
                            {clCaptionText, "clCaptionText"},
                            {clActiveBorder, "clActiveBorder"},
                            {clInactiveBorder, "clInactiveBorder"},
                            {clAppWorkSpace, "clAppWorkSpace"},
                            {clHighlight, "clHighlight"},
                            {clHighlightText, "clHighlightText"},
                            {clBtnFace, "clBtnFace"},
                            {clBtnShadow, "clBtnShadow"},
                            {clGrayText, "clGrayText"},
                            {clBtnText, "clBtnText"},
                            {clInactiveCaptionText, "clInactiveCaptionText"},
                            {clBtnHighlight, "clBtnHighlight"},
                            {cl3DDkShadow, "cl3DDkShadow"},
                            {cl3DLight, "cl3DLight"},
                            {clInfoText, "clInfoText"},
                            {clInfoBk, "clInfoBk"},
                            {clHotLight, "clHotLight"},
                            {clGradientActiveCaption, "clGradientActiveCaption"},
                            {clGradientInactiveCaption, "clGradientInactiveCaption"},
                            {clMenuHighlight, "clMenuHighlight"},
                            {clMenuBar, "clMenuBar"}}};
  return t;
}

// As with colours, the names are optional: a cursor number without an entry is written and read as
// digits.
const TTypeInfo& TypeInfoCursor() {
  static const TTypeInfo t{"TCursor",
                           TTypeKind::tkInteger,
                           {{crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
                            {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
                            {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
                            {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
                            {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
                            {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
                            {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
                            {crSizeAll, "crSizeAll"}}};
  return t;
}

}  // namespace vcl

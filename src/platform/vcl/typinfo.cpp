#include "platform/vcl/typinfo.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/vcl/color.h"
#include "platform/vcl/cursors.h"

namespace vcl {

// ---- Properties and classes --------------------------------------------------------------

bool TPropInfo::IsDefaultValue(const TPersistent& Instance) const {
  if (!Get) return false;
  TPropValue v = Get(Instance);
  if (Default) return v == *Default;
  switch (PropType->Kind) {
    case TTypeKind::tkFloat:
      return std::get<double>(v) == 0.0;
    case TTypeKind::tkString:
      return std::get<std::string>(v).empty();
    default:
      return false;
  }
}

bool TPropInfo::IsStored(const TPersistent& Instance) const {
  if (Stored && !Stored(Instance)) return false;
  if (PropType->Kind == TTypeKind::tkClass) return true;
  return !ReadOnly() && !IsDefaultValue(Instance);
}

TMetaClass::TMetaClass(const char* ClassName, TClass ClassParent, Factory Create, std::vector<TPropInfo> Own)
    : name_(ClassName), parent_(ClassParent), create_(Create) {
  if (parent_) props_ = parent_->Properties();
  for (TPropInfo& p : Own) {
    bool replaced = false;
    for (TPropInfo& q : props_) {
      if (q.Name == p.Name) {
        q = std::move(p);
        replaced = true;
        break;
      }
    }
    if (!replaced) props_.push_back(std::move(p));
  }
}

bool TMetaClass::InheritsFrom(TClass Other) const {
  for (TClass c = this; c; c = c->parent_) {
    if (c == Other) return true;
  }
  return false;
}

const TPropInfo* TMetaClass::FindProperty(std::string_view Name) const {
  for (const TPropInfo& p : props_) {
    if (p.Name == Name) return &p;
  }
  return nullptr;
}

std::optional<TPropTarget> FindPropPath(TPersistent& Instance, TClass Class, std::string_view Path) {
  TPersistent* object = &Instance;
  for (;;) {
    if (!Class || !object) return std::nullopt;
    std::size_t dot = Path.find('.');
    const TPropInfo* p = Class->FindProperty(Path.substr(0, dot));
    if (!p) return std::nullopt;
    if (dot == std::string_view::npos) return TPropTarget{p, object};
    if (p->PropType->Kind != TTypeKind::tkClass || !p->Object) return std::nullopt;
    object = p->Object(*object);
    Class = p->PropType->ClassType;
    Path.remove_prefix(dot + 1);
  }
}

// ---- Text forms ---------------------------------------------------------------------------

namespace {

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

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::int64_t> ParseInteger(std::string_view s) {
  std::int64_t v = 0;
  const char* end = s.data() + s.size();
  auto r = (!s.empty() && s.front() == '$') ? std::from_chars(s.data() + 1, end, v, 16) : std::from_chars(s.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

std::string PropValueToText(const TTypeInfo& Type, const TPropValue& Value) {
  switch (Type.Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration: {
      std::int64_t v = std::get<std::int64_t>(Value);
      if (const char* name = IdentOf(Type, v)) return name;
      return std::to_string(v);
    }
    case TTypeKind::tkSet: {
      std::int64_t bits = std::get<std::int64_t>(Value);
      std::string out = "[";
      for (const TIdentMapEntry& e : Type.Idents) {
        if (bits & (std::int64_t{1} << e.Value)) {
          if (out.size() > 1) out += ',';
          out += e.Name;
        }
      }
      return out + "]";
    }
    case TTypeKind::tkFloat: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(Value));
      return buf;
    }
    case TTypeKind::tkString: {
      std::string out = "'";
      for (char c : std::get<std::string>(Value)) {
        if (c == '\'') out += '\'';
        out += c;
      }
      return out + "'";
    }
    case TTypeKind::tkClass:
      break;
  }
  return {};
}

std::optional<TPropValue> PropValueFromText(const TTypeInfo& Type, std::string_view Text) {
  Text = Trim(Text);
  switch (Type.Kind) {
    case TTypeKind::tkInteger:
      if (auto v = ValueOfIdent(Type, Text)) return TPropValue(*v);
      if (auto v = ParseInteger(Text)) return TPropValue(*v);
      return std::nullopt;
    case TTypeKind::tkEnumeration:
      if (auto v = ValueOfIdent(Type, Text)) return TPropValue(*v);
      return std::nullopt;
    case TTypeKind::tkSet: {
      if (Text.size() < 2 || Text.front() != '[' || Text.back() != ']') return std::nullopt;
      std::string_view body = Text.substr(1, Text.size() - 2);
      std::int64_t bits = 0;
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
      std::string s(Text);
      char* end = nullptr;
      double v = std::strtod(s.c_str(), &end);
      if (s.empty() || end != s.c_str() + s.size()) return std::nullopt;
      return TPropValue(v);
    }
    case TTypeKind::tkString: {
      if (Text.size() < 2 || Text.front() != '\'' || Text.back() != '\'') return std::nullopt;
      std::string out;
      std::string_view body = Text.substr(1, Text.size() - 2);
      for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\'') {
          if (i + 1 >= body.size() || body[i + 1] != '\'') return std::nullopt;
          ++i;
        }
        out += body[i];
      }
      return TPropValue(std::move(out));
    }
    case TTypeKind::tkClass:
      break;
  }
  return std::nullopt;
}

// ---- Common types ---------------------------------------------------------------------------

const TTypeInfo& TypeInfoInteger() {
  static const TTypeInfo t{"Integer", TTypeKind::tkInteger, {}};
  return t;
}

const TTypeInfo& TypeInfoBoolean() {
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

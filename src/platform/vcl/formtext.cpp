/*
 * Turns a component tree into indented text and applies such text to an existing root. Writing
 * recurses through the objects placed in each other and, within each one, through the sub-objects
 * its properties hold. Reading is one forward pass with a stack of the objects still open; a
 * property line goes to the top of that stack. Component references are queued during the pass and
 * set after it, since the component they name may come later. A failure stops the read at once and
 * nothing is rolled back.
 */
#include "platform/vcl/formtext.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/registry.h"

namespace vcl {

namespace {

// ---- Writing ----------------------------------------------------------------------------------

void WriteProperties(std::string& out, TPersistent& object, TClass cls, const std::string& prefix,
                     const std::string& indent) {
  for (const TPropInfo& p : cls->Properties()) {
    if (!p.IsStored(object)) continue;
    // A held object gets no line of its own: its properties are written with a dotted prefix, so
    // Name inside Font comes out as Font.Name at the same indent. A null sub-object writes
    // nothing. References to other components fall through and are written as values.
    if (p.PropType->Kind == TTypeKind::tkClass && !p.IsReference()) {
      if (TPersistent* sub = p.Object(object)) WriteProperties(out, *sub, p.PropType->ClassType, prefix + p.Name + ".", indent);
      continue;
    }
    out += indent + prefix + p.Name + " = " + PropValueToText(*p.PropType, p.Get(object)) + "\n";
  }
}

void WriteObject(std::string& out, const TComponent& root, TComponent& c, const std::string& indent) {
  out += indent + "object " + c.Name().str() + ": " + c.ClassType()->ClassName() + "\n";
  WriteProperties(out, c, c.ClassType(), "", indent + "  ");
  // Owned components placed in this one (or, for the root, owned ones placed nowhere).
  for (int i = 0; i < root.ComponentCount(); ++i) {
    TComponent* child = root.Components(i);
    TComponent* container = child->GetParentComponent();
    // The root's flat list is scanned again for each object written, picking only its direct
    // contents. A component with no container goes under the root.
    if (container == &c || (!container && &c == &root)) WriteObject(out, root, *child, indent + "  ");
  }
  out += indent + "end\n";
}

// ---- Reading ----------------------------------------------------------------------------------

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Whether a value goes on over the next line: it ends in a '+' outside quotes.
bool ContinuesOnNextLine(std::string_view value) {
  bool quoted = false;
  char last = 0;
  for (char c : value) {
    // A doubled quote inside a string flips the flag twice and so changes nothing. 'a' + goes on;
    // 'a+' does not, as its last character is the quote.
    if (c == '\'') quoted = !quoted;
    if (c != ' ' && c != '\t') last = c;
  }
  return !quoted && last == '+';
}

struct Reader {
  TComponent& root;
  AnsiString* error;
  TReadOptions options;
  // Fail puts this number in its message, so it must name the right line before any call that may
  // fail.
  int line = 0;
  // References to other components, set once all of them exist.
  struct Pending {
    TComponent* target;
    const TPropInfo* prop;
    TPersistent* object;
    TPropValue value;
    int line;
  };
  std::vector<Pending> pending;

  // Returns false so that a caller can report and leave in one statement. A successful read never
  // writes to the error text.
  bool Fail(const std::string& message) {
    if (error) *error = AnsiString("line " + std::to_string(line) + ": " + message);
    return false;
  }

  // "object Name: Class" → name and class.
  bool ParseHeader(std::string_view s, std::string& name, std::string& cls) {
    if (s.substr(0, 7) != "object ") return Fail("expected 'object'");
    s.remove_prefix(7);
    std::size_t colon = s.find(':');
    if (colon == std::string_view::npos) return Fail("expected 'Name: Class'");
    name = std::string(Trim(s.substr(0, colon)));
    cls = std::string(Trim(s.substr(colon + 1)));
    if (cls.empty()) return Fail("no class");
    return true;
  }

  bool SetProperty(TComponent& target, std::string_view s) {
    // Split at the first '=', so the value may itself contain one.
    std::size_t eq = s.find('=');
    if (eq == std::string_view::npos) return Fail("expected 'Name = Value'");
    std::string_view path = Trim(s.substr(0, eq));
    auto found = FindPropPath(target, target.ClassType(), path);
    if (!found) return Fail("no property " + std::string(path) + " in " + target.ClassType()->ClassName());
    if (found->Prop->PropType->Kind == TTypeKind::tkClass && !found->Prop->IsReference()) {
      return Fail("property " + std::string(path) + " holds an object; set its properties");
    }
    if (found->Prop->ReadOnly()) return Fail("property " + std::string(path) + " is read-only");
    auto value = PropValueFromText(*found->Prop->PropType, s.substr(eq + 1));
    if (!value) return Fail("invalid value for " + std::string(path));
    // Tested after the parse, so a malformed handler name fails even when events are skipped.
    if (found->Prop->PropType->Kind == TTypeKind::tkMethod && options.SkipEvents) return true;
    if (found->Prop->IsReference()) {
      pending.push_back({&target, found->Prop, found->Object, std::move(*value), line});
      return true;
    }
    return Assign(*found->Prop, *found->Object, *value, path);
  }

  // Sets the value; a setter that refuses it (an unknown handler or component, a value
  // out of its range) fails the read with its reason.
  bool Assign(const TPropInfo& prop, TPersistent& object, const TPropValue& value, std::string_view path) {
    try {
      prop.Set(object, value);
    } catch (const std::exception& e) {
      return Fail(std::string(path) + ": " + e.what());
    }
    return true;
  }

  bool ResolvePending() {
    for (const Pending& p : pending) {
      // Back to the line the reference stood on, so a failure names it and not the end of the
      // text.
      line = p.line;
      if (!Assign(*p.prop, *p.object, p.value, p.prop->Name)) return false;
    }
    return true;
  }

  bool Read(std::string_view text) {
    std::vector<TComponent*> open;  // the objects whose 'end' is still to come
    bool sawRoot = false;
    auto nextLine = [&text]() {
      std::size_t nl = text.find('\n');
      // With no newline left, nl is npos: substr takes the rest and the text becomes empty, which
      // ends the loop in Read. Trim also drops the '\r' of a CRLF line end.
      std::string_view s = Trim(text.substr(0, nl));
      text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
      return s;
    };
    while (!text.empty()) {
      std::string_view s = nextLine();
      ++line;
      if (s.empty()) continue;
      if (s == "end") {
        if (open.empty()) return Fail("'end' without 'object'");
        open.pop_back();
        continue;
      }
      if (s.substr(0, 7) == "object ") {
        std::string name, cls;
        if (!ParseHeader(s, name, cls)) return false;
        // The outer object is not created: the caller's root takes its name and becomes the bottom
        // of the stack.
        if (!sawRoot) {
          if (!options.AnyRootClass && cls != root.ClassType()->ClassName()) return Fail("the outer object is a " + cls + ", not a " + root.ClassType()->ClassName());
          root.SetName(AnsiString(name));
          open.push_back(&root);
          sawRoot = true;
          continue;
        }
        if (open.empty()) return Fail("a second outer object");
        TClass c = FindComponentClass(cls);
        if (!c) return Fail("class " + cls + " not found");
        // The root is the owner however deep the object is placed; the enclosing object only
        // becomes its parent below.
        TComponent* made = c->Create(&root);
        if (!made) return Fail("class " + cls + " cannot be created");
        made->SetName(AnsiString(name));
        made->SetParentComponent(open.back());
        open.push_back(made);
        continue;
      }
      if (open.empty()) return Fail("a property outside any object");
      // A long string goes on over the next lines: 'first part' +
      if (ContinuesOnNextLine(s)) {
        const int propertyLine = line;
        std::string joined(s);
        while (ContinuesOnNextLine(joined)) {
          if (text.empty()) return Fail("the value goes on past the end of the text");
          joined += ' ';
          joined += nextLine();
          ++line;
        }
        const int lastLine = line;
        line = propertyLine;  // errors name the property's line
        if (!SetProperty(*open.back(), joined)) return false;
        line = lastLine;
        continue;
      }
      if (!SetProperty(*open.back(), s)) return false;
    }
    if (!sawRoot) return Fail("no object");
    if (!open.empty()) return Fail("missing 'end'");
    // Reached only when each 'object' has its 'end'; a read that failed earlier sets no
    // references.
    return ResolvePending();
  }
};

}  // namespace

AnsiString WriteComponentText(const TComponent& Root) {
  std::string out;
  WriteObject(out, Root, const_cast<TComponent&>(Root), "");
  return AnsiString(std::move(out));
}

bool ReadComponentText(std::string_view Text, TComponent& Root, AnsiString* Error) {
  return ReadComponentText(Text, Root, Error, TReadOptions());
}

bool ReadComponentText(std::string_view Text, TComponent& Root, AnsiString* Error, const TReadOptions& Options) {
  Reader r{Root, Error, Options, 0, {}};
  return r.Read(Text);
}

}  // namespace vcl

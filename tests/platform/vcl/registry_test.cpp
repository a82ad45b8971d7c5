// The component palette and the published-property tables: defaults, stored values and
// the text forms a form description uses.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/registry.h"

namespace vcl {
namespace {

// A control with its own published properties and some republished ones.
class TSample : public TControl {
 public:
  explicit TSample(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 105, 105); }
  int Step() const { return step_; }
  void SetStep(int v) { step_ = v; }
  double Zoom() const { return zoom_; }
  void SetZoom(double v) { zoom_ = v; }
  bool Design() const { return design_; }
  void SetDesign(bool v) { design_ = v; }

  static const TMetaClass& MetaClass() {
    // Design and Step get defaults that match the initial values of their fields, 1 for true and
    // 8. Zoom is given none, yet at its initial 0 it is not listed as stored, as the fresh control
    // test shows.
    static const TMetaClass meta(
        "TSample", &TControl::MetaClass(), [](TComponent* o) -> TComponent* { return new TSample(o); },
        {TControl::InheritedProperty("Align"), TControl::InheritedProperty("DragCursor"),
         TControl::InheritedProperty("Color"), TControl::InheritedProperty("ParentColor"),
         MakeProp("Design", TypeInfoBoolean(), &TSample::Design, &TSample::SetDesign, TPropValue(std::int64_t{1})),
         MakeProp("Step", TypeInfoInteger(), &TSample::Step, &TSample::SetStep, TPropValue(std::int64_t{8})),
         MakeProp("Zoom", TypeInfoDouble(), &TSample::Zoom, &TSample::SetZoom, std::nullopt)});
    return meta;
  }
  TClass ClassType() const override { return &MetaClass(); }

 private:
  // Keep this and design_ in step with the defaults in MetaClass, or a fresh control would count
  // them as changed and store them.
  int step_ = 8;
  double zoom_ = 0;
  bool design_ = true;
};

// Lists the properties that would be written for this object, in the order of the class's table.
// IsStored is asked per object, because the answer depends on its current values.
std::vector<std::string> StoredNames(TPersistent& o, TClass c) {
  std::vector<std::string> names;
  for (const TPropInfo& p : c->Properties()) {
    if (p.IsStored(o)) names.push_back(p.Name);
  }
  return names;
}

TEST(Registry, PalettePagesHoldTheirClassesInOrder) {
  RegisterComponents("Test page", {&TSample::MetaClass(), &TControl::MetaClass()});
  RegisterComponents("Test page", {&TSample::MetaClass()});  // again: no duplicate
  EXPECT_EQ(PaletteClasses("Test page"), (std::vector<TComponentClass>{&TSample::MetaClass(), &TControl::MetaClass()}));
  EXPECT_EQ(PalettePageOf(&TSample::MetaClass()), "Test page");
  EXPECT_EQ(FindComponentClass("TSample"), &TSample::MetaClass());
  EXPECT_EQ(FindComponentClass("TMissing"), nullptr);
  EXPECT_TRUE(PaletteClasses("No such page").empty());

  // A different metaclass under a name already taken. Lookup goes by name, so accepting it would
  // make "TSample" ambiguous. It is static so that its address stays valid after the test.
  static const TMetaClass impostor("TSample", &TControl::MetaClass(), nullptr, {});
  EXPECT_THROW(RegisterComponents("Other", {&impostor}), std::invalid_argument);

  // A class sits on one page at a time: registering TControl elsewhere takes it off "Test page",
  // which leaves only TSample there.
  RegisterComponents("Moved", {&TControl::MetaClass()});
  EXPECT_EQ(PalettePageOf(&TControl::MetaClass()), "Moved");
  EXPECT_EQ(PaletteClasses("Test page").size(), 1u);
}

TEST(Registry, AFreshControlStoresOnlyTheValuesWithoutDefaults) {
  TComponent owner(nullptr);
  // The class is registered by another test, which may not have run, for instance under a test
  // filter. The metaclass is then used directly.
  TComponent* c = FindComponentClass("TSample") ? FindComponentClass("TSample")->Create(&owner)
                                                : TSample::MetaClass().Create(&owner);
  ASSERT_NE(c, nullptr);
  // Left/Top/Width/Height have no default and are always written; the rest are at their
  // defaults (Color is not stored while ParentColor holds).
  EXPECT_EQ(StoredNames(*c, c->ClassType()), (std::vector<std::string>{"Left", "Top", "Width", "Height"}));

  auto& s = dynamic_cast<TSample&>(*c);
  s.SetStep(4);
  s.SetZoom(1.5);
  s.SetDesign(false);
  // Setting a colour ends ParentColor, so both names appear below, although only one setter was
  // called.
  s.SetColor(clBtnFace);
  s.SetDragCursor(crDrag);  // equal to the default: still not stored
  // The names follow the property table, not the order of the setter calls: Step was set first but
  // comes after Design.
  EXPECT_EQ(StoredNames(s, s.ClassType()), (std::vector<std::string>{"Left", "Top", "Width", "Height", "Color",
                                                                      "ParentColor", "Design", "Step", "Zoom"}));
}

TEST(Registry, PropertiesAreSetAndReadByNameThroughTheirText) {
  TSample s(nullptr);
  struct Case {
    const char* prop;
    const char* text;
  };
  // Each text is parsed, set, read back and written again. Named colours return as names, but
  // $00FF8080 returns in decimal: 255 * 65536 + 128 * 256 + 128 = 16744576.
  const Case cases[] = {{"Step", "16"},          {"Align", "alClient"}, {"Color", "clBtnFace"},
                        {"Color", "$00FF8080"},  {"Zoom", "0.25"},      {"Design", "False"},
                        {"Cursor", "crHandPoint"}, {"Hint", "'it''s'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    // The lookup returns the property together with the object that holds it, so Set and Get below
    // go through target->Object.
    auto target = FindPropPath(s, s.ClassType(), c.prop);
    ASSERT_TRUE(target);
    auto value = PropValueFromText(*target->Prop->PropType, c.text);
    ASSERT_TRUE(value);
    target->Prop->Set(*target->Object, *value);
    std::string back = PropValueToText(*target->Prop->PropType, target->Prop->Get(*target->Object));
    EXPECT_EQ(back, std::string(c.text) == "$00FF8080" ? "16744576" : c.text);
  }
  EXPECT_EQ(s.Step(), 16);
  EXPECT_EQ(s.Align(), alClient);
  EXPECT_EQ(s.Hint(), "it's");
}

TEST(Registry, TextThatDoesNotFitItsTypeIsRefused) {
  // The whole text has to fit: leading digits followed by other characters are refused, not cut
  // short.
  EXPECT_FALSE(PropValueFromText(TypeInfoInteger(), "12x"));
  EXPECT_FALSE(PropValueFromText(TypeInfoBoolean(), "Maybe"));
  EXPECT_FALSE(PropValueFromText(TypeInfoString(), "'open"));
  // A quote inside a string has to be doubled, so the one after a ends the string and the rest is
  // left over.
  EXPECT_FALSE(PropValueFromText(TypeInfoString(), "'a'b'"));
  EXPECT_FALSE(PropValueFromText(TypeInfoDouble(), "1.5.2"));
  TSample s(nullptr);
  EXPECT_FALSE(FindPropPath(s, s.ClassType(), "NoSuch"));
  // Step holds an integer, not an object, so a path cannot lead on from it.
  EXPECT_FALSE(FindPropPath(s, s.ClassType(), "Step.Sub"));
}

}  // namespace
}  // namespace vcl

namespace vcl {
namespace {

// The two procedures add 1 and 10, so the total tells which of them ran and how often.
int registerRuns = 0;
void RegisterUnitA() { ++registerRuns; }
void RegisterUnitB() { registerRuns += 10; }

TEST(Registry, UnitsAddTheirRegisterProceduresAndTheHostRunsEachOnce) {
  AddRegisterProc(&RegisterUnitA);
  AddRegisterProc(&RegisterUnitA);  // added twice, runs once
  EXPECT_EQ(registerRuns, 0) << "nothing runs until the host asks";
  RunRegisterProcs();
  EXPECT_EQ(registerRuns, 1);
  AddRegisterProc(&RegisterUnitB);
  RunRegisterProcs();
  RunRegisterProcs();
  // 1 + 10: the first procedure did not run again when the second was added, and the last call ran
  // neither. A repeat of the first would give at least 12.
  EXPECT_EQ(registerRuns, 11);
  EXPECT_EQ(FindComponentClass("TPopupMenu"), &TPopupMenu::MetaClass()) << "known without a palette page";
  EXPECT_EQ(PalettePageOf(&TPopupMenu::MetaClass()), "");
}

}  // namespace
}  // namespace vcl

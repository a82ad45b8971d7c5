// VeZedor2A as a component: its defaults, the setters (compare, store, forget the
// markers, invalidate), the published properties with their stored defaults, a form
// text round trip and the palette registration.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vcl/formtext.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/registry.h"
#include "vezedor2a_fixture.h"

namespace kelvra {
namespace {

TEST(VeZedor2A, Defaults) {
  VeZedor2A ruler(nullptr);
  EXPECT_EQ(ruler.Width(), 200);
  EXPECT_EQ(ruler.Height(), 200);
  EXPECT_EQ(ruler.DPI(), 160);
  EXPECT_EQ(ruler.CoordinateSystem(), csTopLeft);
  EXPECT_EQ(ruler.StartX(), 0);
  EXPECT_EQ(ruler.StartY(), 0);
  EXPECT_EQ(ruler.Thick(), 24);
  EXPECT_EQ(ruler.AUnit(), uDot);
  EXPECT_EQ(ruler.Zoom(), 1.0);
  EXPECT_TRUE(ruler.Degree());
  EXPECT_FALSE(ruler.BarShown());
  EXPECT_EQ(ruler.LastPos(), vcl::Point(0, 0));
  EXPECT_EQ(ruler.Color(), vcl::clWindow);
}

// Every setter: a new value is stored, forgets the markers and marks the control for
// painting; the value it already holds does nothing.
TEST(VeZedor2A, Setters) {
  // setSame has to pass the value a fresh ruler already holds, so a changed default must be
  // changed here too, or the "does nothing" half of the case fails.
  struct Case {
    const char* name;
    std::function<void(VeZedor2A&)> setSame, setNew;
    std::function<bool(const VeZedor2A&)> stored;
  };
  // The new zoom, 1.0000000000000002, is the next double above 1.0. It counts as a change, so the
  // setter's comparison has to be exact; a tolerance would swallow it.
  const Case cases[] = {
      {"DPI", [](VeZedor2A& r) { r.SetDPI(160); }, [](VeZedor2A& r) { r.SetDPI(96); },
       [](const VeZedor2A& r) { return r.DPI() == 96; }},
      {"CoordinateSystem", [](VeZedor2A& r) { r.SetCoordinateSystem(csTopLeft); },
       [](VeZedor2A& r) { r.SetCoordinateSystem(csBottomRight); },
       [](const VeZedor2A& r) { return r.CoordinateSystem() == csBottomRight; }},
      {"StartX", [](VeZedor2A& r) { r.SetStartX(0); }, [](VeZedor2A& r) { r.SetStartX(-7); },
       [](const VeZedor2A& r) { return r.StartX() == -7; }},
      {"StartY", [](VeZedor2A& r) { r.SetStartY(0); }, [](VeZedor2A& r) { r.SetStartY(9); },
       [](const VeZedor2A& r) { return r.StartY() == 9; }},
      {"Thick", [](VeZedor2A& r) { r.SetThick(24); }, [](VeZedor2A& r) { r.SetThick(30); },
       [](const VeZedor2A& r) { return r.Thick() == 30; }},
      {"AUnit", [](VeZedor2A& r) { r.SetUnit(uDot); }, [](VeZedor2A& r) { r.SetUnit(uCm); },
       [](const VeZedor2A& r) { return r.AUnit() == uCm; }},
      {"Zoom", [](VeZedor2A& r) { r.SetZoom(1.0); }, [](VeZedor2A& r) { r.SetZoom(1.0000000000000002); },
       [](const VeZedor2A& r) { return r.Zoom() == 1.0000000000000002; }},
      {"Degree", [](VeZedor2A& r) { r.SetDegree(true); }, [](VeZedor2A& r) { r.SetDegree(false); },
       [](const VeZedor2A& r) { return !r.Degree(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form per case keeps one setter's change from reaching the next case.
    test::RulerForm f(100, 80, 24);
    // Painting first empties the invalid rectangle, so whatever it holds later comes from the
    // calls below. PositionBar then shows the markers, which gives the setters something to
    // forget.
    f.form.Update();
    f.ruler->PositionBar(vcl::Point(10, 10));

    // The unchanged value goes first, while the markers are still up. After setNew they are gone,
    // and a setter that wrongly cleared them on an equal value could not be noticed.
    c.setSame(*f.ruler);
    EXPECT_TRUE(f.ruler->BarShown());
    EXPECT_TRUE(f.form.InvalidRect().IsEmpty());

    c.setNew(*f.ruler);
    EXPECT_TRUE(c.stored(*f.ruler));
    EXPECT_FALSE(f.ruler->BarShown());
    // The full 100 by 80 area is expected, not just a strip, because a changed property can move
    // or redraw any part of the ruler.
    EXPECT_EQ(f.form.InvalidRect(), vcl::Rect(0, 0, 100, 80));
  }
}

// A NaN zoom never equals the stored one: setting it again still repaints.
TEST(VeZedor2A, NaNZoomAlwaysRepaints) {
  test::RulerForm f(100, 80, 24);
  f.ruler->SetZoom(std::numeric_limits<double>::quiet_NaN());
  // Clears what the first SetZoom invalidated. Without it the final check would pass even if the
  // second call did nothing.
  f.form.Update();
  f.ruler->SetZoom(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(f.form.InvalidRect().IsEmpty());
}

TEST(VeZedor2A, PublishedProperties) {
  std::vector<std::string> names;
  for (const vcl::TPropInfo& p : VeZedor2A::MetaClass().Properties()) names.push_back(p.Name);
  // The framework's own first (placement, Cursor, Hint), then the ruler's list in order.
  const std::vector<std::string> own = {
      "Align",     "AUnit",       "Color",      "CoordinateSystem", "DPI",        "Degree",      "Enabled",
      "Font",      "ParentColor", "ParentFont", "ParentShowHint",   "ShowHint",   "Thick",       "Visible",
      "PopupMenu", "OnClick",     "OnDblClick", "OnDragDrop",       "OnDragOver", "OnEndDrag",   "OnMouseDown",
      "OnMouseMove", "OnMouseUp"};
  // Guards the iterator arithmetic below: with fewer names than expected, end minus the size would
  // point before the start of the vector.
  ASSERT_GE(names.size(), own.size());
  // Comparing the tail alone lets the framework's own properties in front change in number without
  // breaking this test.
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<std::ptrdiff_t>(own.size()), names.end()), own);

  VeZedor2A ruler(nullptr);
  const struct {
    const char* name;
    const char* text;
  } defaults[] = {{"AUnit", "uDot"}, {"CoordinateSystem", "csTopLeft"}, {"DPI", "160"}, {"Degree", "True"},
                  {"Thick", "24"},   {"Color", "clWindow"}};
  for (const auto& d : defaults) {
    SCOPED_TRACE(d.name);
    const vcl::TPropInfo* p = VeZedor2A::MetaClass().FindProperty(d.name);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->Default);
    EXPECT_EQ(vcl::PropValueToText(*p->PropType, *p->Default), d.text);
    // Ties the declared default to what the constructor really sets. If the two drifted apart, a
    // property left out of a form text as default would load with another value.
    EXPECT_TRUE(p->IsDefaultValue(ruler));
  }
  // Start and Zoom are public, not published.
  EXPECT_EQ(VeZedor2A::MetaClass().FindProperty("StartX"), nullptr);
  EXPECT_EQ(VeZedor2A::MetaClass().FindProperty("Zoom"), nullptr);
}

TEST(VeZedor2A, RegistersOnKelvra) {
  vcl::RunRegisterProcs();  // the unit added its Register when the library loaded
  EXPECT_EQ(vcl::PalettePageOf(&VeZedor2A::MetaClass()), "Kelvra");
  EXPECT_EQ(vcl::FindComponentClass("VeZedor2A"), &VeZedor2A::MetaClass());
}

// The round trip compares against this text exactly, so it must look as the writer puts it:
// two-space indents, the ruler's properties in their published order (AUnit before DPI, Thick
// before PopupMenu), and no property that still has its default, such as Color.
const char kForm[] =
    "object Form1: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  object Menu1: TPopupMenu\n"
    "  end\n"
    "  object Ruler1: VeZedor2A\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 300\n"
    "    Height = 200\n"
    "    AUnit = uInch\n"
    "    CoordinateSystem = csBottomRight\n"
    "    DPI = 96\n"
    "    Degree = False\n"
    "    Thick = 20\n"
    "    PopupMenu = Menu1\n"
    "    OnClick = RulerClick\n"
    "    OnMouseMove = RulerMove\n"
    "  end\n"
    "end\n";

TEST(VeZedor2A, FormTextRoundTrip) {
  vcl::RunRegisterProcs();
  vcl::TForm form(nullptr);
  // The handlers are given their names before the text is read, so that OnClick = RulerClick and
  // OnMouseMove = RulerMove can be bound by name. The same names must come back when the form is
  // written.
  form.AddMethod("RulerClick", vcl::TNotifyEvent([](vcl::TObject*) {}));
  form.AddMethod("RulerMove", vcl::TMouseMoveEvent([](vcl::TObject*, vcl::TShiftState, int, int) {}));
  vcl::AnsiString error;
  ASSERT_TRUE(vcl::ReadComponentText(kForm, form, &error)) << error.str();
  auto* ruler = dynamic_cast<VeZedor2A*>(form.FindComponent("Ruler1"));
  ASSERT_NE(ruler, nullptr);
  EXPECT_EQ(ruler->AUnit(), uInch);
  EXPECT_EQ(ruler->CoordinateSystem(), csBottomRight);
  EXPECT_EQ(ruler->DPI(), 96);
  EXPECT_FALSE(ruler->Degree());
  EXPECT_EQ(ruler->Thick(), 20);
  EXPECT_EQ(ruler->PopupMenu(), form.FindComponent("Menu1"));
  // The comparison above would also hold if the menu were missing and both sides were null; this
  // line rules that out.
  EXPECT_NE(ruler->PopupMenu(), nullptr);
  EXPECT_TRUE(ruler->OnClick);
  EXPECT_TRUE(ruler->OnMouseMove);
  // Catches what the single checks above do not look at, such as the form's font, the order of the
  // lines and any extra property written.
  EXPECT_EQ(vcl::WriteComponentText(form).str(), kForm);
}

}  // namespace
}  // namespace kelvra

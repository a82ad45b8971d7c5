// The document view's state: defaults, the published properties, the mode, grid, sheet
// and view setters with their snapping and repaints, the coordinate mapping, keyboard
// messages and the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "kvdocument_fixture.h"
#include "platform/vcl/formtext.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/registry.h"

namespace kelvra {
namespace {

using test::ViewFixture;

// Counts repaints: in design mode every repaint fires OnPaintGuideLine once.
class StateTest : public ViewFixture {
 protected:
  // No sheet is attached here. Tests that need elements to be picked or painted attach the
  // fixture's sheet themselves.
  StateTest() {
    doc->OnPaintGuideLine = [this](win32::HDC, win32::RECT) { ++repaints; };
  }
  int repaints = 0;
};

TEST_F(StateTest, Defaults) {
  // A separate view without an owner is used, so nothing the fixture sets on doc can hide a
  // default.
  KvDocument fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 105);
  EXPECT_EQ(fresh.Height(), 105);
  EXPECT_TRUE(fresh.ControlStyle().Contains(vcl::csOpaque));
  EXPECT_TRUE(fresh.ControlStyle().Contains(vcl::csReplicatable));
  EXPECT_TRUE(fresh.Design());
  EXPECT_EQ(fresh.RGridSpace(), 1);
  EXPECT_EQ(fresh.DGridSpace(), 8);
  TViewStatus v = fresh.GetViewStatus();
  EXPECT_EQ(v.PosX, 0);
  EXPECT_EQ(v.PosY, 0);
  EXPECT_EQ(v.ZoomNum, 1);
  EXPECT_EQ(v.ZoomDen, 1);
  EXPECT_EQ(fresh.Sheet(), nullptr);
  EXPECT_EQ(fresh.Selected(), nullptr);
  EXPECT_EQ(fresh.ActiveHandle(), 0);
  EXPECT_EQ(fresh.ViewMode, 0);
  EXPECT_TRUE(fresh.ShowNames);
  EXPECT_EQ(fresh.RealPosX(), 0.0);
  EXPECT_EQ(fresh.RealPosY(), 0.0);
  EXPECT_EQ(fresh.DragCursor(), vcl::crDrag);
}

TEST_F(StateTest, PublishedPropertiesAndStoredDefaults) {
  const vcl::TMetaClass& meta = KvDocument::MetaClass();
  std::vector<std::string> names;
  for (const vcl::TPropInfo& p : meta.Properties()) names.push_back(p.Name);
  // Cuts off whatever is listed before Design, so the comparison covers the order and the full
  // tail of the list. If Design were not published, the list would become empty and the comparison
  // would fail.
  names.erase(names.begin(), std::find(names.begin(), names.end(), "Design"));
  EXPECT_EQ(names, (std::vector<std::string>{"Design", "RGridSpace", "DGridSpace", "RealPosX", "RealPosY",
                                             "OnEditPaint", "OnPaintVector", "OnPaintGuideLine", "OnKeyDown",
                                             "OnKeyUp", "OnKeyPress", "Align", "DragCursor", "DragMode", "Enabled",
                                             "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
                                             "OnDblClick", "OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove",
                                             "OnMouseUp", "OnEndDrag", "OnStartDrag"}));
  EXPECT_TRUE(meta.FindProperty("RealPosX")->ReadOnly());

  doc->SetName("Doc");
  form.SetName("Form");
  std::string text = vcl::WriteComponentText(form).str();
  // Values equal to their defaults are left out of the text. The search for GridSpace covers both
  // grid properties, and RealPos covers both positions.
  EXPECT_EQ(text.find("Design"), std::string::npos) << text;
  EXPECT_EQ(text.find("GridSpace"), std::string::npos) << text;
  EXPECT_EQ(text.find("RealPos"), std::string::npos) << text;

  // Both values now differ from their defaults, true and 8, so they have to appear in the text.
  doc->SetDesign(false);
  doc->SetDGridSpace(4);
  text = vcl::WriteComponentText(form).str();
  EXPECT_NE(text.find("Design = False"), std::string::npos) << text;
  EXPECT_NE(text.find("DGridSpace = 4"), std::string::npos) << text;
}

// The grid-space properties store the value and nothing else: no snapping, no repaint.
TEST_F(StateTest, GridSpacePropertiesStoreOnly) {
  // SetPosition stores the values as given: 13 and 21 stay off the grid of 8 even in design mode.
  doc->SetPosition(13, 21);
  repaints = 0;
  const vcl::TPropInfo* p = KvDocument::MetaClass().FindProperty("DGridSpace");
  // Setting through the property record bypasses SetDGridSpace. That setter would have snapped the
  // position to 10 and 20 for a step of 5, and repainted.
  p->Set(*doc, vcl::TPropValue(std::int64_t{5}));
  EXPECT_EQ(doc->DGridSpace(), 5);
  EXPECT_EQ(doc->GetViewStatus().PosX, 13);
  EXPECT_EQ(doc->GetViewStatus().PosY, 21);
  EXPECT_EQ(repaints, 0);
}

TEST_F(StateTest, SettersRepaintOnlyOnChange) {
  struct Case {
    const char* name;
    void (*act)(KvDocument&);
    int repaints;
  };
  // The cases share one view and run in order, so each starts from the state the previous ones
  // left. The grid, for instance, is still 8 when it is set to 8 and only then becomes 4.
  const Case cases[] = {
      {"design unchanged", [](KvDocument& d) { d.SetDesign(true); }, 0},
      {"zoom unchanged", [](KvDocument& d) { d.SetZoom(1, 1); }, 0},
      {"zoom changed", [](KvDocument& d) { d.SetZoom(1, 2); }, 1},
      {"grid unchanged", [](KvDocument& d) { d.SetDGridSpace(8); }, 0},
      {"grid changed", [](KvDocument& d) { d.SetDGridSpace(4); }, 1},
      {"pos unchanged", [](KvDocument& d) { d.SetPosX(0); }, 0},
      {"pos changed", [](KvDocument& d) { d.SetPosY(16); }, 1},
      {"position always", [](KvDocument& d) { d.SetPosition(0, 0); }, 1},
      {"sheet unchanged", [](KvDocument& d) { d.SetSheet(nullptr); }, 0},
      {"paint element", [](KvDocument& d) { d.PaintElement(nullptr); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repaints = 0;
    c.act(*doc);
    EXPECT_EQ(repaints, c.repaints);
  }
}

TEST_F(StateTest, PositionSettersSnapTowardsZeroAndClampAtZero) {
  struct Case {
    bool design;
    std::int32_t rGrid;
    std::int32_t value;
    std::int32_t expected;
  };
  // Design mode snaps to the design grid, still 8 here, and ignores the run grid: 13 gives 8 and 7
  // gives 0. Run mode uses the run grid: with 5, 13 gives 10. A step of 0 means no snapping, but
  // negatives are still raised to 0. A step of -5 acts like 5, since 13 / -5 is -2 and -2 * -5 is
  // 10.
  const Case cases[] = {
      {true, 1, -13, 0},  {true, 1, 13, 8},   {true, 1, 16, 16},  {true, 1, 7, 0},
      {false, 1, 13, 13}, {false, 5, 13, 10}, {false, 0, 13, 13}, {false, 0, -13, 0},
      {false, -5, 13, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.design << " " << c.rGrid << " " << c.value);
    // Starting at 99 keeps the setters from finding their value already in place, as they skip
    // unchanged ones. A new run grid may move it first, to 95 for a step of 5, which is no
    // expected value either.
    doc->SetPosition(99, 99);
    doc->SetDesign(c.design);
    doc->SetRGridSpace(c.rGrid);
    doc->SetPosX(c.value);
    doc->SetPosY(c.value);
    EXPECT_EQ(doc->GetViewStatus().PosX, c.expected);
    EXPECT_EQ(doc->GetViewStatus().PosY, c.expected);
  }
}

// A new grid step snaps the position whichever mode is current; 0 leaves it.
TEST_F(StateTest, GridSettersSnapThePosition) {
  doc->SetDesign(false);
  // Unlike SetPosX and SetPosY, SetPosition does not clamp, so a negative start is possible.
  doc->SetPosition(-13, 21);
  doc->SetDGridSpace(8);  // unchanged: no snap
  EXPECT_EQ(doc->GetViewStatus().PosX, -13);
  // -13 / 4 truncates to -3, giving -12, and 21 gives 20. The design grid snaps here although the
  // view is in run mode.
  doc->SetDGridSpace(4);
  EXPECT_EQ(doc->GetViewStatus().PosX, -12);
  EXPECT_EQ(doc->GetViewStatus().PosY, 20);
  doc->SetRGridSpace(0);
  EXPECT_EQ(doc->RGridSpace(), 0);
  EXPECT_EQ(doc->GetViewStatus().PosX, -12);
  // The sign of the step cancels out: -12 / -5 is 2 and 2 * -5 is -10, while 20 is already a
  // multiple.
  doc->SetRGridSpace(-5);
  EXPECT_EQ(doc->GetViewStatus().PosX, -10);
  EXPECT_EQ(doc->GetViewStatus().PosY, 20);

  // A step of -1 at the most negative position does not overflow.
  doc->SetPosition(INT_MIN, INT_MIN);
  // INT_MIN / -1 has no int result, so dividing and multiplying back without a guard would be
  // undefined.
  doc->SetRGridSpace(-1);
  EXPECT_EQ(doc->GetViewStatus().PosX, INT_MIN);
}

TEST_F(StateTest, SheetAndSelectionSurviveModeAndSheetChanges) {
  auto* a = test::ViewFixture::AddProbe("a", ElementKind::Number, 10, 10, 40, 30);
  doc->SetSheet(&sheet);
  ASSERT_TRUE(doc->Select(win32::POINT{20, 20}, false, false));
  doc->SetDesign(false);
  EXPECT_EQ(doc->Selected(), a);
  // The view holds on to the selected element even with no sheet attached. Code that frees the
  // element has to clear the selection first.
  doc->SetSheet(nullptr);
  EXPECT_EQ(doc->Selected(), a);
}

TEST_F(StateTest, CoordinateMapping) {
  doc->SetPosition(10, -20);
  doc->SetZoom(3, 2);
  // Each coordinate becomes (value - position) * numerator / denominator, multiplying first.
  // Dividing first would make 3 / 2 equal to 1, and the right edge 10 instead of 15.
  win32::RECT r = doc->ChangeRect(win32::RECT{11, 0, 20, 7});
  EXPECT_EQ(r.left, 1);     // (11 - 10) * 3 div 2
  EXPECT_EQ(r.top, 30);     // (0 + 20) * 3 div 2
  EXPECT_EQ(r.right, 15);   // 10 * 3 div 2
  EXPECT_EQ(r.bottom, 40);  // 27 * 3 div 2
  // Both coordinates lie 1 before the view position, giving -3 / 2. Rounding down would yield -2.
  win32::POINT p = doc->ChangePoint(win32::POINT{9, -21});
  EXPECT_EQ(p.x, -1);  // -3 div 2 truncates towards zero
  EXPECT_EQ(p.y, -1);
}

// Keyboard messages stop at the control: not even the framework's default handling sees
// them, and the key events never fire.
TEST_F(StateTest, KeyboardMessagesAreSwallowed) {
  class Spy : public KvDocument {
   public:
    using KvDocument::KvDocument;
    // Records the message and does not pass it on, so the list shows exactly what got past the
    // control's own handling.
    void DefaultHandler(vcl::TMessage& m) override { seen.push_back(m.Msg); }
    std::vector<win32::UINT> seen;
  };
  auto* spy = new Spy(&form);
  spy->SetParent(&form);
  int fired = 0;
  spy->OnKeyDown = [&](vcl::TObject*, win32::WORD&, vcl::TShiftState) { ++fired; };
  spy->OnKeyUp = [&](vcl::TObject*, win32::WORD&, vcl::TShiftState) { ++fired; };
  spy->OnKeyPress = [&](vcl::TObject*, char&) { ++fired; };
  // The form sends key input to its focused control, so without this the keys would not reach the
  // spy.
  form.SetFocusedControl(spy);
  form.FeedKeyDown('A');
  form.FeedChar('a');
  form.FeedKeyUp('A');
  // A message that is not a key shows that the recording works, so the absence of key messages
  // means something.
  spy->Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(fired, 0);
  ASSERT_EQ(spy->seen.size(), 1u);  // only the non-key message
  EXPECT_EQ(spy->seen[0], vcl::CM_MOUSEENTER);
  spy->KeyDown('A');
}

// A form text sets the properties, binds the events to the host's handlers by name and
// the popup menu by its name, and is written back with them.
TEST_F(StateTest, FormTextWithEventsAndAPopupMenu) {
  // The reader creates objects from the class names in the text, so the classes must be registered
  // first.
  vcl::RunRegisterProcs();
  vcl::TForm host(nullptr);
  int guides = 0, downs = 0;
  // The text refers to handlers by these names, so they have to be known to the host before it is
  // read.
  host.AddMethod("DocGuide", TDocPaintEvent([&](win32::HDC, win32::RECT) { ++guides; }));
  host.AddMethod("DocDown", vcl::TMouseEvent([&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
                   ++downs;
                 }));
  // Doc names Menu1 before the text defines it, so the reference can be resolved only once the
  // menu exists.
  const std::string text =
      "object Host: TForm\n"
      "  Width = 200\n"
      "  Height = 150\n"
      "  object Doc: KvDocument\n"
      "    Width = 120\n"
      "    Height = 100\n"
      "    Design = False\n"
      "    DGridSpace = 4\n"
      "    PopupMenu = Menu1\n"
      "    OnPaintGuideLine = DocGuide\n"
      "    OnMouseDown = DocDown\n"
      "  end\n"
      "  object Menu1: TPopupMenu\n"
      "  end\n"
      "end\n";
  vcl::AnsiString error;
  ASSERT_TRUE(vcl::ReadComponentText(text, host, &error)) << error.str();
  auto* read = dynamic_cast<KvDocument*>(host.FindComponent("Doc"));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->Design());
  EXPECT_EQ(read->DGridSpace(), 4);
  EXPECT_EQ(read->PopupMenu(), host.FindComponent("Menu1"));
  read->Refresh();
  // Exactly one call: reading the text painted no guide lines, and Refresh does so once even with
  // Design off.
  EXPECT_EQ(guides, 1);
  host.FeedMouseDown(vcl::mbLeft, 10, 10);
  EXPECT_EQ(downs, 1);
  const std::string written = vcl::WriteComponentText(host).str();
  for (const char* line : {"Design = False", "DGridSpace = 4", "PopupMenu = Menu1", "OnPaintGuideLine = DocGuide",
                           "OnMouseDown = DocDown"}) {
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
  }

  vcl::TForm other(nullptr);
  // A handler name the host does not know makes the whole read fail, and the error text carries
  // that name.
  EXPECT_FALSE(vcl::ReadComponentText(
      "object Other: TForm\n  object Doc: KvDocument\n    OnPaintVector = Missing\n  end\nend\n", other, &error));
  EXPECT_NE(error.str().find("Missing"), std::string::npos) << error.str();
}

TEST_F(StateTest, RegistersOnTheKelvraPage) {
  vcl::RunRegisterProcs();
  EXPECT_EQ(vcl::PalettePageOf(&KvDocument::MetaClass()), "Kelvra");
  // Registering a second time must leave the class on the same page.
  kvdocument::Register();
  EXPECT_EQ(vcl::PalettePageOf(&KvDocument::MetaClass()), "Kelvra");
  vcl::TComponentClass cls = vcl::FindComponentClass("KvDocument");
  ASSERT_EQ(cls, &KvDocument::MetaClass());
  // The form is passed as owner and frees the component, so the test does not delete it.
  vcl::TComponent* made = cls->Create(&form);
  EXPECT_NE(dynamic_cast<KvDocument*>(made), nullptr);
}

// Zero zooms and negative grid spaces are the caller's fault, but harmless: no division
// by zero, no endless grid, mouse positions map onto the view position.
TEST_F(StateTest, ZeroZoomAndNegativeGridsAreHarmless) {
  test::ViewFixture::AddProbe("a", ElementKind::Number, 10, 10, 40, 30);
  doc->SetSheet(&sheet);
  int downs = 0;
  win32::POINT at{-1, -1};
  doc->OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int x, int y) {
    ++downs;
    at = {x, y};
  };
  // Covers a zero in the numerator, in the denominator and in both, and a negative zoom.
  const std::pair<int, int> zooms[] = {{0, 1}, {1, 0}, {0, 0}, {-1, 2}};
  for (auto [num, den] : zooms) {
    SCOPED_TRACE(testing::Message() << num << "/" << den);
    doc->SetPosition(40, 8);
    doc->SetZoom(num, den);
    // 40 and 8 are multiples of 8, so the snap to a step of -8 leaves the position where it was
    // set.
    doc->SetDGridSpace(-8);
    doc->RectPaint(win32::RECT{0, 0, 50, 50});
    form.FeedMouseDown(vcl::mbLeft, 13, 21);
    // The release ends whatever the press began, so the next zoom does not start in the middle of
    // a drag.
    form.FeedMouseUp(vcl::mbLeft, 13, 21);
    // Going back to 8 makes the next round's -8 a change again, as the setter ignores an unchanged
    // step.
    doc->SetDGridSpace(8);
  }
  // One press per zoom: each still reaches the mouse event.
  EXPECT_EQ(downs, 4);
  // A floating-point division by zero gives infinity or NaN instead of stopping the test, so the
  // value itself is checked.
  EXPECT_TRUE(std::isfinite(doc->RealPosX()));
}

}  // namespace
}  // namespace kelvra

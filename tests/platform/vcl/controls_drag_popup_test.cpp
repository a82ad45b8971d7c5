// Dragging between controls, the popup menu of a right click, hints that follow their
// parent, a control's own colour, and mouse words read signed and unsigned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"

namespace vcl {
namespace {

std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// A form with three controls in a row, each 40 pixels wide, starting at x = 0, 50 and 100: one to
// drag, one that accepts and one that refuses. The handlers write to one log, so a test can
// compare the exact order of events. Positions in the log are relative to the control, so form
// point (60,5) is 10,5 on the target.
struct Drag : ::testing::Test {
  std::vector<std::string> log;
  // Declared after the log and before the controls: the controls are constructed with the form's
  // address, and the log is destroyed after the form, so it outlives anything that writes to it.
  TForm form{nullptr};
  TGraphicControl* source = new TGraphicControl(&form);
  TGraphicControl* target = new TGraphicControl(&form);
  TGraphicControl* refuser = new TGraphicControl(&form);
  void SetUp() override {
    form.SetBounds(0, 0, 200, 50);
    source->SetBounds(0, 0, 40, 40);
    target->SetBounds(50, 0, 40, 40);
    refuser->SetBounds(100, 0, 40, 40);
    for (TControl* c : {static_cast<TControl*>(source), static_cast<TControl*>(target), static_cast<TControl*>(refuser)})
      c->SetParent(&form);
    source->SetName("source");
    target->SetName("target");
    refuser->SetName("refuser");
    source->SetDragCursor(crMultiDrag);
    source->OnStartDrag = [this](TObject*, TDragObject*&) { log.push_back("start"); };
    source->OnEndDrag = [this](TObject*, TObject* t, int x, int y) {
      // The target is null when nobody took the drop, and the log then says "none".
      log.push_back("end " + (t ? dynamic_cast<TComponent*>(t)->Name().str() : std::string("none")) + " " + Pos(x, y));
    };
    source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("source down"); };
    target->OnDragOver = [this](TObject*, TObject* src, int x, int y, TDragState st, bool& accept) {
      // Indexed by the drag state, so the words must stay in the order of the TDragState values.
      const char* names[] = {"enter", "leave", "move"};
      log.push_back(std::string("over ") + names[st] + " " + Pos(x, y) + (src == source ? " from source" : ""));
      accept = true;
    };
    target->OnDragDrop = [this](TObject*, TObject*, int x, int y) { log.push_back("drop " + Pos(x, y)); };
    target->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("target up"); };
    refuser->OnDragOver = [this](TObject*, TObject*, int, int, TDragState, bool& accept) {
      log.push_back("refuser over");
      accept = false;
    };
  }
};

// With dmAutomatic the press itself starts the drag, so neither "source down" nor "target up"
// appears in the log. A move onto a new control sends leave to the old one and enter to the new
// one, without a move event.
TEST_F(Drag, AutomaticDragRunsFromPressToDropWithoutMouseEvents) {
  source->SetDragMode(dmAutomatic);
  form.FeedMouseDown(mbLeft, 10, 10);
  EXPECT_TRUE(source->Dragging());
  EXPECT_EQ(form.CurrentCursor(), crNoDrop) << "the source accepts nothing";
  form.FeedMouseMove(60, 5);
  EXPECT_EQ(form.CurrentCursor(), crMultiDrag);
  form.FeedMouseMove(61, 6);
  // The target is told of the leave at the new pointer position in its own coordinates: 110 - 50 =
  // 60, beyond its 40-pixel width.
  form.FeedMouseMove(110, 6);
  EXPECT_EQ(form.CurrentCursor(), crNoDrop);
  form.FeedMouseMove(62, 7);
  // The release first reports a move to the new point, 63 - 50 = 13, and then drops there.
  form.FeedMouseUp(mbLeft, 63, 8);
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(log, (std::vector<std::string>{"start", "over enter 10,5 from source", "over move 11,6 from source",
                                           "over leave 60,6 from source", "refuser over",
                                           "refuser over", "over enter 12,7 from source", "over move 13,8 from source", "drop 13,8",
                                           "end target 13,8"}));
}

// BeginDrag(false) logs "start" at the press, but controls hear of the drag once the pointer has
// moved far enough. Every way out, whether escape, refusal or early release, must still end in
// exactly one "end", so that start and end stay paired.
TEST_F(Drag, ManualDragWaitsForTheThresholdAndCancels) {
  source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    log.push_back("source down");
    source->BeginDrag(false);
  };
  form.FeedMouseDown(mbLeft, 10, 10);
  form.FeedMouseMove(14, 10);  // under the 5-pixel threshold: nothing yet
  EXPECT_EQ(log, (std::vector<std::string>{"source down", "start"}));
  EXPECT_EQ(source->MouseCapture(), false) << "a drag takes over the mouse from the capture";
  form.FeedMouseMove(60, 10);
  form.FeedKeyDown(VK_ESCAPE);
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(log.back(), "end none 0,0");
  // The leave carries the last pointer position, form (60,10) seen from the target, while the end
  // of a cancelled drag has no target and reports 0,0.
  EXPECT_EQ(log[log.size() - 2], "over leave 10,10 from source");

  // A drop where nobody accepts ends with no target; a release before the threshold too.
  log.clear();
  form.FeedMouseDown(mbLeft, 10, 10);
  form.FeedMouseMove(110, 10);
  form.FeedMouseUp(mbLeft, 110, 10);
  // Enter, move, and leave as the drop finds no taker.
  EXPECT_EQ(log, (std::vector<std::string>{"source down", "start", "refuser over", "refuser over", "refuser over",
                                           "end none 0,0"}));
  log.clear();
  form.Elapse(1000);
  form.FeedMouseDown(mbLeft, 10, 10);
  // One pixel of movement stays under the threshold, so no control sees a drag-over.
  form.FeedMouseUp(mbLeft, 11, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"source down", "start", "end none 0,0"}));
}

// A right button release runs in a fixed order: the control's own mouse-up, the menu's OnPopup,
// then the host's hook. The mouse-up gets a position in the control, 6,6, while the hook gets
// 36,16, which is the point as fed to the form.
TEST(PopupMenu, ARightClickAsksTheHostToShowIt) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 100, 50);
  auto* c = new TGraphicControl(&form);
  c->SetBounds(30, 10, 20, 20);
  c->SetParent(&form);
  auto* menu = new TPopupMenu(&form);
  std::vector<std::string> log;
  c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) { log.push_back("up " + Pos(x, y)); };
  menu->OnPopup = [&](TObject*) { log.push_back("popup"); };
  // The hook is global and captures this test's locals by reference, so the previous one has to be
  // put back before they go out of scope.
  TPopupMenuHook old = SetPopupMenuHook([&](TPopupMenu* m, int x, int y) {
    log.push_back("show " + Pos(x, y) + (m == menu && m->PopupComponent() == c ? " for c" : ""));
  });
  form.FeedMouseDown(mbRight, 35, 15);
  form.FeedMouseUp(mbRight, 35, 15);
  EXPECT_EQ(log, (std::vector<std::string>{"up 5,5"})) << "no menu set: no popup";
  c->SetPopupMenu(menu);
  form.FeedMouseDown(mbRight, 36, 16);
  form.FeedMouseUp(mbRight, 36, 16);
  // A left click on the same control adds just its "up 6,6", which shows that the menu answers to
  // the right button.
  form.FeedMouseDown(mbLeft, 36, 16);
  form.FeedMouseUp(mbLeft, 36, 16);
  EXPECT_EQ(log, (std::vector<std::string>{"up 5,5", "up 6,6", "popup", "show 36,16 for c", "up 6,6"}));
  // With AutoPopup off the menu is still attached, but the release reaches the control's handler
  // and nothing else.
  menu->SetAutoPopup(false);
  log.clear();
  form.FeedMouseUp(mbRight, 36, 16);
  EXPECT_EQ(log, (std::vector<std::string>{"up 6,6"}));
  SetPopupMenuHook(old);
}

TEST(Hints, SettingShowHintEndsParentShowHintAndChildrenFollowTheirParent) {
  TForm form(nullptr);
  auto* c = new TGraphicControl(&form);
  c->SetParent(&form);
  EXPECT_TRUE(c->ParentShowHint());
  form.SetShowHint(true);
  EXPECT_TRUE(c->ShowHint()) << "a child that follows its parent takes the parent's value";
  EXPECT_TRUE(c->ParentShowHint());
  c->SetShowHint(false);
  EXPECT_FALSE(c->ParentShowHint());
  // Switching off and on again makes the form pass through a real change, which a child that still
  // followed would have picked up.
  form.SetShowHint(false);
  form.SetShowHint(true);
  EXPECT_FALSE(c->ShowHint()) << "no longer follows";
  // Following again takes over the parent's current value at once, without waiting for its next
  // change.
  c->SetParentShowHint(true);
  EXPECT_TRUE(c->ShowHint());
}

// Keeps its colour in a field of its own, as the pickers do.
class OwnColor : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  // Getter and setter are both overridden, so code that used the base class's stored colour
  // directly would miss this field.
  TColor Color() const override { return mine; }
  void SetColor(TColor Value) override {
    mine = Value;
    ++sets;
  }
  TColor mine = clBlack;
  int sets = 0;
};

TEST(Colour, ParentColourAndThePublishedPropertyReachAnOverride) {
  TForm form(nullptr);
  auto* c = new OwnColor(&form);
  c->SetParent(&form);
  // The field starts as clBlack, so finding clBtnFace here proves that SetParent went through the
  // overridden setter.
  EXPECT_EQ(c->mine, clBtnFace) << "placing it passes the parent's colour";
  form.SetColor(clRed);
  EXPECT_EQ(c->mine, clRed);
  // The property is looked up on TControl, yet it must reach the override through the virtual
  // calls. Colours travel as std::int64_t in the property value; std::get throws if Get returns
  // another type.
  TControl::InheritedProperty("Color").Set(*c, TPropValue(std::int64_t{clBlue}));
  EXPECT_EQ(c->mine, clBlue);
  EXPECT_EQ(std::get<std::int64_t>(TControl::InheritedProperty("Color").Get(*c)), clBlue);
}

TEST(MouseWords, ReadSignedThroughTheMouseRecordAndUnsignedThroughTheWords) {
  // -5 does not fit an unsigned word and is stored as 65536 - 5 = 65531. The mouse record reads
  // the word as signed and gets -5 back, while the plain word readers give 65531. The y value,
  // 4464, reads the same either way.
  TMessage m{WM_MOUSEMOVE, 0, MousePosToLParam(-5, 70000 - 65536), 0};
  EXPECT_EQ(TWMMouse::From(m).XPos, -5);
  EXPECT_EQ(m.LParamLo(), 65531);
  EXPECT_EQ(win32::LOWORD(static_cast<win32::DWORD>(m.LParam)), 65531);
  EXPECT_EQ(m.LParamHi(), 70000 - 65536);
  // The low word is all ones, so a signed reading would give -1, and a sign carried into the high
  // word would spoil the 1 there.
  TMessage w{WM_MOUSEMOVE, 0x0001FFFF, 0, 0};
  EXPECT_EQ(w.WParamLo(), 0xFFFF);
  EXPECT_EQ(w.WParamHi(), 1);
}

}  // namespace
}  // namespace vcl

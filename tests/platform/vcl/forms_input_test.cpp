// Input fed to the form: capture while the left button is down, leave and enter as the
// pointer crosses controls, double clicks by time and distance, cursors and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/forms.h"

namespace vcl {
namespace {

// Logs the messages it receives.
class Probe : public TGraphicControl {
 public:
  // The log belongs to the fixture and is shared by both probes, which keeps their lines in one
  // order.
  Probe(TComponent* owner, std::vector<std::string>* log) : TGraphicControl(owner), log_(log) {}
  // Logs before the inherited call, so the line is there before any event the message sets off.
  // Messages without a word in the switch are passed on unlogged.
  void Dispatch(TMessage& m) override {
    std::string what;
    switch (m.Msg) {
      case WM_MOUSEMOVE: what = "move"; break;
      case WM_LBUTTONDOWN: what = "down"; break;
      case WM_LBUTTONDBLCLK: what = "dblclk"; break;
      case WM_LBUTTONUP: what = "up"; break;
      case WM_RBUTTONDOWN: what = "rdown"; break;
      case CM_MOUSELEAVE: what = "leave"; break;
      case CM_MOUSEENTER: what = "enter"; break;
      case WM_KEYDOWN: what = "key " + std::to_string(m.WParam); break;
      default: break;
    }
    if (!what.empty()) {
      // The position is added for the mouse message range alone, as keys, enter and leave are
      // logged without one.
      bool mouse = m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_MBUTTONDBLCLK;
      log_->push_back(Name().str() + " " + what +
                      (mouse ? " " + std::to_string(LParamX(m.LParam)) + "," + std::to_string(LParamY(m.LParam)) : ""));
    }
    TGraphicControl::Dispatch(m);
  }

 private:
  std::vector<std::string>* log_;
};

// The log is declared before the form and so outlives it: the form frees a and b, which hold a
// pointer to the log.
struct FormInput : ::testing::Test {
  std::vector<std::string> log;
  TForm form{nullptr};
  Probe* a = new Probe(&form, &log);
  Probe* b = new Probe(&form, &log);
  void SetUp() override {
    form.SetBounds(0, 0, 100, 50);
    a->SetName("a");
    b->SetName("b");
    a->SetBounds(0, 0, 40, 40);
    b->SetBounds(50, 0, 40, 40);
    a->SetParent(&form);
    b->SetParent(&form);
  }
};

TEST_F(FormInput, CaptureKeepsTheMessagesWhileLeaveFollowsThePointer) {
  form.FeedMouseMove(10, 10);
  form.FeedMouseDown(mbLeft, 10, 10);
  form.FeedMouseMove(60, 10);  // over b, a holds the capture
  form.FeedMouseUp(mbLeft, 60, 10);
  form.FeedMouseMove(61, 10);
  form.FeedMouseLeave();
  // The move is delivered first, then leave and enter. During the capture a still gets the move
  // and the release at 60,10, while b is already entered. After the release b gets 61 - 50 = 11.
  EXPECT_EQ(log, (std::vector<std::string>{"a move 10,10", "a enter", "a down 10,10", "a move 60,10", "a leave",
                                           "b enter", "a up 60,10", "b move 11,10", "b leave"}));
}

TEST_F(FormInput, RightPressDoesNotCapture) {
  form.FeedMouseDown(mbRight, 10, 10);
  form.FeedMouseMove(60, 10);
  // The press alone enters a, as no move came before it. With no capture the next move goes
  // straight to b, at 60 - 50 = 10.
  EXPECT_EQ(log, (std::vector<std::string>{"a rdown 10,10", "a enter", "b move 10,10", "a leave", "b enter"}));
}

TEST_F(FormInput, DoubleClicksByTimeAndDistance) {
  struct Case {
    const char* name;
    unsigned wait;
    int dx, dy;
    bool dbl;
  };
  // The time limit is inclusive: 500 still pairs and 501 does not. Offsets of 1 and -2 are near
  // enough, while 3 along either axis, in either direction, is too far.
  const Case cases[] = {{"quick and close", 100, 1, -2, true},
                        {"at the time limit", 500, 0, 0, true},
                        {"too slow", 501, 0, 0, false},
                        {"too far across", 100, 3, 0, false},
                        {"too far down", 100, 0, -3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.Elapse(10000);  // forget earlier presses
    form.FeedMouseDown(mbLeft, 20, 20);
    form.FeedMouseUp(mbLeft, 20, 20);
    form.Elapse(c.wait);
    // Drops the first press and release, so that the front of the log is the second press.
    log.clear();
    form.FeedMouseDown(mbLeft, 20 + c.dx, 20 + c.dy);
    form.FeedMouseUp(mbLeft, 20 + c.dx, 20 + c.dy);
    ASSERT_FALSE(log.empty());
    // Eight characters hold "a dblclk" in full. The plain presses log 20,20, 23,20 and 20,17, and
    // as x starts with 2 each time, one prefix fits them all.
    EXPECT_EQ(log.front().substr(0, 8), c.dbl ? "a dblclk" : "a down 2");
  }
  // After a double click the next press starts again.
  form.Elapse(10000);
  form.FeedMouseDown(mbLeft, 20, 20);
  form.FeedMouseUp(mbLeft, 20, 20);
  form.FeedMouseDown(mbLeft, 20, 20);
  form.FeedMouseUp(mbLeft, 20, 20);
  log.clear();
  form.FeedMouseDown(mbLeft, 20, 20);
  // No time has passed since the second press, yet the third is a plain one: a double click uses
  // up the press it was paired with.
  EXPECT_EQ(log.front(), "a down 20,20");
}

TEST_F(FormInput, ADoubleClickFiresOnDblClickAndAPressWithDouble) {
  std::vector<std::string> events;
  a->OnClick = [&](TObject*) { events.push_back("click"); };
  a->OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
  a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
    events.push_back(s.Contains(ssDouble) ? "down double" : "down");
  };
  form.FeedMouseDown(mbLeft, 5, 5);
  form.FeedMouseUp(mbLeft, 5, 5);
  form.Elapse(200);
  form.FeedMouseDown(mbLeft, 6, 5);
  form.FeedMouseUp(mbLeft, 6, 5);
  // The second release adds no click, since the double click took the place of the press that
  // would have led to one.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "dblclick", "down double"}));
}

TEST_F(FormInput, ShiftKeysReachTheMouseEvents) {
  TShiftState seen;
  a->OnMouseMove = [&](TObject*, TShiftState s, int, int) { seen = s; };
  form.FeedMouseDown(mbLeft, 5, 5);
  form.FeedMouseMove(6, 5, {ssShift, ssAlt});
  // The call passes just the keys. ssLeft is added by the form, which remembers the press fed
  // before.
  EXPECT_EQ(seen, (TShiftState{ssShift, ssAlt, ssLeft}));
  form.FeedMouseMove(7, 5, {ssCtrl});
  // Shift and Alt are gone: the keys are those of the latest call and are not carried over from
  // the last move.
  EXPECT_EQ(seen, (TShiftState{ssCtrl, ssLeft}));
}

TEST_F(FormInput, TheCursorIsThatOfTheControlUnderThePointerOrHoldingTheCapture) {
  a->SetCursor(crSizeAll);
  form.FeedMouseMove(10, 10);
  EXPECT_EQ(form.CurrentCursor(), crSizeAll);
  form.FeedMouseMove(60, 10);  // b says crDefault, and so does the form
  EXPECT_EQ(form.CurrentCursor(), crArrow);
  form.SetCursor(crHandPoint);
  // The form's new cursor counts at once, without another move, because b under the pointer still
  // has crDefault.
  EXPECT_EQ(form.CurrentCursor(), crHandPoint);
  form.FeedMouseMove(10, 10);
  form.FeedMouseDown(mbLeft, 10, 10);
  form.FeedMouseMove(60, 10);
  // The pointer is over b again, but a took the capture with the press, and so its cursor stays.
  EXPECT_EQ(form.CurrentCursor(), crSizeAll);
}

TEST_F(FormInput, KeysGoToTheFocusedControl) {
  std::vector<std::string> formKeys;
  form.OnKeyDown = [&](TObject*, win32::WORD& key, TShiftState s) {
    formKeys.push_back(std::to_string(key) + (s.Contains(ssCtrl) ? " ctrl" : ""));
  };
  // No control has the focus yet, so the key goes to the form's own handler.
  form.FeedKeyDown(65, {ssCtrl});
  form.SetFocusedControl(b);
  form.FeedKeyDown(66);
  // The second key went to b alone, so the form's handler did not see it.
  EXPECT_EQ(formKeys, (std::vector<std::string>{"65 ctrl"}));
  EXPECT_EQ(log, (std::vector<std::string>{"b key 66"}));
}

}  // namespace
}  // namespace vcl

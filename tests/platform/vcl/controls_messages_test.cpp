// A control's default message handling: positions unpacked from LParam, mouse messages
// turned into the virtual mouse calls and events, clicks and double clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/controls.h"

namespace vcl {
namespace {

// Records every event it fires, one line each.
struct Recorder {
  std::vector<std::string> log;
  // The handlers capture this, so the recorder must stay where it is for as long as the control
  // can fire them. A copy of it would get no lines of its own.
  void Attach(TControl& c) {
    c.OnClick = [this](TObject*) { log.push_back("click"); };
    c.OnDblClick = [this](TObject*) { log.push_back("dblclick"); };
    c.OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back("down " + Button(b) + " " + Shift(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseMove = [this](TObject*, TShiftState s, int x, int y) {
      log.push_back("move " + Shift(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    c.OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back("up " + Button(b) + " " + Shift(s) + " " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  // Whatever is neither left nor right is logged as M.
  static std::string Button(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  // Builds the state by walking the elements from ssShift to ssDouble, so the letters come out in
  // that order however the set was filled. Capitals are keys, apart from D for ssDouble, and small
  // letters are buttons: Ctrl with the left button held gives "Cl". An empty set gives "-", which
  // keeps the log line at the same number of words.
  static std::string Shift(TShiftState s) {
    std::string out;
    // Indexed by the element's own value, so this list has to change together with
    // TShiftStateElement.
    const char* names[] = {"S", "A", "C", "l", "r", "m", "D"};
    for (int i = ssShift; i <= ssDouble; ++i) {
      if (s.Contains(static_cast<TShiftStateElement>(i))) out += names[i];
    }
    return out.empty() ? "-" : out;
  }
};

TEST(ControlsMessages, LParamPacksSignedSixteenBitCoordinates) {
  struct Case {
    int x, y;
    win32::LPARAM packed;
  };
  // The low word is x and the high word y, both in two's complement: 0x0002FFFF is x = -1 and y =
  // 2. The last case goes through int32 so that its top bit is carried on as a sign where LPARAM
  // is wider than 32 bits.
  const Case cases[] = {{0, 0, 0}, {13, 21, 0x0015000D}, {-1, 2, 0x0002FFFF}, {5, -3, static_cast<win32::LPARAM>(static_cast<std::int32_t>(0xFFFD0005))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(MousePosToLParam(c.x, c.y), c.packed);
    EXPECT_EQ(LParamX(c.packed), c.x);
    EXPECT_EQ(LParamY(c.packed), c.y);
  }
}

TEST(ControlsMessages, DefaultHandlingFiresEventsWithShiftState) {
  TControl c(nullptr);
  c.SetBounds(0, 0, 50, 40);
  Recorder r;
  r.Attach(c);
  c.Perform(WM_MOUSEMOVE, MK_SHIFT, MousePosToLParam(3, 4));
  c.Perform(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MousePosToLParam(10, 11));
  c.Perform(WM_LBUTTONUP, 0, MousePosToLParam(12, 13));
  c.Perform(WM_RBUTTONDOWN, MK_RBUTTON, MousePosToLParam(1, 2));
  c.Perform(WM_RBUTTONUP, 0, MousePosToLParam(1, 2));
  // The click comes before the up event of the same release. A release sent with no key flags logs
  // "-", as the released button is not in the state. The right button gives down and up but no
  // click.
  EXPECT_EQ(r.log, (std::vector<std::string>{"move S 3,4", "down L Cl 10,11", "click", "up L - 12,13", "down R r 1,2",
                                             "up R - 1,2"}));
}

TEST(ControlsMessages, ClickOnlyWhenReleasedInside) {
  TControl c(nullptr);
  c.SetBounds(0, 0, 20, 20);
  Recorder r;
  r.Attach(c);
  c.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MousePosToLParam(5, 5));
  // x = 25 lies past the width of 20. The up event still fires with that position, and just the
  // click is dropped.
  c.Perform(WM_LBUTTONUP, 0, MousePosToLParam(25, 5));  // released outside
  EXPECT_EQ(r.log, (std::vector<std::string>{"down L l 5,5", "up L - 25,5"}));
}

TEST(ControlsMessages, DoubleClickFiresDblClickThenDownWithDouble) {
  TControl c(nullptr);
  c.SetBounds(0, 0, 20, 20);
  Recorder r;
  r.Attach(c);
  // The double click message arrives without an earlier press, so ssDouble in "lD" comes from the
  // message and not from counting presses.
  c.Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MousePosToLParam(5, 6));
  c.Perform(WM_LBUTTONUP, 0, MousePosToLParam(5, 6));
  // The release after a double click is no click: the press set no click state.
  EXPECT_EQ(r.log, (std::vector<std::string>{"dblclick", "down L lD 5,6", "up L - 5,6"}));
}

TEST(ControlsMessages, WithoutDoubleClickStyleADoubleClickIsAPress) {
  TControl c(nullptr);
  c.SetBounds(0, 0, 20, 20);
  // The set difference takes out one style and leaves the others. The same message then counts as
  // a plain press: no D in the state, and the release gives a click.
  c.SetControlStyle(c.ControlStyle() - TControlStyle{csDoubleClicks});
  Recorder r;
  r.Attach(c);
  c.Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MousePosToLParam(5, 6));
  c.Perform(WM_LBUTTONUP, 0, MousePosToLParam(5, 6));
  EXPECT_EQ(r.log, (std::vector<std::string>{"down L l 5,6", "click", "up L - 5,6"}));
}

// A control that takes the mouse messages itself, as the pickers do, and passes the
// rest on.
class Swallower : public TControl {
 public:
  using TControl::TControl;
  std::vector<std::string> seen;
  // Returning without the inherited call is what keeps the message from the default handling, so
  // no event fires for it. Messages not taken here must reach TControl::Dispatch, or the control
  // would lose its moves and releases.
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == CM_MOUSELEAVE) {
      seen.push_back(m.Msg == CM_MOUSELEAVE ? "leave" : "down " + std::to_string(LParamX(m.LParam)));
      return;
    }
    TControl::Dispatch(m);
  }
};

TEST(ControlsMessages, OverriddenDispatchSeesMessagesBeforeTheDefault) {
  Swallower c(nullptr);
  c.SetBounds(0, 0, 20, 20);
  Recorder r;
  r.Attach(c);
  c.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MousePosToLParam(7, 1));
  c.Perform(CM_MOUSELEAVE, 0, 0);
  c.Perform(WM_MOUSEMOVE, 0, MousePosToLParam(2, 3));
  EXPECT_EQ(c.seen, (std::vector<std::string>{"down 7", "leave"}));
  EXPECT_EQ(r.log, (std::vector<std::string>{"move - 2,3"}));
}

// The protected virtual mouse calls are what descendants override.
class Overrider : public TControl {
 public:
  using TControl::TControl;
  std::vector<std::string> calls;

 protected:
  // There is no inherited call here, so OnMouseDown does not fire. MouseMove below does make the
  // call, and its event still arrives.
  void MouseDown(TMouseButton, TShiftState, int X, int Y) override {
    calls.push_back("MouseDown " + std::to_string(X) + "," + std::to_string(Y));
  }
  void MouseMove(TShiftState Shift, int X, int Y) override {
    calls.push_back("MouseMove");
    TControl::MouseMove(Shift, X, Y);
  }
};

TEST(ControlsMessages, VirtualMouseCallsCanReplaceTheEvents) {
  Overrider c(nullptr);
  c.SetBounds(0, 0, 20, 20);
  Recorder r;
  r.Attach(c);
  c.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MousePosToLParam(4, 5));
  c.Perform(WM_MOUSEMOVE, MK_LBUTTON, MousePosToLParam(6, 7));
  EXPECT_EQ(c.calls, (std::vector<std::string>{"MouseDown 4,5", "MouseMove"}));
  // The press is missing here because the override kept it, while the move shows up in both logs.
  EXPECT_EQ(r.log, (std::vector<std::string>{"move l 6,7"}));
}

}  // namespace
}  // namespace vcl

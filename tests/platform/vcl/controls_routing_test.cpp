// A window passes mouse messages to the child under the point, in the child's own
// coordinates, or to the child holding the capture; and lays out aligned children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/controls.h"

namespace vcl {
namespace {

// The window is declared before the children because their initialisers pass its address as owner.
// The owner frees them, so the fixture has no deletes.
struct Routing : ::testing::Test {
  TWinControl window{nullptr};
  TControl* a = new TControl(&window);
  TControl* b = new TControl(&window);
  std::vector<std::string> log;

  void SetUp() override {
    window.SetBounds(0, 0, 100, 100);
    a->SetName("a");
    b->SetName("b");
    a->SetBounds(10, 10, 30, 30);
    b->SetBounds(50, 10, 30, 30);
    for (TControl* c : {static_cast<TControl*>(&window), a, b}) {
      // The window goes through the same loop to get its handlers, but it must not become its own
      // parent.
      c->SetParent(c == &window ? nullptr : &window);
      std::string name = c == &window ? "w" : c->Name().str();
      // The name is captured by value, since the local string is gone after this turn of the loop.
      c->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
      };
      c->OnMouseMove = [this, name](TObject*, TShiftState, int x, int y) {
        log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
      };
      c->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
      };
    }
  }
  // Takes window coordinates and always performs the message on the window, which leaves the
  // choice of the receiver to the routing under test.
  void Send(win32::UINT msg, win32::WPARAM keys, int x, int y) { window.Perform(msg, keys, MousePosToLParam(x, y)); }
};

TEST_F(Routing, MessagesGoToTheChildUnderThePointInItsCoordinates) {
  Send(WM_MOUSEMOVE, 0, 15, 20);
  Send(WM_MOUSEMOVE, 0, 60, 12);
  Send(WM_MOUSEMOVE, 0, 45, 50);
  // The child's origin is subtracted: 15,20 less a's 10,10 is 5,10, and 60,12 less b's 50,10 is
  // 10,2. The point 45,50 lies in neither child and stays as it is.
  EXPECT_EQ(log, (std::vector<std::string>{"a move 5,10", "b move 10,2", "w move 45,50"}));
}

TEST_F(Routing, LeftPressCapturesUntilRelease) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  EXPECT_TRUE(a->MouseCapture());
  Send(WM_MOUSEMOVE, MK_LBUTTON, 60, 20);  // over b, but a holds the capture
  Send(WM_MOUSEMOVE, MK_LBUTTON, 2, 3);    // left of and above a: negative
  Send(WM_LBUTTONUP, 0, 60, 20);
  EXPECT_FALSE(a->MouseCapture());
  Send(WM_MOUSEMOVE, 0, 60, 20);
  // While a holds the capture its origin is used wherever the point lies: 60 - 10 = 50 and 2 - 10
  // = -8. The capture ends with the release, so the same point 60,20 then goes to b as 10,10.
  EXPECT_EQ(log, (std::vector<std::string>{"a down 10,10", "a move 50,10", "a move -8,-7", "a up 50,10",
                                           "b move 10,10"}));
}

TEST_F(Routing, HiddenAndDisabledChildrenAreSkipped) {
  b->SetBounds(10, 10, 30, 30);  // b now lies over a
  Send(WM_MOUSEMOVE, 0, 20, 20);
  b->SetEnabled(false);
  Send(WM_MOUSEMOVE, 0, 20, 20);
  a->SetVisible(false);
  Send(WM_MOUSEMOVE, 0, 20, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"b move 10,10", "a move 10,10", "w move 20,20"}));
  // With true as the second argument a disabled control is found as well: b is still disabled
  // here, yet it is the answer.
  EXPECT_EQ(window.ControlAtPos(Point(20, 20), true), b);
}

TEST_F(Routing, DestroyingTheCapturingChildReleasesTheCapture) {
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
  // The child goes while it holds the capture. The window has to drop it both as capture and as
  // child, or the next move would be sent to a freed control.
  delete a;
  EXPECT_EQ(window.CaptureControl(), nullptr);
  EXPECT_EQ(window.ControlCount(), 1);
  Send(WM_MOUSEMOVE, MK_LBUTTON, 20, 20);
  EXPECT_EQ(log.back(), "w move 20,20");
}

TEST(Align, ChildrenTakeSpaceFromTheEdgesInAlignOrder) {
  TWinControl window(nullptr);
  window.SetBounds(0, 0, 200, 100);
  auto* client = new TControl(&window);
  auto* top = new TControl(&window);
  auto* left = new TControl(&window);
  auto* bottom = new TControl(&window);
  top->SetHeight(20);
  left->SetWidth(30);
  bottom->SetHeight(10);
  for (TControl* c : {client, top, left, bottom}) c->SetParent(&window);
  // The client control is added and aligned first, yet it ends up with what the other three leave.
  // Top and bottom take the full width before left is placed, so left runs from 20 to 90 and not
  // from 0 to 100.
  client->SetAlign(alClient);
  top->SetAlign(alTop);
  left->SetAlign(alLeft);
  bottom->SetAlign(alBottom);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 90, 200, 100));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 30, 90));
  EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 200, 90));

  window.SetBounds(0, 0, 100, 60);  // the layout follows the window's size
  // The bottom strip keeps its height of 10, so the client now ends at 60 - 10 = 50.
  EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 100, 50));
  top->SetVisible(false);  // a hidden control gives its space back
  EXPECT_EQ(left->BoundsRect(), Rect(0, 0, 30, 50));
}

TEST(Ownership, OwnerFreesItsComponentsAndAFreedComponentLeavesItsOwner) {
  int destroyed = 0;
  // Counts through a pointer, as the count is read after the probes themselves are gone.
  struct Probe : TComponent {
    int* counter;
    Probe(TComponent* owner, int* c) : TComponent(owner), counter(c) {}
    ~Probe() override { ++*counter; }
  };
  {
    TComponent owner(nullptr);
    auto* first = new Probe(&owner, &destroyed);
    auto* second = new Probe(&owner, &destroyed);
    second->SetName("Second");
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(first->Owner(), &owner);
    // Component names are found without regard to case.
    EXPECT_EQ(owner.FindComponent("SECOND"), second);
    // The owner must forget a component deleted directly, or it would free it a second time at the
    // end of the block.
    delete first;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(owner.ComponentCount(), 1);
    // The designing state set on the owner is passed on to the component it already owns.
    owner.SetDesigning(true);
    EXPECT_TRUE(second->ComponentState().Contains(csDesigning));
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(Ownership, AWindowFreedBeforeItsChildrenLeavesThemWithoutParent) {
  // The child has no owner and lives on the stack. A parent does not own its children, so the
  // window may only clear the link and must not delete the child.
  TControl child(nullptr);
  {
    TWinControl window(nullptr);
    child.SetParent(&window);
    EXPECT_EQ(child.Parent(), &window);
  }
  EXPECT_EQ(child.Parent(), nullptr);
}

}  // namespace
}  // namespace vcl

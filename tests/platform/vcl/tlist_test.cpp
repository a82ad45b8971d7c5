// TList: order of items through every change, and the index error with its message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/classes.h"

namespace {

using vcl::TList;

// Drives TList with the addresses of four ints, which serve purely as distinct pointers and are
// never read through. Items copies the list into a vector, so one comparison checks both order and
// length. The tests cover edits in sequence, searching with duplicates, and indices out of range.
int a, b, c, d;  // distinct addresses to store

std::vector<void*> Items(const TList& l) { return std::vector<void*>(l.begin(), l.end()); }

TEST(TList, KeepsOrderThroughEveryChange) {
  TList l;
  EXPECT_EQ(l.Add(&a), 0);
  EXPECT_EQ(l.Add(&b), 1);
  l.Insert(0, &c);  // c a b
  l.Insert(3, &d);  // c a b d: inserting at Count appends
  EXPECT_EQ(Items(l), (std::vector<void*>{&c, &a, &b, &d}));
  l.Delete(1);  // c b d
  EXPECT_EQ(l.Items(1), &b);
  l.Exchange(0, 2);  // d b c
  // The target is the index after removal: d leaves slot 0, b and c shift down, and d lands at 2.
  // An exchange would give c b d.
  l.Move(0, 2);      // b c d
  EXPECT_EQ(Items(l), (std::vector<void*>{&b, &c, &d}));
  EXPECT_EQ(l.First(), &b);
  EXPECT_EQ(l.Last(), &d);
  // A null pointer is an ordinary item: it replaces c in slot 1 and can be searched for.
  l.SetItems(1, nullptr);
  EXPECT_EQ(l.IndexOf(nullptr), 1);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(TList, RemoveAndIndexOfFindTheFirstOccurrence) {
  TList l;
  l.Add(&a);
  l.Add(&b);
  l.Add(&a);
  EXPECT_EQ(l.IndexOf(&a), 0);
  EXPECT_EQ(l.IndexOf(&c), -1);
  EXPECT_EQ(l.Remove(&a), 0);
  EXPECT_EQ(Items(l), (std::vector<void*>{&b, &a}));
  EXPECT_EQ(l.Remove(&c), -1);
  EXPECT_EQ(l.Count(), 2);
}

TEST(TList, IndexOutsideRaisesListErrorWithTheIndex) {
  TList l;
  l.Add(&a);
  l.Add(&b);
  struct Case {
    const char* what;
    std::function<void()> call;
    // The index the message must name; with two arguments, the one out of range.
    int index;
  };
  // Every call works on the same two-item list, so each case relies on the earlier failures having
  // left it unchanged.
  const Case cases[] = {
      {"Items(2)", [&] { l.Items(2); }, 2},
      {"Items(-1)", [&] { l.Items(-1); }, -1},
      {"SetItems(2)", [&] { l.SetItems(2, &c); }, 2},
      {"Insert(3)", [&] { l.Insert(3, &c); }, 3},
      {"Insert(-1)", [&] { l.Insert(-1, &c); }, -1},
      {"Delete(2)", [&] { l.Delete(2); }, 2},
      {"Exchange(0, 5)", [&] { l.Exchange(0, 5); }, 5},
      {"Move(0, 2)", [&] { l.Move(0, 2); }, 2},
      {"Move(7, 0)", [&] { l.Move(7, 0); }, 7},
  };
  for (const Case& k : cases) {
    try {
      k.call();
      ADD_FAILURE() << k.what << " raised nothing";
    } catch (const vcl::EListError& e) {
      EXPECT_EQ(e.Message, vcl::AnsiString(("List index out of bounds (" + std::to_string(k.index) + ")").c_str()))
          << k.what;
    }
  }
  EXPECT_EQ(Items(l), (std::vector<void*>{&a, &b})) << "a failed call changes nothing";

  TList empty;
  EXPECT_THROW(empty.First(), vcl::EListError);
  EXPECT_THROW(empty.Last(), vcl::EListError);
}

}  // namespace

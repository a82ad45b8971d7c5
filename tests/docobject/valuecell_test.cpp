// The colour record and the owned-or-borrowed value cell.
#include <gtest/gtest.h>

#include <string>

#include "docobject/colorrecord.h"
#include "docobject/valuecell.h"
#include "docobject/viewstatus.h"

namespace kelvra {
namespace {

TEST(ColorRecord, NewRecordIsUnusedWhite) {
  ColorRecord r;
  EXPECT_FALSE(r.Used);
  EXPECT_EQ(ColorRecordToTColor(r), 0xFFFFFF);
  r.Used = true;
  SetColorRecord(r, 0x0000FF);  // red
  EXPECT_TRUE(r.Used);          // the flag is the caller's
  EXPECT_EQ(r.Color.rgbRed, 0xFF);
  EXPECT_EQ(r.Color.rgbBlue, 0x00);
  EXPECT_EQ(r.Color.rgbReserved, 0x00);
  EXPECT_EQ(ColorRecordToTColor(r), 0x0000FF);
  InitColorRecord(r);
  EXPECT_FALSE(r.Used);
  EXPECT_EQ(ColorRecordToTColor(r), 0xFFFFFF);
}

TEST(ValueCell, SharedCellIsSeenByBothAndFreedByItsOwner) {
  auto owner = std::make_unique<ValueCell<int>>(5);
  auto borrower = std::make_unique<ValueCell<int>>(9);
  EXPECT_FALSE(borrower->Shared());
  borrower->Share(owner->Cell());
  EXPECT_TRUE(borrower->Shared());
  EXPECT_EQ(borrower->Get(), 5);
  borrower->Set(7);
  EXPECT_EQ(owner->Get(), 7);
  // The borrower goes first and leaves the cell alone (the sanitizer build checks that
  // nothing is freed twice or leaked).
  borrower.reset();
  EXPECT_EQ(owner->Get(), 7);
}

TEST(ValueCell, OwnTakesACopyOfTheValueSeen) {
  ValueCell<std::u16string> a(u"shared text");
  ValueCell<std::u16string> b;
  b.Share(a.Cell());
  b.Own();
  EXPECT_FALSE(b.Shared());
  EXPECT_EQ(b.Get(), u"shared text");
  b.Set(u"own");
  EXPECT_EQ(a.Get(), u"shared text");
  b.Share(nullptr);  // ignored
  EXPECT_FALSE(b.Shared());
}

TEST(ViewStatus, MapsBetweenDocumentAndControl) {
  struct Case {
    TViewStatus view;
    int doc, control, back;  // back: control mapped to the document again
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, 10, 10, 10},
      {{4, 4, 2, 1}, 10, 12, 10},
      {{0, 0, 1, 2}, 7, 3, 6},      // truncation in both directions
      {{0, 0, 1, 2}, -7, -3, -6},   // towards zero, not down
      {{10, 10, 3, 4}, 0, -7, 1},   // -30 / 4 = -7; -28 / 3 = -9, + 10
      {{0, 0, 100000, 1}, 100000, 1410065408, 14100},  // taken back to 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.doc << " at " << c.view.ZoomNum << "/" << c.view.ZoomDen);
    EXPECT_EQ(DocToControlX(c.view, c.doc), c.control);
    EXPECT_EQ(DocToControlY(c.view, c.doc), c.control);
    EXPECT_EQ(ControlToDocX(c.view, c.control), c.back);
    EXPECT_EQ(ControlToDocY(c.view, c.control), c.back);
  }
  EXPECT_EQ(DocToControlX({0, 0, 1, 0}, 5), 0);  // a zero divisor does not trap
}

}  // namespace
}  // namespace kelvra

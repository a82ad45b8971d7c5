// The input field: its split (line, ninth handle, hit areas, dragging), its inner element
// of each allowed kind through a record, refused kinds, the caption over a picture, and
// the inner element's font when the input's font is replaced.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "docobject/kvdocobject.h"
#include "field_support.h"
#include "support/gdi_canvas.h"
#include "support/record_file.h"

namespace kelvra {
namespace {

using namespace win32;
using fieldtest::Byte;
using fieldtest::Rows;
using fieldtest::SolidImage;
using test::Bytes;
using test::Cat;
using test::Chars;
using test::GdiCanvas;
using test::LE32;
using test::RecordFile;

// The default rectangle (1, 1, 16, 12) is 15 wide and 11 high. An inner element's rectangle counts
// from the input's own corner, so with orientation 1 and split 4 it is (0, 4, 15, 11), the numbers
// many tests below use. The new input has no inner element until SetInner or a load gives it one.
std::unique_ptr<KvDocInput> NewInput(KvDocObject* owner, std::uint8_t orientation = 1, std::int32_t split = 4,
                                     const vcl::TRect& rect = vcl::TRect(1, 1, 16, 12)) {
  return std::make_unique<KvDocInput>(owner, TextAlign::LeftTop, rect, orientation, vcl::clRed, 0, split);
}

// A failed save is reported with EXPECT because a function that returns a value can't use ASSERT.
// The caller then goes on with whatever bytes reached the file.
Bytes RecordOf(KvDocElement& e) {
  RecordFile file;
  EXPECT_TRUE(e.SaveToFile(file.WriteTo()));
  return file.Contents();
}

// One inner element of each allowed kind, with something in it.
std::vector<std::unique_ptr<KvDocElement>> InnerOfEachKind(KvDocObject* input) {
  const vcl::TRect r(0, 4, 15, 11);
  std::vector<std::unique_ptr<KvDocElement>> inners;
  // The chip, the edit and the combo box take their edges as four numbers, the other kinds take r.
  // Both give the same rectangle, so the round trip can check one rectangle for all kinds.
  inners.push_back(std::make_unique<KvDocColorChip>(input, 2, vcl::clBlue, vcl::WideString(u"chip"), 0, 4, 15, 11));
  auto number = std::make_unique<KvDocNumber>(input, 5, r, 2, true, vcl::WideString(u"u"));
  // Content is set while the local pointer still holds the element; the std::move into the vector
  // leaves that pointer null.
  number->SetValue(vcl::WideString(u"12.5"));
  inners.push_back(std::move(number));
  inners.push_back(std::make_unique<KvDocFormula>(input, 5, r, 1, false, vcl::WideString(), vcl::WideString(u"N1+2")));
  auto date = std::make_unique<KvDocDate>(input, 4, r, vcl::WideString(u"u"));
  date->SetValue(vcl::WideString(u"24.12.2026"));
  inners.push_back(std::move(date));
  auto edit = std::make_unique<KvDocEdit>(input, 4, vcl::WideString(u"u"), 0, 4, 15, 11);
  edit->SetText3(vcl::WideString(u"three"));
  inners.push_back(std::move(edit));
  auto image = std::make_unique<KvDocImage>(input, 0, r, vcl::WideString(u"cap"));
  image->Image = SolidImage(2, 2, 'g');
  inners.push_back(std::move(image));
  auto combo = std::make_unique<KvDocComboBox>(input, 4, vcl::WideString(), 0, 4, 15, 11);
  combo->SetValue(vcl::WideString(u"pick"));
  inners.push_back(std::move(combo));
  return inners;
}

// The inner elements go into one source input in turn, each taking the place of the one before. An
// element is judged by its own record, taken before it goes in and again after the load, so its
// stored fields count without being named here.
TEST(KvDocInputRecord, EachInnerKindRoundTrips) {
  fieldtest::FontOwner sheet;
  auto source = NewInput(&sheet);
  for (auto& inner : InnerOfEachKind(source.get())) {
    // The kind is copied now because the std::move into SetInner leaves inner null.
    const std::uint8_t kind = inner->Kind;
    // The int{} matters: gtest would print a std::uint8_t as a character, not as a number.
    SCOPED_TRACE(testing::Message() << "inner kind " << int{kind});
    const Bytes innerRecord = RecordOf(*inner);
    ASSERT_TRUE(source->SetInner(std::move(inner)));
    source->Caption = vcl::WideString(u"Caption");
    const Bytes record = RecordOf(*source);

    // The target starts with orientation 0 and split 0, unlike the source's 1 and 4, so the checks
    // on both can pass only if the load has set them.
    auto back = NewInput(&sheet, 0, 0);
    RecordFile file;
    ASSERT_TRUE(back->LoadFromFile(file.ReadFrom(record), 15));
    ASSERT_NE(back->Inner(), nullptr);
    EXPECT_EQ(back->Inner()->Kind, kind);
    // The owner must be the input that was loaded, since an inner element without a font of its
    // own finds one through its owner.
    EXPECT_EQ(back->Inner()->Owner, back.get());
    EXPECT_EQ((vcl::TRect(back->Inner()->Left, back->Inner()->Top, back->Inner()->Right, back->Inner()->Bottom)),
              vcl::TRect(0, 4, 15, 11));
    EXPECT_EQ(RecordOf(*back->Inner()), innerRecord);
    EXPECT_EQ(back->InnerElement(), back->Inner());
    EXPECT_EQ(back->Caption, vcl::WideString(u"Caption"));
    EXPECT_EQ(back->Orientation, 1);
    EXPECT_EQ(back->Split, 4);
    EXPECT_EQ(back->LineColor, vcl::clRed);
    // Saving the loaded input again must give the same bytes, which also covers stored fields that
    // have no check of their own here.
    EXPECT_EQ(RecordOf(*back), record);
  }
  // A load leaves its version in the global ReadVersion, so it is set back to 0 for the tests that
  // follow.
  ReadVersion = 0;
}

TEST(KvDocInputRecord, WrittenLayoutWithAChip) {
  fieldtest::FontOwner sheet;
  auto input = NewInput(&sheet, 0, 7);
  input->CaptionMode = 2;
  input->Caption = vcl::WideString(u"Hi");
  // The chip is made without an owner, and SetInner enters the input as its owner. With
  // orientation 0 and split 7 the inner element begins at x = 7 and has the full height, hence (7,
  // 0, 15, 11).
  ASSERT_TRUE(input->SetInner(std::make_unique<KvDocColorChip>(nullptr, 2, 0x0000FF, vcl::WideString(), 7, 0, 15, 11)));
  EXPECT_EQ(input->Inner()->Owner, input.get());
  // The LE32(2) before "Hi" is the caption's length, and LE32(7) after it is the split. Byte(2) is
  // CaptionMode and Byte(3) the chip's kind, followed by its four edges, its colour, the 2 given
  // to its constructor and its empty text.
  EXPECT_EQ(RecordOf(*input), Cat({Byte(0), Byte(0), LE32(0), LE32(vcl::clRed), Byte(0), LE32(2), Chars("Hi"), LE32(7),
                                   Byte(2), Byte(3), LE32(7), LE32(0), LE32(15), LE32(11), LE32(0x0000FF), LE32(2),
                                   LE32(0)}));
  // Without an inner element there is no record that could be read back.
  auto empty = NewInput(&sheet);
  RecordFile file;
  EXPECT_FALSE(empty->SaveToFile(file.WriteTo()));
}

// A kind the input can't hold makes the whole load fail, and the input is left without any inner
// element but still fit to be painted and destroyed.
TEST(KvDocInputRecord, OtherStoredKindsFailTheLoad) {
  fieldtest::FontOwner sheet;
  for (const std::uint8_t kind : {0, 1, 4, 8, 10, 12, 13, 15, 17, 19, 20, 22, 255}) {
    SCOPED_TRACE(testing::Message() << "stored kind " << int{kind});
    // The snapshot is taken before the inner block and compared after it, when the input, the
    // record file and the canvas are gone. Whatever a failed load still held would show as a
    // difference.
    const fieldtest::Resources before;
    {
      auto input = NewInput(&sheet);
      // The input starts with an edit inside, so the null check after the load proves that a
      // failed load drops the old inner element instead of keeping it.
      ASSERT_TRUE(input->SetInner(std::make_unique<KvDocEdit>(nullptr, 0, vcl::WideString(), 0, 0, 5, 5)));
      // Everything up to the kind byte is well formed: no own font, an empty text, line colour 0,
      // orientation 1, an empty caption, split 3 and caption mode 0. The refusal can therefore
      // come only from the kind or what follows it.
      const Bytes record = Cat({Byte(0), Byte(0), LE32(0), LE32(0), Byte(1), LE32(0), LE32(3), Byte(0), Byte(kind),
                                LE32(0), LE32(3), LE32(15), LE32(11), LE32(0), LE32(0), LE32(0)});
      RecordFile file;
      EXPECT_FALSE(input->LoadFromFile(file.ReadFrom(record), 15));
      EXPECT_EQ(input->Inner(), nullptr);
      GdiCanvas canvas(20, 16);
      // Painting must cope with a null inner element, the state the failed load has just left.
      input->DesignPaint(nullptr, canvas.dc(), TViewStatus(), false, true, 0, false);
    }
    EXPECT_EQ(fieldtest::Resources(), before);
  }
  // SetInner refuses them too.
  auto input = NewInput(&sheet);
  EXPECT_FALSE(input->SetInner(std::make_unique<KvDocMemo>(nullptr, 0, 0, 0, 5, 5)));
  EXPECT_EQ(input->Inner(), nullptr);
  ReadVersion = 0;
}

// The input has a font of its own, a caption and an inner edit with text, so the cuts fall inside
// each of these parts of the record as well as between them.
TEST(KvDocInputRecord, EveryCutFailsCleanly) {
  fieldtest::FontOwner sheet;
  auto input = NewInput(&sheet);
  vcl::TFont f;
  input->SetFont(&f);
  input->Caption = vcl::WideString(u"Cap");
  auto edit = std::make_unique<KvDocEdit>(nullptr, 0, vcl::WideString(u"u"), 0, 4, 15, 11);
  edit->SetText1(vcl::WideString(u"one"));
  ASSERT_TRUE(input->SetInner(std::move(edit)));
  // The factory hands out inputs that already hold an image, while the record holds an edit. A cut
  // load thus meets an old inner element of another kind that it has to deal with.
  fieldtest::ExpectEveryCutFails<KvDocInput>(RecordOf(*input), 15, [&sheet] {
    auto fresh = NewInput(&sheet);
    fresh->SetInner(std::make_unique<KvDocImage>(nullptr, 0, vcl::TRect(0, 0, 5, 5), vcl::WideString()));
    return fresh;
  });
}

// Courier New differs from the sheet's Tahoma, so a load that fell back to the owner's font would
// be noticed. The date stores no font and must end up with the very object the loaded input made,
// hence the comparison of pointers.
TEST(KvDocInputRecord, TheInputsStoredFontKeepsItsFace) {
  fieldtest::FontOwner sheet;
  auto input = NewInput(&sheet);
  vcl::TFont f;
  f.SetName("Courier New");
  input->SetFont(&f);
  ASSERT_TRUE(input->SetInner(std::make_unique<KvDocDate>(nullptr, 4, vcl::TRect(0, 4, 15, 11), vcl::WideString())));
  auto back = NewInput(&sheet);
  RecordFile file;
  ASSERT_TRUE(back->LoadFromFile(file.ReadFrom(RecordOf(*input)), 15));
  EXPECT_EQ(back->Font()->Name(), "Courier New");
  EXPECT_EQ(static_cast<KvDocText*>(back->Inner())->Font(), back->Font());
  ReadVersion = 0;
}

// ---- The inner element and the input's font --------------------------------------------

TEST(KvDocInputFont, TheInnerElementFollowsWhenTheInputsFontGoes) {
  fieldtest::FontOwner sheet;
  auto input = NewInput(&sheet);
  vcl::TFont f;
  f.SetName("Tahoma");
  f.SetSize(20);
  input->SetFont(&f);
  vcl::TFont* own = input->Font();
  // A plain pointer is kept because SetInner takes the unique_ptr. It stays usable only as long as
  // this edit is the input's inner element.
  auto* edit = new KvDocEdit(input.get(), 0, vcl::WideString(), 0, 4, 15, 11);
  edit->SetText1(vcl::WideString(u"x"));
  ASSERT_TRUE(input->SetInner(std::unique_ptr<KvDocElement>(edit)));
  // With no font of its own the edit answers both Font and ParentFont with the input's font
  // object, not with a copy. That is why each change of the input's font has to reach the edit.
  ASSERT_EQ(edit->Font(), own);
  ASSERT_EQ(edit->ParentFont(), own);

  // Nothing is compared here. Painting makes the inner element use its font, so a pointer to a
  // font that is gone would be put to use, not merely stored.
  const auto paint = [&] {
    GdiCanvas canvas(20, 16);
    input->Paint(canvas.dc(), TViewStatus(), 0);
    input->PaintValue(nullptr, canvas.dc(), TViewStatus(), false, false, 0, 0);
  };
  // The input drops its own font: the inner element now shows the sheet's.
  input->SetFont(nullptr);
  // The lookup now goes one step further: neither the edit nor the input has a font, so the
  // sheet's font is what both calls return.
  EXPECT_EQ(edit->Font(), &sheet.font);
  EXPECT_EQ(edit->ParentFont(), &sheet.font);
  paint();

  // A memory image with a font of its own replaces the input's font object.
  input->SetFont(&f);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(input->BufferSize()));
  input->SaveToBuffer(buffer.data());
  vcl::TFont* before = input->Font();
  ASSERT_EQ(edit->Font(), before);
  // The load returns the position after the last byte it read, here the end of the buffer. It must
  // leave the inner edit object alive, because edit is still read below.
  ASSERT_EQ(input->LoadFromBuffer(buffer.data()), buffer.data() + buffer.size());
  EXPECT_NE(input->Font(), before);
  // The load made a new font object for the input, and an edit that was not told of it would still
  // hold the address of the old one.
  EXPECT_EQ(edit->Font(), input->Font());
  paint();

  // An inner element made elsewhere takes the input's font when it is put in.
  auto* date = new KvDocDate(nullptr, 4, vcl::TRect(0, 4, 15, 11), vcl::WideString());
  // The date takes the edit's place, so edit is not used again until it is given a new object
  // below.
  ASSERT_TRUE(input->SetInner(std::unique_ptr<KvDocElement>(date)));
  EXPECT_EQ(date->Font(), input->Font());
  EXPECT_EQ(date->ParentFont(), input->Font());
  input->SetFont(nullptr);
  EXPECT_EQ(date->Font(), &sheet.font);
  paint();
  edit = new KvDocEdit(input.get(), 0, vcl::WideString(), 0, 4, 15, 11);
  ASSERT_TRUE(input->SetInner(std::unique_ptr<KvDocElement>(edit)));

  // An inner element with a font of its own keeps it.
  vcl::TFont g;
  edit->SetFont(&g);
  vcl::TFont* edits = edit->Font();
  // The input has had no font since the previous SetFont(nullptr), so this call repeats a drop.
  // The edit's own font must be the same object afterwards, while its parent font is the sheet's.
  input->SetFont(nullptr);
  EXPECT_EQ(edit->Font(), edits);
  EXPECT_EQ(edit->ParentFont(), &sheet.font);
  paint();
}

// ---- The split --------------------------------------------------------------------------

TEST(KvDocInputSplit, HitAreasAndHandles) {
  fieldtest::FontOwner sheet;
  auto across = NewInput(&sheet, 1, 4, vcl::TRect(0, 0, 20, 10));  // split point (10, 4)
  auto side = NewInput(&sheet, 0, 6, vcl::TRect(0, 0, 20, 10));    // split point (6, 5)
  struct Case {
    KvDocInput* input;
    std::int32_t x, y;
    std::uint8_t handle;
  };
  // The ninth handle reaches 2 units from the split point each way. Around (10, 4), the points (8,
  // 2) and (12, 6) still hit, while x = 13 or y = 7 is 3 away and gives 0. The eight base handles
  // keep answering at the corners and sides.
  const Case handles[] = {
      {across.get(), 10, 4, SplitHandle::UpDown}, {across.get(), 8, 2, SplitHandle::UpDown},
      {across.get(), 12, 6, SplitHandle::UpDown}, {across.get(), 13, 4, 0},
      {across.get(), 10, 7, 0},                   {across.get(), 0, 0, TrackHandle::TopLeft},
      {side.get(), 6, 5, SplitHandle::Across},    {side.get(), 4, 3, SplitHandle::Across},
      {side.get(), 9, 5, 0},                      {side.get(), 20, 5, TrackHandle::Right},
  };
  for (const Case& c : handles) EXPECT_EQ(c.input->HandleAt(c.x, c.y), c.handle) << c.x << ", " << c.y;

  // The caption area ends just before the split: with split 4, y = 3 is caption and y = 4 belongs
  // to the inner element. For the upright split at 6 only x counts, so x = 5 is caption even at y
  // = 9.
  EXPECT_TRUE(across->HitTest(5, 3));
  EXPECT_TRUE(across->InCaption);
  EXPECT_TRUE(across->HitTest(5, 4));
  EXPECT_FALSE(across->InCaption);
  EXPECT_TRUE(side->HitTest(5, 9));
  EXPECT_TRUE(side->InCaption);
  EXPECT_FALSE(side->HitTest(30, 9));  // a miss leaves InCaption alone
  EXPECT_TRUE(side->InCaption);
}

TEST(KvDocInputSplit, DraggingTheSplitBar) {
  fieldtest::FontOwner sheet;
  struct Case {
    const char* name;
    std::uint8_t orientation;
    std::int32_t x, y;  // where the drag ends
    std::int32_t split;
    vcl::TRect inner;
  };
  // The split is held between 0 and the element's size along the drag: 40 becomes the height 10,
  // 99 the width 20, and -3 and -1 become 0. The inner rectangle runs from the split to the far
  // edges, so at 10 or 20 it has no extent left.
  const Case cases[] = {
      {"down within the element", 1, 10, 7, 7, {0, 7, 20, 10}},
      {"beyond the bottom edge: the element's height", 1, 10, 40, 10, {0, 10, 20, 10}},
      {"above the top edge: 0", 1, 10, -3, 0, {0, 0, 20, 10}},
      {"across, beyond the right edge", 0, 99, 5, 20, {20, 0, 20, 10}},
      {"across, left of the element", 0, -1, 5, 0, {0, 0, 20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto input = NewInput(&sheet, c.orientation, 4, vcl::TRect(0, 0, 20, 10));
    input->SetInner(std::make_unique<KvDocEdit>(nullptr, 0, vcl::WideString(), 0, 4, 20, 10));
    input->BeginTrack({}, 10, 4);
    EXPECT_EQ(input->TrackSplit, 4);
    // The handle is set by hand after BeginTrack because the start point need not lie on the bar.
    // With orientation 0 and split 4 the split point is (4, 5), and x = 10 is well outside its
    // reach of 2.
    input->Handle = c.orientation == 1 ? SplitHandle::UpDown : SplitHandle::Across;
    input->MoveHandle(c.x, c.y);
    input->EndTrack();
    EXPECT_EQ(input->Split, c.split);
    // Dragging the split must leave the input's own rectangle as it was.
    EXPECT_EQ((vcl::TRect(input->Left, input->Top, input->Right, input->Bottom)), vcl::TRect(0, 0, 20, 10));
    const KvDocElement& inner = *input->Inner();
    EXPECT_EQ((vcl::TRect(inner.Left, inner.Top, inner.Right, inner.Bottom)), c.inner);
  }
  // A resize through a base handle moves the rectangle and lays the inner element out again.
  auto input = NewInput(&sheet, 1, 4, vcl::TRect(0, 0, 20, 10));
  input->SetInner(std::make_unique<KvDocEdit>(nullptr, 0, vcl::WideString(), 0, 4, 20, 10));
  input->BeginTrack({}, 20, 10);
  input->Handle = TrackHandle::BottomRight;
  // The bottom right corner goes from (20, 10) to (30, 16). As the input starts at (0, 0), the
  // inner element's right and bottom edges become the same 30 and 16.
  input->MoveHandle(30, 16);
  input->EndTrack();
  EXPECT_EQ(input->Right, 30);
  EXPECT_EQ(input->Inner()->Right, 30);
  EXPECT_EQ(input->Inner()->Bottom, 16);
}

// Pictures: 'r' the input's red outline and split line, '#' black.
constexpr const char* kRed = "FF0000=r 0000FF=b";

// The line lies at the input's edge plus the split: 1 + 3 gives row 4, and 1 + 2 gives column 3.
// The canvas leaves one pixel free on every side, where an outline drawn too far out would show.
TEST(KvDocInputPaint, SplitLineAtTheSplitOrOnTheEdge) {
  fieldtest::FontOwner sheet;
  struct Case {
    const char* name;
    std::uint8_t orientation;
    std::int32_t split;
    fieldtest::Picture expected;
  };
  const Case cases[] = {
      {"horizontal at 3",
       1, 3,
       {"...........",  //
        ".rrrrrrrrr.",
        ".r.......r.",
        ".r.......r.",
        ".rrrrrrrrr.",
        ".r.......r.",
        ".r.......r.",
        ".rrrrrrrrr.",
        "..........."}},
      {"vertical at 2",
       0, 2,
       {"...........",  //
        ".rrrrrrrrr.",
        ".r.r.....r.",
        ".r.r.....r.",
        ".r.r.....r.",
        ".r.r.....r.",
        ".r.r.....r.",
        ".rrrrrrrrr.",
        "..........."}},
      {"no split: the line lies on the bottom edge",
       1, 0,
       {"...........",  //
        ".rrrrrrrrr.",
        ".r.......r.",
        ".r.......r.",
        ".r.......r.",
        ".r.......r.",
        ".r.......r.",
        ".rrrrrrrrr.",
        "..........."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto input = NewInput(&sheet, c.orientation, c.split, vcl::TRect(1, 1, 9, 7));
    // The frame sides of both elements are set to 0 so that only the outline and the split line
    // are left in the picture.
    input->FrameSides = {0, 0, 0, 0};
    auto chip = std::make_unique<KvDocColorChip>(nullptr, 1, vcl::clBlue, vcl::WideString(), 0, 3, 8, 6);
    chip->FrameSides = {0, 0, 0, 0};
    input->SetInner(std::move(chip));
    GdiCanvas canvas(11, 9);
    input->Paint(canvas.dc(), TViewStatus(), 0);  // the chip's colour is its value, not drawn here
    EXPECT_EQ(Rows(canvas, kRed), c.expected);
  }
}

TEST(KvDocInputPaint, DesignLookWithTheNinthHandle) {
  // At zoom 2 the control rectangle is (2, 2, 18, 14) and the split line lies at 2 + 2 x 3
  // (drawn 2 pixels wide, rows 7 and 8);
  // the ninth handle square is centred on it, at (10, 8), where an inner element's top
  // middle handle would be too.
  fieldtest::FontOwner sheet;
  auto input = NewInput(&sheet, 1, 3, vcl::TRect(1, 1, 9, 7));
  input->FrameSides = {0, 0, 0, 0};
  TViewStatus view;
  view.ZoomNum = 2;
  GdiCanvas canvas(21, 17);
  // The fifth argument marks the element as selected, which brings out the handles. The split
  // line's row 8 is also the middle of the height, so the ninth handle stands level with the left
  // and right ones. In rows 7 and 8 the red line covers the squares.
  input->DesignPaint(nullptr, canvas.dc(), view, false, true, 0, false);
  // The red outline and split line are two pixels wide at this zoom.
  EXPECT_EQ(Rows(canvas, kRed), (fieldtest::Picture{"#####...#####...#####",  //
                                                    "#rrrrrrrrrrrrrrrrrr.#",
                                                    "#rrrrrrrrrrrrrrrrrr.#",
                                                    "#rr.#...#...#...#rr.#",
                                                    "#rr##...#####...#rr##",
                                                    ".rr..............rr..",
                                                    "#rr##...#####...#rr##",
                                                    "#rrrrrrrrrrrrrrrrrr.#",
                                                    "#rrrrrrrrrrrrrrrrrr.#",
                                                    "#rr.#...#...#...#rr.#",
                                                    "#rr##...#####...#rr##",
                                                    ".rr..............rr..",
                                                    "#rr##...#####...#rr##",
                                                    "#rrrrrrrrrrrrrrrrrr.#",
                                                    "#rrrrrrrrrrrrrrrrrr.#",
                                                    "#...#...#...#...#...#",
                                                    "#####...#####...#####"}));
}

// With caption mode 0 PaintValue adds nothing to the inner picture. With mode 2 it also draws the
// caption, 2 units in from the corner and clipped to the 30 rows above the split.
TEST(KvDocInputPaint, CaptionOverAnInnerPicture) {
  fieldtest::FontOwner sheet;
  for (const std::uint8_t mode : {0, 2}) {
    SCOPED_TRACE(testing::Message() << "caption mode " << int{mode});
    // The input starts at (0, 0), so the rectangles and text positions below are canvas
    // coordinates as they stand.
    auto input = NewInput(&sheet, 1, 30, vcl::TRect(0, 0, 100, 80));
    input->CaptionMode = mode;
    input->Caption = vcl::WideString(u"Cap");
    auto image = std::make_unique<KvDocImage>(nullptr, 0, vcl::TRect(0, 30, 100, 80), vcl::WideString());
    image->Image = SolidImage(2, 1, 'b');
    input->SetInner(std::move(image));
    GdiCanvas painted(104, 84), expected(104, 84);
    input->PaintValue(nullptr, painted.dc(), TViewStatus(), false, false, 0, 0);
    input->Inner()->PaintValue(nullptr, expected.dc(), TViewStatus(), false, false, 0, 0);
    if (mode == 2)
      fieldtest::DrawReferenceText(expected.dc(), *input->Font(), 2, 2, TA_LEFT | TA_TOP, u"Cap",
                                   vcl::TRect(0, 0, 100, 30));
    EXPECT_EQ(Rows(painted), Rows(expected));
  }
}

}  // namespace
}  // namespace kelvra

// Every kind's record writes back every field it keeps: for each field, a record is
// captured, the field is changed (the change must show in the element's state), and
// restoring gives back the state from before, field for field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "undo/hostundodata.h"
#include "undo/kvdoccolorchipundodata.h"
#include "undo/kvhostundomanager.h"
#include "docobject/serialcounters.h"
#include "undo/recording.h"
#include "undo_fixtures.h"

namespace kelvra {
namespace {

using test::SampleSheet;
using test::State;

// One change to one field, applied to a sheet after its record was taken. The name only goes into
// the trace and has no effect on the check.
struct Change {
  const char* field;
  // Gets the sheet instead of an element because the test builds a new sheet for every change; an
  // element pointer captured here would belong to a sheet that is already gone.
  std::function<void(SampleSheet&)> apply;
};

// One row of the table behind EveryKindRestoresEveryFieldOfItsRecord. A kind may have several rows
// when its record depends on how the element is set up, as with the plain and the bent arrow.
struct KindCase {
  const char* name;
  std::uint8_t kind;
  // Runs before the record is captured, so besides finding the element it may also prepare it;
  // what it sets belongs to the state that must come back.
  std::function<KvDocElement*(SampleSheet&)> element;
  std::vector<Change> changes;  // one per field of the record
};

// Changes of the state every element has; `e` picks the element.
std::vector<Change> ElementChanges(std::function<KvDocElement*(SampleSheet&)> e) {
  // Each lambda holds its own copy of `e`, since the list outlives this call. The four sides move
  // by different amounts (-3, +1, +7, -1), so a side that is mixed up or left out on restoring
  // shows in the comparison. The two highlight flags are toggled instead of set, so the change
  // shows whatever value the sample starts with.
  return {
      {"rectangle", [e](SampleSheet& s) { e(s)->Left -= 3, e(s)->Top += 1, e(s)->Right += 7, e(s)->Bottom -= 1; }},
      {"anchor", [e](SampleSheet& s) { e(s)->AnchorX = 41, e(s)->AnchorY = -42; }},
      {"tracking rectangle", [e](SampleSheet& s) { e(s)->TrackLeft = 1, e(s)->TrackBottom = 99; }},
      {"HostInts", [e](SampleSheet& s) { e(s)->HostInts[5] = 77; }},
      {"frame sides", [e](SampleSheet& s) { e(s)->FrameSides[2] = 9; }},
      {"frame colour", [e](SampleSheet& s) { e(s)->FrameColor = 0x00123456; }},
      {"highlight", [e](SampleSheet& s) { e(s)->Highlight = !e(s)->Highlight; }},
      {"highlight shown", [e](SampleSheet& s) { e(s)->HighlightShown = !e(s)->HighlightShown; }},
      {"background", [e](SampleSheet& s) { e(s)->Back.Used = true, e(s)->Back.Color.rgbGreen = 7; }},
  };
}

// The text part's changes, for a text element picked by `t`.
std::vector<Change> TextChanges(std::function<KvDocText*(SampleSheet&)> t) {
  // Shared because the lambda that captures it is stored in a std::function, which must be
  // copyable, and is called long after this function has returned; the last copy frees the font.
  auto bold = std::make_shared<vcl::TFont>();
  bold->SetName("Tahoma");
  bold->SetSize(15);
  bold->SetStyle({vcl::fsBold});
  return {
      {"own font given", [t, bold](SampleSheet& s) { t(s)->SetFont(bold.get()); }},
      {"alignment", [t](SampleSheet& s) { t(s)->Alignment = TextAlign::RightBottom; }},
      {"text", [t](SampleSheet& s) { t(s)->Text = "changed"; }},
  };
}

// Appends b to a copy of a, so calls can be nested. The label row, for example, comes to 9 element
// changes, 3 text changes and 1 of its own: 13 changes, each tried on its own sheet.
std::vector<Change> Join(std::vector<Change> a, const std::vector<Change>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The cast is unchecked: call this only while the input still holds its number field, not after
// SetInner has put in another kind or nothing.
KvDocNumber& InnerNumber(SampleSheet& s) { return static_cast<KvDocNumber&>(*s.input->Inner()); }

// Makes a getter from a data member, so it reads the element out of whichever sheet it is handed.
// It is a template because a pointer to a KvDocLine* member does not convert to a pointer to a
// KvDocElement* member, while the element pointer it returns does convert.
template <typename T>
std::function<KvDocElement*(SampleSheet&)> Pick(T* SampleSheet::*member) {
  return [member](SampleSheet& s) { return s.*member; };
}

// A new record field needs a change here, or nothing in this table notices when restoring forgets
// it. The "shares a cell" changes join another element's cell after the capture, so restoring must
// also end the sharing; sharing that was there before the capture has its own tests further down.
std::vector<KindCase> KindCases() {
  return {
      {"line", ElementKind::Line, Pick(&SampleSheet::line),
       Join(ElementChanges(Pick(&SampleSheet::line)),
            {{"direction", [](SampleSheet& s) { s.line->Direction = KvDocLine::Vertical; }},
             {"width", [](SampleSheet& s) { s.line->LineWidth = 9; }},
             {"style", [](SampleSheet& s) { s.line->LineStyle = 4; }}})},
      {"box", ElementKind::Box, Pick(&SampleSheet::box),
       Join(ElementChanges(Pick(&SampleSheet::box)),
            {{"fill colour", [](SampleSheet& s) { s.box->FillColor = 0x00010203; }},
             {"filled", [](SampleSheet& s) { s.box->Filled = false; }}})},
      {"colour chip", ElementKind::ColorChip, Pick(&SampleSheet::chip),
       Join(ElementChanges(Pick(&SampleSheet::chip)),
            {{"colour", [](SampleSheet& s) { s.chip->SetColor(0x00FFFFFF); }},
             {"text", [](SampleSheet& s) { s.chip->Text = "other"; }},
             {"inset", [](SampleSheet& s) { s.chip->Inset = 6; }},
             {"shares a cell", [](SampleSheet& s) { s.chip->ColorCell.Share(s.cellChip->ColorCell.Cell()); }}})},
      {"label", ElementKind::Label, Pick(&SampleSheet::label),
       Join(Join(ElementChanges(Pick(&SampleSheet::label)), TextChanges([](SampleSheet& s) { return s.label; })),
            {{"hint text", [](SampleSheet& s) { s.label->HintText = "other"; }}})},
      {"chart", ElementKind::Chart, Pick(&SampleSheet::chart),
       Join(ElementChanges(Pick(&SampleSheet::chart)),
            {{"cell index", [](SampleSheet& s) { s.chart->CellIndex = 1; }},
             {"cell list", [](SampleSheet& s) { s.chart->Cells.Exchange(0, 1); }},
             {"cell taken out", [](SampleSheet& s) { s.chart->Cells.Delete(0); }}})},
      {"arrow", ElementKind::Arrow, Pick(&SampleSheet::arrow),
       Join(Join(ElementChanges(Pick(&SampleSheet::arrow)), TextChanges([](SampleSheet& s) { return s.arrow; })),
            {{"start", [](SampleSheet& s) { s.arrow->Start = {1, 2}; }},
             {"end", [](SampleSheet& s) { s.arrow->End = {3, 4}; }},
             {"style", [](SampleSheet& s) { s.arrow->ArrowStyle = KvHostArrow::HeadsBoth; }},
             {"caption", [](SampleSheet& s) { s.arrow->Captions[4] = "four"; }},
             {"head size", [](SampleSheet& s) { s.arrow->HeadSize = 3; }},
             {"line width", [](SampleSheet& s) { s.arrow->LineWidth = 5; }},
             {"selected", [](SampleSheet& s) { s.arrow->ArrowSelected = true; }}})},
      {"bent arrow", ElementKind::Arrow,
       [](SampleSheet& s) {
         // Bent before the capture, because the record keeps the bend point of a bent arrow only.
         // The first change then has to come back from (5, 6) to (170, 35), and the second has to
         // get its bent style back.
         s.arrow->ArrowStyle = KvHostArrow::Bent;
         s.arrow->BendPoint = {170, 35};
         return s.arrow;
       },
       {{"bend point", [](SampleSheet& s) { s.arrow->BendPoint = {5, 6}; }},
        {"straightened", [](SampleSheet& s) { s.arrow->ArrowStyle = KvHostArrow::Plain; }}}},
      {"sheaf label", ElementKind::SheafLabel, Pick(&SampleSheet::sheafLabel),
       Join(Join(ElementChanges(Pick(&SampleSheet::sheafLabel)),
                 TextChanges([](SampleSheet& s) { return s.sheafLabel; })),
            {{"mode text", [](SampleSheet& s) { s.sheafLabel->ModeTexts[2] = "other"; }}})},
      {"sheaf line", ElementKind::SheafLine, Pick(&SampleSheet::sheafLine),
       Join(ElementChanges(Pick(&SampleSheet::sheafLine)),
            {{"orientation", [](SampleSheet& s) { s.sheafLine->Orientation = KvDocSheafLine::Vertical; }},
             {"count", [](SampleSheet& s) { s.sheafLine->LineCount = 8; }},
             {"width", [](SampleSheet& s) { s.sheafLine->LineWidth = 2; }},
             {"colour", [](SampleSheet& s) { s.sheafLine->LineColor = 0x00FF00FF; }},
             {"dash", [](SampleSheet& s) { s.sheafLine->DashOn = 3; }},
             {"gap", [](SampleSheet& s) { s.sheafLine->DashOff = 2; }}})},
      {"image", ElementKind::Image,
       [](SampleSheet& s) {
         // Without the flag the capture would store no pixels, and the changes "picture changed"
         // and "picture taken" could not be restored. The capture also clears the flag, which is
         // why setting it again counts as a change in "picture flag".
         s.image->ImageChanged = true;  // the picture is parked
         return s.image;
       },
       Join(Join(ElementChanges(Pick(&SampleSheet::image)), TextChanges([](SampleSheet& s) { return s.image; })),
            {{"host data", [](SampleSheet& s) { s.image->HostData1 = 99; }},
             {"caption", [](SampleSheet& s) { s.image->Caption = "other"; }},
             {"user text", [](SampleSheet& s) { s.image->UserText = "other"; }},
             {"picture changed", [](SampleSheet& s) { s.image->Image = test::Picture(6, 5, 9); }},
             {"picture taken", [](SampleSheet& s) { s.image->Image.reset(); }},
             {"picture flag", [](SampleSheet& s) { s.image->ImageChanged = true; }}})},
      {"sheaf image", ElementKind::SheafImage,
       [](SampleSheet& s) {
         // Same preparation as for the image field: only a picture marked as changed is parked,
         // and the picture changes below depend on that.
         s.sheafImage->ImageChanged = true;
         return s.sheafImage;
       },
       Join(Join(ElementChanges(Pick(&SampleSheet::sheafImage)),
                 TextChanges([](SampleSheet& s) { return s.sheafImage; })),
            {{"value", [](SampleSheet& s) { s.sheafImage->SheafValue = 99; }},
             {"text", [](SampleSheet& s) { s.sheafImage->SheafText = "\x81\xFF"; }},
             {"selected", [](SampleSheet& s) { s.sheafImage->SheafSelected = true; }},
             {"picture changed", [](SampleSheet& s) { s.sheafImage->Image = test::Picture(6, 5, 9); }},
             {"picture taken", [](SampleSheet& s) { s.sheafImage->Image.reset(); }},
             {"picture flag", [](SampleSheet& s) { s.sheafImage->ImageChanged = true; }}})},
      {"text image", ElementKind::TextImage,
       [](SampleSheet& s) {
         // Marked for the same reason as the two image kinds above. The signature row that follows
         // needs no such step: it has no flag change, yet its picture must come back as well.
         s.textImage->ImageChanged = true;
         return s.textImage;
       },
       Join(ElementChanges(Pick(&SampleSheet::textImage)),
            {{"value", [](SampleSheet& s) { s.textImage->TextImageValue = 99; }},
             {"picture changed", [](SampleSheet& s) { s.textImage->Image = test::Picture(2, 7, 9); }},
             {"picture taken", [](SampleSheet& s) { s.textImage->Image.reset(); }},
             {"picture flag", [](SampleSheet& s) { s.textImage->ImageChanged = true; }}})},
      {"signature", ElementKind::Signature, Pick(&SampleSheet::signature),
       Join(ElementChanges(Pick(&SampleSheet::signature)),
            {{"picture changed", [](SampleSheet& s) { s.signature->Image = test::Picture(4, 4, 5); }},
             {"picture taken", [](SampleSheet& s) { s.signature->Image.reset(); }}})},
      {"number", ElementKind::Number, Pick(&SampleSheet::number),
       Join(Join(ElementChanges(Pick(&SampleSheet::number)), TextChanges([](SampleSheet& s) { return s.number; })),
            {{"decimals", [](SampleSheet& s) { s.number->Decimals = 5; }},
             {"suppressible", [](SampleSheet& s) { s.number->Suppressible = false; }},
             {"decimal", [](SampleSheet& s) { s.number->Decimal = false; }},
             {"user text", [](SampleSheet& s) { s.number->UserText = "other"; }},
             {"value", [](SampleSheet& s) { s.number->SetValue("7"); }},
             {"host data 1", [](SampleSheet& s) { s.number->HostData1 = 40; }},
             {"host data 2", [](SampleSheet& s) { s.number->HostData2 = 41; }},
             {"shares a cell", [](SampleSheet& s) { s.number->ValueCell.Share(s.date->ValueCell.Cell()); }}})},
      {"formula", ElementKind::Formula, Pick(&SampleSheet::formula),
       Join(Join(ElementChanges(Pick(&SampleSheet::formula)), TextChanges([](SampleSheet& s) { return s.formula; })),
            {{"formula", [](SampleSheet& s) { s.formula->Formula = "N1*2"; }},
             {"decimals", [](SampleSheet& s) { s.formula->Decimals = 5; }},
             {"suppressible", [](SampleSheet& s) { s.formula->Suppressible = true; }},
             {"decimal", [](SampleSheet& s) { s.formula->Decimal = false; }},
             {"user text", [](SampleSheet& s) { s.formula->UserText = "other"; }},
             {"value", [](SampleSheet& s) { s.formula->SetValue("7"); }},
             {"host data 1", [](SampleSheet& s) { s.formula->HostData1 = 40; }},
             {"host data 2", [](SampleSheet& s) { s.formula->HostData2 = 41; }},
             {"formula flag", [](SampleSheet& s) { s.formula->FormulaFlag = false; }},
             {"shares a cell", [](SampleSheet& s) { s.formula->ValueCell.Share(s.number->ValueCell.Cell()); }}})},
      {"date", ElementKind::Date, Pick(&SampleSheet::date),
       Join(Join(ElementChanges(Pick(&SampleSheet::date)), TextChanges([](SampleSheet& s) { return s.date; })),
            {{"host data 1", [](SampleSheet& s) { s.date->HostData1 = 40; }},
             {"host data 2", [](SampleSheet& s) { s.date->HostData2 = 41; }},
             {"user text", [](SampleSheet& s) { s.date->UserText = "other"; }},
             {"value", [](SampleSheet& s) { s.date->SetValue("1.1.2027"); }},
             {"shares a cell", [](SampleSheet& s) { s.date->ValueCell.Share(s.number->ValueCell.Cell()); }}})},
      {"edit", ElementKind::Edit, Pick(&SampleSheet::edit),
       Join(Join(ElementChanges(Pick(&SampleSheet::edit)), TextChanges([](SampleSheet& s) { return s.edit; })),
            {{"host data 1", [](SampleSheet& s) { s.edit->HostData1 = 40; }},
             {"host data 2", [](SampleSheet& s) { s.edit->HostData2 = 41; }},
             {"text 1", [](SampleSheet& s) { s.edit->SetText1("one"); }},
             {"text 2", [](SampleSheet& s) { s.edit->SetText2(""); }},
             {"text 3", [](SampleSheet& s) { s.edit->SetText3("three"); }},
             {"text 4", [](SampleSheet& s) { s.edit->SetText4("four"); }},
             {"text 5", [](SampleSheet& s) { s.edit->SetText5("other"); }},
             {"shares text 1", [](SampleSheet& s) { s.edit->TextCells[0].Share(s.comboBox->ValueCell.Cell()); }},
             {"user text", [](SampleSheet& s) { s.edit->UserText = "other"; }}})},
      {"combo box", ElementKind::ComboBox, Pick(&SampleSheet::comboBox),
       Join(Join(ElementChanges(Pick(&SampleSheet::comboBox)),
                 TextChanges([](SampleSheet& s) { return s.comboBox; })),
            {{"host data 1", [](SampleSheet& s) { s.comboBox->HostData1 = 40; }},
             {"host data 2", [](SampleSheet& s) { s.comboBox->HostData2 = 41; }},
             {"value", [](SampleSheet& s) { s.comboBox->SetValue("other"); }},
             {"shares the value", [](SampleSheet& s) { s.comboBox->ValueCell.Share(s.date->ValueCell.Cell()); }},
             {"user text", [](SampleSheet& s) { s.comboBox->UserText = "other"; }}})},
      {"memo", ElementKind::Memo, Pick(&SampleSheet::memo),
       Join(Join(ElementChanges(Pick(&SampleSheet::memo)), TextChanges([](SampleSheet& s) { return s.memo; })),
            {{"host data 1", [](SampleSheet& s) { s.memo->HostData1 = 40; }},
             {"host data 2", [](SampleSheet& s) { s.memo->HostData2 = 41; }},
             {"caption", [](SampleSheet& s) { s.memo->Caption = "other"; }},
             {"memo text", [](SampleSheet& s) { s.memo->MemoText = "other"; }},
             {"text top", [](SampleSheet& s) { s.memo->TextTop = 3; }},
             {"memo font given", [](SampleSheet& s) { s.memo->SetMemoFont(s.sheet.GetFont()); }}})},
      {"memo with a font", ElementKind::Memo,
       [](SampleSheet& s) {
         // Gives the memo a font of its own before the capture, so that the record has one to
         // bring back: at size 21 after the font was dropped, and again after its size was set to
         // 8. The row above covers the opposite way, a font given after the capture.
         vcl::TFont font;
         font.SetName("Tahoma");
         font.SetSize(21);
         s.memo->SetMemoFont(&font);
         return s.memo;
       },
       {{"memo font dropped", [](SampleSheet& s) { s.memo->SetMemoFont(nullptr); }},
        {"memo font changed", [](SampleSheet& s) { s.memo->MemoFont()->SetSize(8); }}}},
      {"input", ElementKind::Input, Pick(&SampleSheet::input),
       Join(Join(ElementChanges(Pick(&SampleSheet::input)), TextChanges([](SampleSheet& s) { return s.input; })),
            {{"orientation", [](SampleSheet& s) { s.input->Orientation = 0; }},
             {"line colour", [](SampleSheet& s) { s.input->LineColor = 0x00FF0000; }},
             {"caption mode", [](SampleSheet& s) { s.input->CaptionMode = 0; }},
             {"caption", [](SampleSheet& s) { s.input->Caption = "other"; }},
             {"split", [](SampleSheet& s) { s.input->Split = 3; }},
             {"inner value", [](SampleSheet& s) { InnerNumber(s).SetValue("7"); }},
             {"inner serial", [](SampleSheet& s) { InnerNumber(s).Serial += 3; }},
             {"inner rectangle", [](SampleSheet& s) { InnerNumber(s).Top = 2; }},
             {"inner host ints", [](SampleSheet& s) { InnerNumber(s).HostInts[0] = 6; }},
             {"inner own font", [](SampleSheet& s) { InnerNumber(s).SetFont(s.sheet.GetFont()); }},
             {"inner text", [](SampleSheet& s) { InnerNumber(s).Text = "t"; }},
             {"inner replaced",
              [](SampleSheet& s) {
                // An edit field takes the place of the number, so the saved state finds no element
                // of its own kind to go into, and restoring has to put a number field back.
                s.input->SetInner(std::make_unique<KvDocEdit>(s.input, 4, "", 0, 8, 140, 20));
              }},
             {"inner taken", [](SampleSheet& s) { s.input->SetInner(nullptr); }}})},
      {"sheet", ElementKind::Sheet, [](SampleSheet& s) { return &s.sheet; },
       Join(ElementChanges([](SampleSheet& s) { return &s.sheet; }),
            {{"two elements removed",
              [](SampleSheet& s) {
                // Remove only takes the pointers off the list. Both elements stay alive, and
                // restoring puts them back at their old places in the order.
                s.sheet.Elements.Remove(s.box);
                s.sheet.Elements.Remove(s.label);
              }},
             {"order", [](SampleSheet& s) { s.sheet.Elements.Move(0, 5); }}})},
  };
}

// Each change goes through the same steps on its own sheet: capture, snapshot, change, restore,
// compare. No change can therefore hide or cause a difference in the next one.
TEST(UndoRecords, EveryKindRestoresEveryFieldOfItsRecord) {
  for (const KindCase& c : KindCases()) {
    for (const Change& change : c.changes) {
      SCOPED_TRACE(std::string(c.name) + ": " + change.field);
      // Declared first and so destroyed last, after the record and the recorder that refer to its
      // elements.
      SampleSheet s;
      KvDocElement* e = c.element(s);
      // The pictures need the store, which is why this is the full manager. It is not attached to
      // the sheet and has no step open; the record is captured directly and belongs to the test.
      KvHostUndoManager recorder;  // a recorder with an image store
      std::unique_ptr<KvDocObjectUndoData> record = CaptureUndoData(*e, recorder);
      // Fatal, because the lines below use the record.
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->Kind, c.kind);
      EXPECT_EQ(record->Element, e);
      // Taken after the capture, not before it: capturing an image clears its ImageChanged flag,
      // and a snapshot from before would differ from the restored state by that flag.
      const State before = s.Snapshot(true);
      change.apply(s);
      // A change the snapshot does not see would let the comparison below pass without proving
      // anything. The assertion is fatal, so it ends the whole test, including the rows still to
      // come.
      ASSERT_NE(s.Snapshot(true), before) << "the change does not show";
      EXPECT_TRUE(record->Restore());
      EXPECT_EQ(test::Differences(s.Snapshot(true), before), "");
      // The removed elements are back on the sheet, which frees them.
      if (s.sheet.Elements.IndexOf(s.box) < 0) s.sheet.Elements.Add(s.box);
      // Added only when missing, since an element listed twice would be freed twice.
      if (s.sheet.Elements.IndexOf(s.label) < 0) s.sheet.Elements.Add(s.label);
    }
  }
}

// The counterpart to the "bent arrow" row: here the style is left as the sample has it, and the
// bend point set before the capture does not return.
TEST(UndoRecords, StraightArrowKeepsItsBendPoint) {
  SampleSheet s;
  s.arrow->BendPoint = {170, 35};
  KvDocUndoRecorder recorder;
  auto record = CaptureUndoData(*s.arrow, recorder);
  s.arrow->BendPoint = {5, 6};
  s.arrow->Start = {0, 0};
  record->Restore();
  // The start point going from 0 back to 150 shows that the restore took effect, so the bend point
  // below stayed at (5, 6) by rule and not because nothing was restored.
  EXPECT_EQ(s.arrow->Start.x, 150);
  EXPECT_EQ(s.arrow->BendPoint.x, 5);  // only a bent arrow's bend point is kept
  EXPECT_EQ(s.arrow->BendPoint.y, 6);
}

// A text element that used its owner's font goes back to it, and one with a font of its
// own gets it back equal, whatever happened to its font in between.
TEST(UndoRecords, TextFontGoesBackToWhereItCameFrom) {
  SampleSheet s;
  KvDocUndoRecorder recorder;
  // The first half depends on this: with a font of its own the label would be recorded the other
  // way, and the checks after the restore would test the wrong case.
  ASSERT_FALSE(s.label->OwnFont());
  auto usedOwner = CaptureUndoData(*s.label, recorder);
  vcl::TFont big;
  big.SetName("Tahoma");
  big.SetSize(30);
  s.label->SetFont(&big);
  usedOwner->Restore();
  EXPECT_FALSE(s.label->OwnFont());
  // Compares pointers: the label must use the sheet's font object again, not a copy that looks the
  // same.
  EXPECT_EQ(s.label->Font(), s.sheet.GetFont());

  s.label->SetFont(&big);
  // This time the label has its own font of size 30 when the record is made, so the record must
  // carry the font itself.
  auto hadOwn = CaptureUndoData(*s.label, recorder);
  s.label->SetFont(nullptr);
  // Makes the two fonts distinguishable. A restore that fell back on the owner's font would show 9
  // on the label, and one that wrote through to the owner's font would leave 30 on the sheet.
  s.sheet.GetFont()->SetSize(9);
  hadOwn->Restore();
  // Fatal because without a font of its own the label's Font() would be the sheet's, and the two
  // size checks below would look at one and the same object.
  ASSERT_TRUE(s.label->OwnFont());
  EXPECT_EQ(s.label->Font()->Size(), 30);
  EXPECT_EQ(s.sheet.GetFont()->Size(), 9);  // the owner's font is left alone
}

// An input's inner element of the same kind takes the saved state in place, so records
// and pointers to it stay good; copies of number fields leave the serial counters alone.
TEST(UndoRecords, InputInnerElementIsRestoredInPlace) {
  SampleSheet s;
  KvDocUndoRecorder recorder;
  // Kept to compare the address afterwards: restoring must write into this element, not set a new
  // one in its place.
  KvDocElement* inner = s.input->Inner();
  // The counter is shared by all number fields, so it is read before the capture and checked
  // twice, once after the capture and once after the restore. If copying moved it, merely
  // recording an undo step would change the numbering of later fields.
  const std::int32_t counter = NumberSerialCounter;
  auto record = CaptureUndoData(*s.input, recorder);
  EXPECT_EQ(NumberSerialCounter, counter);
  InnerNumber(s).SetValue("0");
  record->Restore();
  EXPECT_EQ(s.input->Inner(), inner);
  EXPECT_EQ(InnerNumber(s).GetValue(), vcl::WideString("42"));
  EXPECT_FALSE(InnerNumber(s).OwnFont());
  // Again the same font object and not an equal one, so a later change of the input's font still
  // reaches the inner number.
  EXPECT_EQ(InnerNumber(s).Font(), s.input->Font());  // back to the input's font
  EXPECT_EQ(NumberSerialCounter, counter);
}

// A number field's serial number is its name in formulas; a record leaves it alone.
TEST(UndoRecords, NumberSerialIsNotPutBack) {
  // This is why the "number" row in the table has no change for the serial. The "input" row does
  // have one: the serial of an input's inner number is put back with the rest of the inner
  // element.
  SampleSheet s;
  KvDocUndoRecorder recorder;
  auto record = CaptureUndoData(*s.number, recorder);
  const std::int32_t serial = s.number->Serial;
  // Moved after the capture, so a restore that wrote the serial would bring back the old value and
  // fail the check below.
  s.number->Serial = serial + 5;
  record->Restore();
  EXPECT_EQ(s.number->Serial, serial + 5);
}

// Fields sharing a value cell: the saved value goes into the shared cell, so the field
// that owns the cell shows it too.
TEST(UndoRecords, SharedValueGoesIntoTheSharedCell) {
  SampleSheet s;
  KvDocUndoRecorder recorder;
  // Shared before the capture, so the value recorded for the date is the number's "12,5".
  s.date->ValueCell.Share(s.number->ValueCell.Cell());
  auto record = CaptureUndoData(*s.date, recorder);
  // Goes into the shared cell, so the number field reads "changed" too until the restore.
  s.date->SetValue("changed");
  record->Restore();
  // Restoring must keep the sharing that existed at the capture; a cell of its own for the date
  // would hold the right value but cut it off from the number.
  EXPECT_TRUE(s.date->ValueCell.Shared());
  EXPECT_EQ(s.number->GetValue(), vcl::WideString("12,5"));
}

// A chip sharing a colour cell writes the saved colour into that cell, so every holder of
// the cell sees it; the cell's owner is not affected otherwise.
TEST(UndoRecords, SharedChipColourGoesIntoTheSharedCell) {
  SampleSheet s;
  s.chip->ColorCell.Share(s.cellChip->ColorCell.Cell());
  // Set after sharing, so the colour lands in the other chip's cell and is the one recorded. The
  // second colour then overwrites it there, and the check reads the result through the other chip.
  s.chip->SetColor(0x00000042);
  KvDocUndoRecorder recorder;
  auto record = CaptureUndoData(*s.chip, recorder);
  s.chip->SetColor(0x00777777);
  record->Restore();
  EXPECT_TRUE(s.chip->ColorCell.Shared());
  EXPECT_EQ(s.cellChip->GetColor(), 0x00000042u);
}

}  // namespace
}  // namespace kelvra

namespace kelvra {
namespace {

// An image field whose picture did not change since the last record parks nothing and
// gives back no pixels; its other fields still come back.
TEST(UndoRecords, UnchangedPictureIsNeitherParkedNorRestored) {
  SampleSheet s;
  KvHostUndoManager recorder;
  // A starting offset other than zero, so the checks can tell an offset that stayed put from one
  // that was reset, and can recognise where the parked picture begins.
  recorder.StoreOffset = 500;
  auto record = CaptureUndoData(*s.image, recorder);
  EXPECT_EQ(recorder.StoreOffset, 500u);
  // The raw pointer serves to check identity and later to ask for the size. It stays valid only as
  // long as the field keeps this bitmap, which is just what the restore below must leave in place.
  TKelvraBitmap* edited = (s.image->Image = test::Picture(3, 3, 4)).get();
  s.image->Caption = "other";
  s.image->ImageChanged = true;
  // A record without a parked picture still reports full success: the pixels were left out on
  // purpose, and that does not count as a partial restore.
  EXPECT_TRUE(record->Restore());
  EXPECT_EQ(s.image->Image.get(), edited);
  EXPECT_EQ(s.image->Caption, vcl::WideString("photo"));
  // The flag is among the fields that come back even though the picture does not, so it has to be
  // set again by hand before the next capture will park anything.
  EXPECT_FALSE(s.image->ImageChanged);

  // A changed picture is parked, the flag cleared, the offset moved on by its size.
  s.image->ImageChanged = true;
  auto parked = CaptureUndoData(*s.image, recorder);
  EXPECT_FALSE(s.image->ImageChanged);
  EXPECT_EQ(recorder.StoreOffset, 500u + ImageMemorySize(edited));
  // The record keeps the offset where its picture starts, 500, while the recorder has already
  // moved past the end of it, ready for the next one. The cast relies on the record of an image
  // field being of this class.
  EXPECT_EQ(static_cast<KvDocImageUndoData&>(*parked).Picture.Stored.StoreOffset, 500u);
}

}  // namespace
}  // namespace kelvra

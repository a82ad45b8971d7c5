// A form written as text keeps only the values that differ from their defaults, and
// reading that text builds the same form again.
#include <gtest/gtest.h>

#include "platform/vcl/formtext.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/registry.h"

namespace vcl {
namespace {

// A small control for the round trip: it republishes a few inherited properties and adds Step,
// which has a default of 8.
class TDot : public TGraphicControl {
 public:
  explicit TDot(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 30, 30); }
  int Step() const { return step_; }
  void SetStep(int v) { step_ = v; }
  static const TMetaClass& MetaClass() {
    // The one static instance serves as the identity of the class, since ClassType hands out its
    // address. The lambda lets the reader build a TDot from the class name found in the text,
    // passing on the owner.
    static const TMetaClass meta(
        "TDot", &TGraphicControl::MetaClass(), [](TComponent* o) -> TComponent* { return new TDot(o); },
        {TControl::InheritedProperty("Align"), TControl::InheritedProperty("Color"),
         TControl::InheritedProperty("ParentColor"), TControl::InheritedProperty("Font"),
         TControl::InheritedProperty("ParentFont"),
         MakeProp("Step", TypeInfoInteger(), &TDot::Step, &TDot::SetStep, TPropValue(std::int64_t{8}))});
    return meta;
  }
  TClass ClassType() const override { return &MetaClass(); }

 private:
  // This must equal the default given to MakeProp above. The writer leaves out a Step of 8, so a
  // fresh control has to start at 8 for the value to survive being written and read.
  int step_ = 8;
};

struct FormText : ::testing::Test {
  // gtest runs this before each test. The reader finds classes by name, so TDot has to be
  // registered before the sample can be read.
  void SetUp() override { RegisterComponents("Text test", {&TDot::MetaClass()}); }
};

// Serves both as the expected output and as the input. Dot1 has no Align, Color or Font lines
// because it keeps those defaults, and the quote in the caption is doubled. Dot2 shows ParentColor
// and ParentFont as False next to its own colour and font.
const char kSample[] =
    "object Form1: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 200\n"
    "  Height = 100\n"
    "  Caption = 'It''s a form'\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  object Dot1: TDot\n"
    "    Left = 10\n"
    "    Top = 20\n"
    "    Width = 30\n"
    "    Height = 30\n"
    "    Step = 4\n"
    "  end\n"
    "  object Dot2: TDot\n"
    "    Left = 50\n"
    "    Top = 0\n"
    "    Width = 150\n"
    "    Height = 100\n"
    "    Align = alRight\n"
    "    Color = clBtnFace\n"
    "    ParentColor = False\n"
    "    Font.Charset = DEFAULT_CHARSET\n"
    "    Font.Color = clRed\n"
    "    Font.Height = -16\n"
    "    Font.Name = 'Tahoma'\n"
    "    Font.Style = [fsBold,fsItalic]\n"
    "    ParentFont = False\n"
    "  end\n"
    "end\n";

TEST_F(FormText, WritesOnlyWhatDiffersFromTheDefaults) {
  TForm form(nullptr);
  form.SetName("Form1");
  form.SetCaption("It's a form");
  form.SetBounds(0, 0, 200, 100);
  auto* a = new TDot(&form);
  a->SetName("Dot1");
  a->SetParent(&form);
  a->SetBounds(10, 20, 30, 30);
  a->SetStep(4);
  auto* b = new TDot(&form);
  b->SetName("Dot2");
  b->SetParent(&form);
  b->SetWidth(150);
  // Only the width was set by hand. Aligning to the right of the 200 by 100 form gives Left = 200
  // - 150 = 50 and Height = 100, the values the sample expects.
  b->SetAlign(alRight);
  b->Font()->SetName("Tahoma");
  // The text holds the height, not the size: 12 points at 96 pixels per inch is 12 * 96 / 72 = 16,
  // written as -16.
  b->Font()->SetSize(12);
  b->Font()->SetColor(clRed);
  b->Font()->SetStyle({fsBold, fsItalic});
  b->SetColor(clBtnFace);
  EXPECT_EQ(WriteComponentText(form).str(), kSample);
}

TEST_F(FormText, ReadingBuildsTheSameForm) {
  TForm form(nullptr);
  AnsiString error;
  ASSERT_TRUE(ReadComponentText(kSample, form, &error)) << error.str();
  EXPECT_EQ(form.Name(), AnsiString("Form1"));
  EXPECT_EQ(form.Caption(), AnsiString("It's a form"));
  ASSERT_EQ(form.ControlCount(), 2);
  auto* b = dynamic_cast<TDot*>(form.FindComponent("Dot2"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Parent(), &form);
  // Rect takes edges rather than a size, so the right edge is 50 + 150 = 200.
  EXPECT_EQ(b->BoundsRect(), Rect(50, 0, 200, 100));
  EXPECT_EQ(b->Font()->Size(), 12);
  EXPECT_EQ(b->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_FALSE(b->ParentFont());
  EXPECT_EQ(dynamic_cast<TDot*>(form.FindComponent("Dot1"))->Step(), 4);
  // Writing the form again catches properties that the checks above don't look at.
  EXPECT_EQ(WriteComponentText(form).str(), kSample);
}

TEST_F(FormText, BadTextFailsWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"object F: TDot\nend\n", "line 1: the outer object is a TDot, not a TForm"},
      {"object F: TForm\n  object X: TNoSuch\n  end\nend\n", "line 2: class TNoSuch not found"},
      {"object F: TForm\n  Nonsense = 1\nend\n", "line 2: no property Nonsense in TForm"},
      {"object F: TForm\n  Width = wide\nend\n", "line 2: invalid value for Width"},
      {"object F: TForm\n  Font = 3\nend\n", "line 2: property Font holds an object; set its properties"},
      {"object F: TForm\n  Width 3\nend\n", "line 2: expected 'Name = Value'"},
      {"object F: TForm\n", "line 1: missing 'end'"},
      {"end\n", "line 1: 'end' without 'object'"},
      {"", "line 0: no object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new form for each case, so that what one failed read left behind cannot affect the next.
    TForm form(nullptr);
    AnsiString error;
    EXPECT_FALSE(ReadComponentText(c.text, form, &error));
    EXPECT_EQ(error.str(), c.error);
  }
}

}  // namespace
}  // namespace vcl

// Form texts with events, component references, menus and the designer's string forms:
// a handler name binds to what the host registered and is written back, a reference may
// name a component further down, and bad names fail with their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/formtext.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/registry.h"

namespace vcl {
namespace {

// A component for the form texts to name. It adds a key event of its own to the properties it
// takes over from TControl, and its metaclass lets the reader create it from the word TKeyed.
class TKeyed : public TGraphicControl {
 public:
  explicit TKeyed(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 20, 20); }
  TKeyEvent OnKeyDown;
  // The metaclass is a local static, built on the first call. The call to the parent's MetaClass()
  // inside makes sure that one exists first, and the address stays the same for the registry and
  // for ClassType().
  static const TMetaClass& MetaClass() {
    static const TMetaClass meta(
        "TKeyed", &TGraphicControl::MetaClass(), [](TComponent* o) -> TComponent* { return new TKeyed(o); },
        {TControl::InheritedProperty("PopupMenu"), TControl::InheritedProperty("ShowHint"),
         TControl::InheritedProperty("ParentShowHint"), TControl::InheritedProperty("OnClick"),
         TControl::InheritedProperty("OnMouseDown"), MakeEventProp("OnKeyDown", TypeInfoKeyEvent(), &TKeyed::OnKeyDown)});
    return meta;
  }
  // Without this override the object would report its base's class, and the properties listed
  // above would not be found through it.
  TClass ClassType() const override { return &MetaClass(); }
};

struct FormTextEvents : ::testing::Test {
  TForm form{nullptr};
  std::vector<std::string> log;
  // Both kinds of name must be known before a text is read: the class for "object Keyed1: TKeyed",
  // and the handlers for the event lines. The wrapper type given to AddMethod matters, because a
  // handler binds just to events of its own type.
  void SetUp() override {
    RegisterComponents("Events test", {&TKeyed::MetaClass()});
    form.AddMethod("KeyedClick", TNotifyEvent([this](TObject*) { log.push_back("click"); }));
    form.AddMethod("KeyedKey", TKeyEvent([this](TObject*, win32::WORD& key, TShiftState) {
                     log.push_back("key " + std::to_string(key));
                   }));
    form.AddMethod("CopyClick", TNotifyEvent([this](TObject*) { log.push_back("copy"); }));
  }
};

// Serves as the input and also as the exact text expected back, so property order, indentation and
// the way values are spelled must match what the writer produces. PopupMenu names Menu1 before
// that object appears, so the reference can't be settled at the line where it is read.
const char kSample[] =
    "object Form1: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 100\n"
    "  Height = 60\n"
    "  Caption = 'caf'#233' '#13#10'line'\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  object Keyed1: TKeyed\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 20\n"
    "    Height = 20\n"
    "    PopupMenu = Menu1\n"
    "    ShowHint = False\n"
    "    ParentShowHint = False\n"
    "    OnClick = KeyedClick\n"
    "    OnKeyDown = KeyedKey\n"
    "  end\n"
    "  object Menu1: TPopupMenu\n"
    "    object Copy1: TMenuItem\n"
    "      Caption = 'Copy'\n"
    "      OnClick = CopyClick\n"
    "    end\n"
    "    object Paste1: TMenuItem\n"
    "      Caption = 'Paste'\n"
    "      Enabled = False\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST_F(FormTextEvents, HandlersMenusAndReferencesReadAndWriteBack) {
  AnsiString error;
  ASSERT_TRUE(ReadComponentText(kSample, form, &error)) << error.str();
  // Quoted pieces and character codes join without a sign between them: #233 is the byte E9, and
  // #13#10 is the line break.
  EXPECT_EQ(form.Caption().str(), "caf\xE9 \r\nline");
  auto* keyed = dynamic_cast<TKeyed*>(form.FindComponent("Keyed1"));
  auto* menu = dynamic_cast<TPopupMenu*>(form.FindComponent("Menu1"));
  ASSERT_TRUE(keyed && menu);
  EXPECT_EQ(keyed->PopupMenu(), menu) << "the reference names a menu further down the text";
  ASSERT_EQ(menu->Items()->Count(), 2);
  EXPECT_EQ(menu->Items()->Items(1)->Caption().str(), "Paste");
  EXPECT_FALSE(keyed->ShowHint());
  EXPECT_FALSE(keyed->ParentShowHint());

  keyed->OnClick(keyed);
  win32::WORD key = 65;
  keyed->OnKeyDown(keyed, key, {});
  menu->Items()->Items(0)->Click();
  menu->Items()->Items(1)->Click();  // disabled: nothing
  EXPECT_EQ(log, (std::vector<std::string>{"click", "key 65", "copy"}));

  // The bound handlers are written back as their registered names and the menu reference as the
  // component's name, with no difference from the input.
  EXPECT_EQ(WriteComponentText(form).str(), kSample);
}

TEST_F(FormTextEvents, StringFormsOfTheDesigner) {
  // Codes may be decimal or, after #$, hexadecimal: #65 and #$41 are both A. A doubled quote
  // stands for one quote, and a plus sign may carry the value over to the next line.
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"'a' + 'b'", "ab"},
      {"#65#66'c'", "ABc"},
      {"'x'#$41", "xA"},
      {"'it''s' + #39", "it's'"},
      {"'first ' +\n    'second'", "first second"},
      {"'a' +\n  #13 +\n  'b'", "a\rb"},
      {"''", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    TForm f(nullptr);
    AnsiString error;
    std::string text = std::string("object F: TForm\n  Caption = ") + c.value + "\n  Width = 7\nend\n";
    ASSERT_TRUE(ReadComponentText(text, f, &error)) << error.str();
    EXPECT_EQ(f.Caption().str(), c.text);
    EXPECT_EQ(f.Width(), 7) << "the line after a continued value is read as its own";
  }
}

TEST_F(FormTextEvents, UnknownNamesAndBadStringsFailWithTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"object F: TForm\n  OnClick = Nobody\nend\n", "line 2: OnClick: no handler named Nobody"},
      {"object F: TForm\n  OnClick = KeyedKey\nend\n", "line 2: OnClick: handler KeyedKey does not fit OnClick"},
      {"object F: TForm\n  object K: TKeyed\n    PopupMenu = Missing\n  end\nend\n",
       "line 3: PopupMenu: no component named Missing"},
      {"object F: TForm\n  object K: TKeyed\n    PopupMenu = K\n  end\nend\n",
       "line 3: PopupMenu: K is a TKeyed, not a TPopupMenu"},
      {"object F: TForm\n  OnClick = 'quoted'\nend\n", "line 2: invalid value for OnClick"},
      {"object F: TForm\n  Caption = 'a' + \nend\n", "line 2: invalid value for Caption"},
      {"object F: TForm\n  Caption = 'a' +\n", "line 2: the value goes on past the end of the text"},
      {"object F: TForm\n  Caption = #256\nend\n", "line 2: invalid value for Caption"},
      {"object F: TForm\n  Caption = 'a' 'b'\nend\n", "line 2: invalid value for Caption"},
      {"object F: TForm\n  Caption = 'open\nend\n", "line 2: invalid value for Caption"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TForm f(nullptr);
    // Each case has a fresh form that knows this one handler. Nobody is therefore unknown, while
    // KeyedKey is found but has the wrong type for OnClick.
    f.AddMethod("KeyedKey", TKeyEvent([](TObject*, win32::WORD&, TShiftState) {}));
    AnsiString error;
    EXPECT_FALSE(ReadComponentText(c.text, f, &error));
    EXPECT_EQ(error.str(), c.error);
  }
}

TEST(Components, AReferencedComponentThatGoesIsForgotten) {
  TForm form(nullptr);
  auto* control = new TGraphicControl(&form);
  auto* menu = new TPopupMenu(&form);
  control->SetPopupMenu(menu);
  // The form owns both objects, but the control also points at the menu. Deleting the menu must
  // clear that pointer as well, or PopupMenu() would return freed memory.
  delete menu;
  EXPECT_EQ(control->PopupMenu(), nullptr);
  // And the other way: the menu forgets the control it was shown for.
  auto* second = new TPopupMenu(&form);
  // Now the menu holds the pointer and the control is the one to go, so the notice has to work in
  // this direction too.
  second->SetPopupComponent(control);
  delete control;
  EXPECT_EQ(second->PopupComponent(), nullptr);
}

}  // namespace
}  // namespace vcl

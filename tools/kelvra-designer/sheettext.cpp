/*
 * Builds a KvHostSheet from text by letting the form reader fill a short-lived tree of components.
 * RegisterSheetClasses makes the element classes known by name; the reader then creates a
 * TSheetItem per object, and giving it a parent makes the real element inside the sheet, chart or
 * input. The property tables hold functions that reach through the item to that element, so an
 * item must have its parent before its properties are set. ReadSheetText finally checks that the
 * items were placed and moves the sheet out of the root, leaving the components to be destroyed.
 */
#include "sheettext.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "docobject/kvdocobject.h"
#include "elementkinds.h"
#include "host/kvdocbox.h"
#include "host/kvdoclabel.h"
#include "host/kvdocline.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostarrow.h"
#include "host/kvhostchart.h"
#include "host/samples.h"
#include "platform/vcl/formtext.h"
#include "platform/vcl/registry.h"

namespace kelvra::designer {
namespace {

using vcl::TPropInfo;
using vcl::TPropValue;
using vcl::TTypeInfo;

// ---- The root: the sheet itself ------------------------------------------------------

class TSheetText : public vcl::TComponent {
 public:
  // Starts as 800 by 600 at the origin, the size that stays when the text sets no Width or Height.
  TSheetText() : vcl::TComponent(nullptr), sheet(std::make_unique<KvHostSheet>(0, 0, 800, 600)) {}
  static const vcl::TMetaClass& MetaClass();
  vcl::TClass ClassType() const override { return &MetaClass(); }

  std::unique_ptr<KvHostSheet> sheet;
};

// ---- One element of the sheet, of a chart or of an input -----------------------------

// Makes the element once the item knows where it is placed (a text element takes its
// owner's font when it is made), then hands it to the sheet, chart or input, which own
// it from then on.
class TSheetItem : public vcl::TComponent {
 public:
  // One C++ class serves all the element kinds, so the metaclass is handed in and returned by
  // ClassType(); it decides which properties the item offers.
  TSheetItem(vcl::TComponent* owner, vcl::TClass cls, std::uint8_t kind)
      : vcl::TComponent(owner), class_(cls), kind_(kind) {}

  vcl::TClass ClassType() const override { return class_; }

  // Accepts three kinds of parent: the root, an item holding a chart, and an item holding an
  // input. Under anything else element_ stays null, which is not reported here but by Element()
  // when a property is touched, or by the final check in ReadSheetText.
  void SetParentComponent(vcl::TComponent* parent) override {
    if (auto* root = dynamic_cast<TSheetText*>(parent)) {
      element_ = MakeElement(kind_, root->sheet.get());
      if (element_ != nullptr) root->sheet->AddElement(element_);
      return;
    }
    auto* item = dynamic_cast<TSheetItem*>(parent);
    // An item below one that was not placed has nowhere to go either, so it stays without an
    // element too.
    if (item == nullptr || item->element_ == nullptr) return;
    if (auto* chart = dynamic_cast<KvHostChart*>(item->element_)) {
      element_ = MakeElement(kind_, chart);
      if (element_ != nullptr) chart->AddCell(element_);
    } else if (auto* input = dynamic_cast<KvDocInput*>(item->element_)) {
      // The first inner element is kept; a second one stays unplaced and is reported as such.
      if (input->Inner() != nullptr) return;  // one inner element
      // Held by a unique_ptr until SetInner takes it. After the move `inner` is empty, so the
      // pointer to remember is fetched back from the input, and only if SetInner accepted the
      // element.
      std::unique_ptr<KvDocElement> inner(MakeElement(kind_, input));
      if (inner != nullptr && input->SetInner(std::move(inner))) element_ = input->Inner();
    }
  }

  // The element, or an error naming why this item has none (it lies in a place that
  // takes no element of its kind).
  KvDocElement& Element() const {
    if (element_ == nullptr) throw std::invalid_argument(std::string(class_->ClassName()) + " " + Name().str() +
                                                         " cannot be placed there");
    return *element_;
  }
  // Lets ReadSheetText ask without an exception, for items whose text sets no property and so
  // never reach Element().
  bool Placed() const { return element_ != nullptr; }

 private:
  vcl::TClass class_;
  std::uint8_t kind_;
  KvDocElement* element_ = nullptr;  // owned by the sheet, chart or input
};

// The inner cast finds the item and the outer one the element's class. E may be a base class, such
// as KvDocElement for the placement properties or KvDocText for Alignment. An item without an
// element throws from Element() with its name; an element of another class throws std::bad_cast.
// Element() is const yet returns a changeable element, which lets getters and setters share this
// function.
template <typename E>
E& As(const vcl::TPersistent& o) {
  return dynamic_cast<E&>(dynamic_cast<const TSheetItem&>(o).Element());
}

// A property read and written through two functions of the element of kind E.
template <typename E>
TPropInfo Prop(const char* name, const TTypeInfo& type, std::function<TPropValue(E&)> get,
               std::function<void(E&, const TPropValue&)> set) {
  // The two lambdas hold copies of `get` and `set`, so they outlive this call. Of the type just
  // the address is kept, so `type` must be an object that lasts as long as the property table.
  TPropInfo p;
  p.Name = name;
  p.PropType = &type;
  p.Get = [get](const vcl::TPersistent& o) { return get(As<E>(o)); };
  p.Set = [set](vcl::TPersistent& o, const TPropValue& v) { set(As<E>(o), v); };
  return p;
}

// Integers, booleans and colours all travel as int64 in the variant, strings as std::string.
// Asking for the wrong one throws std::bad_variant_access, so a property's type info and its
// accessors must agree.
std::int64_t Int(const TPropValue& v) { return std::get<std::int64_t>(v); }
vcl::WideString Text(const TPropValue& v) { return vcl::WideString(vcl::AnsiString(std::get<std::string>(v))); }
std::string Narrow(const vcl::WideString& w) { return vcl::AnsiString(w).str(); }

// The reader names the property in front of the message.
std::int32_t Int32(const TPropValue& v, std::int64_t low, std::int64_t high) {
  // Compares in 64 bits before narrowing, so 4294967297 is refused instead of turning into 1. Both
  // bounds are allowed values.
  const std::int64_t i = Int(v);
  if (i < low || i > high) {
    throw std::invalid_argument("must lie in " + std::to_string(low) + ".." + std::to_string(high));
  }
  return static_cast<std::int32_t>(i);
}

// Equals 1048576. A left edge and a width both at this limit add up to 2097152, still well within
// int32.
constexpr std::int64_t kCoordinate = 1 << 20;  // document units either way: far past any sheet

// An integer field of E within [low, high].
template <typename E, typename F>
TPropInfo IntField(const char* name, F E::*field, std::int64_t low, std::int64_t high) {
  // F is deduced from the member, so fields of different integer widths share this helper. The
  // cast to F comes after the range check, so low and high must themselves fit in F.
  return Prop<E>(
      name, vcl::TypeInfoInteger(), [field](E& e) -> TPropValue { return static_cast<std::int64_t>(e.*field); },
      [field, low, high](E& e, const TPropValue& v) { e.*field = static_cast<F>(Int32(v, low, high)); });
}

template <typename E>
TPropInfo BoolField(const char* name, bool E::*field) {
  // Any integer other than zero counts as true.
  return Prop<E>(
      name, vcl::TypeInfoBoolean(), [field](E& e) -> TPropValue { return static_cast<std::int64_t>(e.*field); },
      [field](E& e, const TPropValue& v) { e.*field = Int(v) != 0; });
}

template <typename E>
TPropInfo ColorField(const char* name, vcl::TColor E::*field) {
  return Prop<E>(
      name, vcl::TypeInfoColor(), [field](E& e) -> TPropValue { return static_cast<std::int64_t>(e.*field); },
      [field](E& e, const TPropValue& v) { e.*field = static_cast<vcl::TColor>(Int(v)); });
}

template <typename E>
TPropInfo TextField(const char* name, vcl::WideString E::*field) {
  return Prop<E>(
      name, vcl::TypeInfoString(), [field](E& e) -> TPropValue { return Narrow(e.*field); },
      [field](E& e, const TPropValue& v) { e.*field = Text(v); });
}

// Left and Top move the element; Width and Height size it.
std::vector<TPropInfo> Placement() {
  // Makes one of the four rectangle properties: `horizontal` picks Left and Right over Top and
  // Bottom, `size` picks the extent over the position. The element stores edges, so a width or
  // height is worked out on reading and turned back into an edge on writing.
  auto side = [](const char* name, bool horizontal, bool size) {
    return Prop<KvDocElement>(
        name, vcl::TypeInfoInteger(),
        [horizontal, size](KvDocElement& e) -> TPropValue {
          if (horizontal) return static_cast<std::int64_t>(size ? e.Right - e.Left : e.Left);
          return static_cast<std::int64_t>(size ? e.Bottom - e.Top : e.Top);
        },
        [horizontal, size](KvDocElement& e, const TPropValue& v) {
          // A size may not be negative, so setting one cannot put the right or bottom edge before
          // the left or top; a position may lie on either side of zero.
          const std::int32_t n = Int32(v, size ? 0 : -kCoordinate, kCoordinate);
          std::int32_t& low = horizontal ? e.Left : e.Top;
          std::int32_t& high = horizontal ? e.Right : e.Bottom;
          if (size) {
            high = low + n;
          } else {
            // Shifts the far edge first, while `low` still holds the old position. With Left 0 and
            // Right 96, setting Left to 40 adds 40 to Right, giving 136, and then sets Left to 40,
            // so the width stays 96. Position and size can therefore be given in either order.
            high += n - low;
            low = n;
          }
        });
  };
  return {side("Left", true, false), side("Top", false, false), side("Width", true, true), side("Height", false, true),
          ColorField<KvDocElement>("FrameColor", &KvDocElement::FrameColor),
          Prop<KvDocElement>(
              "BackColor", vcl::TypeInfoColor(),
              [](KvDocElement& e) -> TPropValue { return static_cast<std::int64_t>(ColorRecordToTColor(e.Back)); },
              [](KvDocElement& e, const TPropValue& v) {
                // Naming a colour also switches the background on, so the text needs no separate
                // property for that.
                SetColorRecord(e.Back, static_cast<vcl::TColor>(Int(v)));
                e.Back.Used = true;
              })};
}

// Both lists are taken by value and the entries of `b` are moved to the end of `a`, so the
// placement properties keep their place at the front.
std::vector<TPropInfo> Concat(std::vector<TPropInfo> a, std::vector<TPropInfo> b) {
  for (TPropInfo& p : b) a.push_back(std::move(p));
  return a;
}

// Fits classes whose element derives from KvDocText; in the table of any other class the cast in
// As would throw.
TPropInfo AlignmentField() { return IntField<KvDocText>("Alignment", &KvDocText::Alignment, 0, 9); }

// ---- The classes ---------------------------------------------------------------------

const vcl::TMetaClass& ItemClass();

// One registered class per element kind: its name, the kind, its own properties after
// the placement ones.
#define KELVRA_SHEET_CLASS(FUNCTION, NAME, KIND, ...)                                                       \
  const vcl::TMetaClass& FUNCTION() {                                                                       \
    static const vcl::TMetaClass meta(                                                                      \
        NAME, &ItemClass(),                                                                                 \
        [](vcl::TComponent* owner) -> vcl::TComponent* { return new TSheetItem(owner, &FUNCTION(), KIND); }, \
        Concat(Placement(), __VA_ARGS__));                                                                  \
    return meta;                                                                                            \
  }

// Has no factory and no properties, so it serves as the common parent and cannot be made itself.
// Like the other metaclasses it is a local static built on first call, which avoids depending on
// the order in which globals are set up and gives one lasting address for items to hold.
const vcl::TMetaClass& ItemClass() {
  static const vcl::TMetaClass meta("TSheetItem", &vcl::TComponent::MetaClass(), nullptr, {});
  return meta;
}

// The commas inside the braces split the list into several macro arguments; __VA_ARGS__ joins them
// again into the one initialiser that becomes the second argument of Concat. The factory lambda
// names its own class function, which works because it runs after the metaclass has been built.
KELVRA_SHEET_CLASS(NumberClass, "TNumberField", ElementKind::Number,
                   {AlignmentField(), IntField<KvDocNumber>("Serial", &KvDocNumber::Serial, 0, kCoordinate),
                    IntField<KvDocNumber>("Decimals", &KvDocNumber::Decimals, 0, 15),
                    Prop<KvDocNumber>(
                        "Value", vcl::TypeInfoString(),
                        [](KvDocNumber& e) -> TPropValue { return Narrow(e.GetValue()); },
                        [](KvDocNumber& e, const TPropValue& v) { e.SetValue(Text(v)); })})

KELVRA_SHEET_CLASS(FormulaClass, "TFormulaField", ElementKind::Formula,
                   {AlignmentField(), IntField<KvDocFormula>("Serial", &KvDocFormula::Serial, 0, kCoordinate),
                    IntField<KvDocFormula>("Decimals", &KvDocFormula::Decimals, 0, 15),
                    TextField<KvDocFormula>("Formula", &KvDocFormula::Formula)})

KELVRA_SHEET_CLASS(DateClass, "TDateField", ElementKind::Date,
                   {AlignmentField(), Prop<KvDocDate>(
                                          "Value", vcl::TypeInfoString(),
                                          [](KvDocDate& e) -> TPropValue { return Narrow(e.GetValue()); },
                                          [](KvDocDate& e, const TPropValue& v) { e.SetValue(Text(v)); })})

KELVRA_SHEET_CLASS(EditClass, "TEditField", ElementKind::Edit,
                   {AlignmentField(), Prop<KvDocEdit>(
                                          "Text", vcl::TypeInfoString(),
                                          [](KvDocEdit& e) -> TPropValue { return Narrow(e.GetText1()); },
                                          [](KvDocEdit& e, const TPropValue& v) { e.SetText1(Text(v)); })})

KELVRA_SHEET_CLASS(LabelClass, "TLabel", ElementKind::Label,
                   {AlignmentField(), TextField<KvDocText>("Text", &KvDocText::Text)})

KELVRA_SHEET_CLASS(BoxClass, "TBox", ElementKind::Box,
                   {ColorField<KvDocBox>("FillColor", &KvDocBox::FillColor),
                    BoolField<KvDocBox>("Filled", &KvDocBox::Filled)})

KELVRA_SHEET_CLASS(LineClass, "TLine", ElementKind::Line,
                   {IntField<KvDocLine>("Direction", &KvDocLine::Direction, 0, 3),
                    IntField<KvDocLine>("LineWidth", &KvDocLine::LineWidth, 1, 64),
                    IntField<KvDocLine>("LineStyle", &KvDocLine::LineStyle, 0, 4)})

KELVRA_SHEET_CLASS(ColorChipClass, "TColorChip", ElementKind::ColorChip,
                   {IntField<KvDocColorChip>("Inset", &KvDocColorChip::Inset, 0, 1000),
                    Prop<KvDocColorChip>(
                        "ChipColor", vcl::TypeInfoColor(),
                        [](KvDocColorChip& e) -> TPropValue { return static_cast<std::int64_t>(e.ColorCell.Get()); },
                        [](KvDocColorChip& e, const TPropValue& v) {
                          // The colour sits behind the Get and Set of ColorCell and is no plain
                          // member, so ColorField cannot serve here.
                          e.ColorCell.Set(static_cast<vcl::TColor>(Int(v)));
                        })})

// Picture = 'tartan' gives a picture-bearing element the host's sample picture at its own
// size, so it comes after the size.
template <typename E>
TPropInfo PictureField() {
  // A template because the picture-bearing classes share no base used here; E needs an `Image`
  // besides its rectangle. Reading gives 'tartan' for whatever picture is present and an empty
  // string for none.
  return Prop<E>(
      "Picture", vcl::TypeInfoString(), [](E& e) -> TPropValue { return std::string(e.Image ? "tartan" : ""); },
      [](E& e, const TPropValue& v) {
        const std::string& name = std::get<std::string>(v);
        // An empty name takes the picture away.
        if (name.empty()) {
          e.Image.reset();
        } else if (name == "tartan") {
          // The size is read at this moment: an element of 96 by 24 gets a picture of 96 by 24,
          // and a Width set later does not make it anew. A side of zero is raised to 1.
          e.Image = MakeSamplePicture(std::max(1, e.Right - e.Left), std::max(1, e.Bottom - e.Top));
          if (!e.Image) throw std::invalid_argument("the sample picture could not be made");
        } else {
          // An unknown name is refused with the offered one in the message, and the picture
          // already there stays.
          throw std::invalid_argument("no picture named " + name + " (the one offered: tartan)");
        }
      });
}

KELVRA_SHEET_CLASS(ImageClass, "TImageField", ElementKind::Image,
                   {TextField<KvDocImage>("Caption", &KvDocImage::Caption), PictureField<KvDocImage>()})
KELVRA_SHEET_CLASS(SignatureClass, "TSignature", ElementKind::Signature, {PictureField<KvDocSignature>()})
KELVRA_SHEET_CLASS(SheafImageClass, "TSheafImage", ElementKind::SheafImage, {PictureField<KvDocSheafImage>()})
KELVRA_SHEET_CLASS(TextImageClass, "TTextImage", ElementKind::TextImage, {PictureField<KvDocTextImage>()})

KELVRA_SHEET_CLASS(MemoClass, "TMemoField", ElementKind::Memo,
                   {AlignmentField(), TextField<KvDocMemo>("Caption", &KvDocMemo::Caption),
                    TextField<KvDocMemo>("Text", &KvDocMemo::MemoText)})

KELVRA_SHEET_CLASS(ComboBoxClass, "TComboBox", ElementKind::ComboBox,
                   {AlignmentField(), Prop<KvDocComboBox>(
                                          "Value", vcl::TypeInfoString(),
                                          [](KvDocComboBox& e) -> TPropValue { return Narrow(e.GetValue()); },
                                          [](KvDocComboBox& e, const TPropValue& v) { e.SetValue(Text(v)); })})

KELVRA_SHEET_CLASS(SheafLabelClass, "TSheafLabel", ElementKind::SheafLabel,
                   {AlignmentField(), Prop<KvDocSheafLabel>(
                                          "Text", vcl::TypeInfoString(),
                                          [](KvDocSheafLabel& e) -> TPropValue { return Narrow(e.ModeTexts[0]); },
                                          [](KvDocSheafLabel& e, const TPropValue& v) { e.ModeTexts[0] = Text(v); })})

KELVRA_SHEET_CLASS(SheafLineClass, "TSheafLine", ElementKind::SheafLine,
                   {IntField<KvDocSheafLine>("Orientation", &KvDocSheafLine::Orientation, 0, 1),
                    IntField<KvDocSheafLine>("LineCount", &KvDocSheafLine::LineCount, 1, 1000),
                    IntField<KvDocSheafLine>("LineWidth", &KvDocSheafLine::LineWidth, 1, 64),
                    ColorField<KvDocSheafLine>("LineColor", &KvDocSheafLine::LineColor)})

KELVRA_SHEET_CLASS(ChartClass, "TChart", ElementKind::Chart,
                   {IntField<KvDocChart>("CellIndex", &KvDocChart::CellIndex, 0, kCoordinate)})

KELVRA_SHEET_CLASS(InputClass, "TInputField", ElementKind::Input,
                   {TextField<KvDocInput>("Caption", &KvDocInput::Caption),
                    IntField<KvDocInput>("Orientation", &KvDocInput::Orientation, 0, 1),
                    IntField<KvDocInput>("Split", &KvDocInput::Split, 0, kCoordinate),
                    ColorField<KvDocInput>("LineColor", &KvDocInput::LineColor)})

// An arrow's points, Start, Bend and End, as X and Y properties; its rectangle follows
// them.
TPropInfo ArrowPoint(const char* name, win32::POINT KvHostArrow::*point, bool x) {
  // The member pointer picks one of the arrow's points and `x` one of its coordinates, so six
  // properties come from this one function.
  return Prop<KvHostArrow>(
      name, vcl::TypeInfoInteger(),
      [point, x](KvHostArrow& a) -> TPropValue { return static_cast<std::int64_t>(x ? (a.*point).x : (a.*point).y); },
      [point, x](KvHostArrow& a, const TPropValue& v) {
        (x ? (a.*point).x : (a.*point).y) = Int32(v, -kCoordinate, kCoordinate);
        // Fits again after each coordinate, since a setter cannot know whether another point
        // property will follow.
        a.FitRectangle();
      });
}

// Written out without the macro because the macro would add the placement properties. An arrow
// takes its rectangle from its points, so Left, Top, Width and Height are not offered for it.
const vcl::TMetaClass& ArrowClass() {
  static const vcl::TMetaClass meta(
      "TArrow", &ItemClass(),
      [](vcl::TComponent* owner) -> vcl::TComponent* {
        return new TSheetItem(owner, &ArrowClass(), ElementKind::Arrow);
      },
      {ArrowPoint("StartX", &KvHostArrow::Start, true), ArrowPoint("StartY", &KvHostArrow::Start, false),
       ArrowPoint("BendX", &KvHostArrow::BendPoint, true), ArrowPoint("BendY", &KvHostArrow::BendPoint, false),
       ArrowPoint("EndX", &KvHostArrow::End, true), ArrowPoint("EndY", &KvHostArrow::End, false),
       IntField<KvHostArrow>("ArrowStyle", &KvHostArrow::ArrowStyle, 0, 255),
       IntField<KvHostArrow>("HeadSize", &KvHostArrow::HeadSize, 1, 255),
       IntField<KvHostArrow>("LineWidth", &KvHostArrow::LineWidth, 1, 64),
       Prop<KvHostArrow>(
           "Caption", vcl::TypeInfoString(), [](KvHostArrow& a) -> TPropValue { return Narrow(a.Captions[0]); },
           [](KvHostArrow& a, const TPropValue& v) { a.Captions[0] = Text(v); })});
  return meta;
}

// Does not use Prop, because As expects a TSheetItem and the object here is the root, which holds
// the sheet directly.
TPropInfo SheetSize(const char* name, bool horizontal) {
  TPropInfo p;
  p.Name = name;
  p.PropType = &vcl::TypeInfoInteger();
  p.Get = [horizontal](const vcl::TPersistent& o) -> TPropValue {
    const KvHostSheet& s = *dynamic_cast<const TSheetText&>(o).sheet;
    return static_cast<std::int64_t>(horizontal ? s.Right - s.Left : s.Bottom - s.Top);
  };
  p.Set = [horizontal](vcl::TPersistent& o, const TPropValue& v) {
    // Writes the size straight into Right or Bottom, which is correct because the root's sheet
    // starts at 0, 0 and nothing here moves that corner. Width = 800 sets Right to 800, and the
    // getter gives 800 - 0 back. The smallest size is 1.
    KvHostSheet& s = *dynamic_cast<TSheetText&>(o).sheet;
    (horizontal ? s.Right : s.Bottom) = Int32(v, 1, kCoordinate);
  };
  return p;
}

// Has no factory, as ReadSheetText supplies the root itself, and is absent from the list in
// RegisterSheetClasses.
const vcl::TMetaClass& TSheetText::MetaClass() {
  static const vcl::TMetaClass meta("TSheet", &vcl::TComponent::MetaClass(), nullptr,
                                    {SheetSize("Width", true), SheetSize("Height", false)});
  return meta;
}

void RegisterSheetClasses() {
  // The static's initialiser runs once per process, so repeated reads do not register the classes
  // again. A new element kind needs an entry in this list as well as its class function, or the
  // reader will not find its name.
  static const bool done = [] {
    vcl::RegisterClasses({&NumberClass(), &FormulaClass(), &DateClass(), &EditClass(), &LabelClass(), &BoxClass(),
                          &LineClass(), &ColorChipClass(), &ImageClass(), &ChartClass(), &InputClass(),
                          &ArrowClass(), &SignatureClass(), &SheafImageClass(), &TextImageClass(), &MemoClass(),
                          &ComboBoxClass(), &SheafLabelClass(), &SheafLineClass()});
    return true;
  }();
  (void)done;
}

// The line of "object NAME:" in the text, for an item placed where it cannot go.
int HeaderLine(std::string_view text, const std::string& name) {
  // Counts lines from 1 and returns the first whose text, after blanks and tabs, begins with the
  // header; 0 means no such line. The colon is part of what is compared, so looking for In1 does
  // not stop at In10. The match is exact, letter case and the single space included.
  int line = 1;
  const std::string header = "object " + name + ":";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line break runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    std::string_view s = text.substr(start, end - start);
    const std::size_t first = s.find_first_not_of(" \t");
    if (first != std::string_view::npos && s.substr(first, header.size()) == header) return line;
    start = end + 1;
    ++line;
  }
  return 0;
}

}  // namespace

std::unique_ptr<KvHostSheet> ReadSheetText(std::string_view text, std::string& error) {
  // Has to come before the reading, which looks the classes up by name.
  RegisterSheetClasses();
  TSheetText root;
  vcl::AnsiString readError;
  if (!vcl::ReadComponentText(text, root, &readError)) {
    error = readError.str();
    return nullptr;
  }
  // Finds items that were never placed and set no properties; one with properties has already
  // failed in Element() while the text was being read. Without this check such an item would
  // silently be missing from the sheet.
  for (int i = 0; i < root.ComponentCount(); ++i) {
    auto* item = dynamic_cast<TSheetItem*>(root.Components(i));
    if (item != nullptr && !item->Placed()) {
      error = "line " + std::to_string(HeaderLine(text, item->Name().str())) + ": " + item->ClassType()->ClassName() +
              " " + item->Name().str() + " cannot be placed there (a cell goes in a chart, one inner element in an input)";
      return nullptr;
    }
  }
  // Waits until the charts and their cells are all in the sheet.
  UpdateChartNeighbours(*root.sheet);
  // The sheet is a member of the root, not a local variable, so the move must be spelled out. The
  // items destroyed with the root hold plain pointers to their elements and free nothing.
  return std::move(root.sheet);
}

std::unique_ptr<KvHostSheet> ReadSheetFile(const std::string& path, std::string& error) {
  // Binary mode passes the bytes on as they are, line ends included.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  // An empty file leaves `text` empty, and ReadSheetText then decides what that means.
  text << in.rdbuf();
  auto sheet = ReadSheetText(text.str(), error);
  if (!sheet) error = path + ": " + error;
  return sheet;
}

}  // namespace kelvra::designer

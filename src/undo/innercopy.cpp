/*
 * Duplicates an input field's inner element, or writes one element's state over another of the
 * same kind. CopyInnerElement builds a new element of the right kind and hands it to
 * CopyInnerState, which serves both uses. There the kind's own copy operation runs first, then the
 * font and text step, then the plain element fields, so the later steps have the last word over
 * what the copy operation did. The serial counters are shared state, saved and put back around the
 * construction.
 */
#include "undo/innercopy.h"

#include "docobject/kvdoccolorchip.h"
#include "docobject/kvdoccombobox.h"
#include "docobject/kvdocdate.h"
#include "docobject/kvdocedit.h"
#include "docobject/kvdocformula.h"
#include "docobject/kvdocimage.h"
#include "docobject/kvdocinput.h"
#include "docobject/kvdocnumber.h"
#include "docobject/serialcounters.h"

namespace kelvra {

namespace {

// Kind and owner are not carried over: the kinds already match, and the target stays with the
// owner it has.
void CopyElementState(const KvDocElement& from, KvDocElement& to) {
  to.Left = from.Left;
  to.Top = from.Top;
  to.Right = from.Right;
  to.Bottom = from.Bottom;
  to.AnchorX = from.AnchorX;
  to.AnchorY = from.AnchorY;
  to.TrackLeft = from.TrackLeft;
  to.TrackTop = from.TrackTop;
  to.TrackRight = from.TrackRight;
  to.TrackBottom = from.TrackBottom;
  to.HostInts = from.HostInts;
  to.FrameSides = from.FrameSides;
  to.FrameColor = from.FrameColor;
  to.Highlight = from.Highlight;
  to.HighlightShown = from.HighlightShown;
  to.SaveScaled = from.SaveScaled;
  to.Back = from.Back;
}

// The copy operations give the target a font of its own and leave the text alone.
void CopyTextState(KvDocText& from, KvDocText& to) {
  // A source without a font of its own must leave the target without one too, so the font the copy
  // operation gave it is dropped. This step therefore has to follow CopyKind.
  if (!from.OwnFont()) to.SetFont(nullptr);
  to.Alignment = from.Alignment;
  to.Text = from.Text;
}

// Calls `copy` with both elements as T, when both are.
template <typename T, typename Copy>
bool As(KvDocElement& from, KvDocElement& to, Copy copy) {
  // A failed cast gives null, and && then stops before copy runs, so a mismatch yields false
  // without touching either element.
  auto* source = dynamic_cast<T*>(&from);
  auto* target = dynamic_cast<T*>(&to);
  return source != nullptr && target != nullptr && copy(*source, *target);
}

// The kind's copy operation, with what it leaves out of the kind's own fields.
bool CopyKind(KvDocElement& from, KvDocElement& to) {
  switch (from.Kind) {
    case ElementKind::ColorChip:
      return As<KvDocColorChip>(from, to, [](auto& s, auto& t) { return t.CopyFrom(s); });
    case ElementKind::Number: return As<KvDocNumber>(from, to, [](auto& s, auto& t) { return t.CopyFrom(s, true); });
    case ElementKind::Formula:
      return As<KvDocFormula>(from, to, [](auto& s, auto& t) { return t.CopyFrom(s, true); });
    case ElementKind::Date: return As<KvDocDate>(from, to, [](auto& s, auto& t) { return t.CopyFrom(s); });
    case ElementKind::Edit:
      return As<KvDocEdit>(from, to, [](auto& s, auto& t) {
        t.Suppressible = s.Suppressible;
        return t.CopyFrom(s, true);
      });
    case ElementKind::Image:
      // The copy keeps the picture as it is; the pending operation stays pending on both.
      return As<KvDocImage>(from, to, [](KvDocImage& s, KvDocImage& t) {
        const bool pending = s.PendingImageOp;
        // The flag is down on the source only while CopyFrom runs. A source with true shows false
        // during the copy, and both elements have true afterwards, also when CopyFrom returns
        // false.
        s.PendingImageOp = false;
        const bool copied = t.CopyFrom(s);
        s.PendingImageOp = t.PendingImageOp = pending;
        return copied;
      });
    case ElementKind::ComboBox:
      return As<KvDocComboBox>(from, to, [](KvDocComboBox& s, KvDocComboBox& t) {
        t.CopyTextPart(s);
        t.HostData1 = s.HostData1;
        t.HostData2 = s.HostData2;
        t.Suppressible = s.Suppressible;
        t.SetValue(s.GetValue());
        t.UserText = s.UserText;
        return true;
      });
    default: return false;
  }
}

// The kind, owner and rectangle come from the caller; the other arguments are just starting
// values, as CopyInnerState runs on the new element next.
std::unique_ptr<KvDocElement> MakeOfKind(std::uint8_t kind, KvDocObject* owner, const vcl::TRect& r) {
  switch (kind) {
    case ElementKind::ColorChip:
      return std::make_unique<KvDocColorChip>(owner, 0, vcl::clWhite, vcl::WideString(), r.left, r.top, r.right,
                                              r.bottom);
    case ElementKind::Number: return std::make_unique<KvDocNumber>(owner, 5, r, 0, false, vcl::WideString());
    case ElementKind::Formula:
      return std::make_unique<KvDocFormula>(owner, 5, r, 0, false, vcl::WideString(), vcl::WideString());
    case ElementKind::Date: return std::make_unique<KvDocDate>(owner, 4, r, vcl::WideString());
    case ElementKind::Edit:
      return std::make_unique<KvDocEdit>(owner, 4, vcl::WideString(), r.left, r.top, r.right, r.bottom);
    case ElementKind::Image: return std::make_unique<KvDocImage>(owner, 0, r, vcl::WideString());
    case ElementKind::ComboBox:
      return std::make_unique<KvDocComboBox>(owner, 4, vcl::WideString(), r.left, r.top, r.right, r.bottom);
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<KvDocElement> CopyInnerElement(KvDocElement& source, KvDocObject* owner) {
  // A new number or formula field takes a serial number; the copy takes the source's.
  const std::int32_t numbers = NumberSerialCounter;
  const std::int32_t formulas = FormulaSerialCounter;
  std::unique_ptr<KvDocElement> copy =
      MakeOfKind(source.Kind, owner, vcl::TRect(source.Left, source.Top, source.Right, source.Bottom));
  // If the number counter stood at 7, it is 7 again here, so the next field made gets the number
  // it would have had without the copy.
  NumberSerialCounter = numbers;
  FormulaSerialCounter = formulas;
  if (copy) CopyInnerState(source, *copy);
  return copy;
}

bool CopyInnerState(KvDocElement& source, KvDocElement& target) {
  if (target.Kind != source.Kind || !KvDocInput::IsInnerKind(source.Kind)) return false;
  const bool copied = CopyKind(source, target);
  auto* text = dynamic_cast<KvDocText*>(&source);
  auto* targetText = dynamic_cast<KvDocText*>(&target);
  // Elements without a text part give null from the casts and skip this step. A false result from
  // CopyKind does not stop it or the next one.
  if (text != nullptr && targetText != nullptr) CopyTextState(*text, *targetText);
  CopyElementState(source, target);
  return copied;
}

}  // namespace kelvra

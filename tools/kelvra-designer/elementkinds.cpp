/*
 * Turns a kind number into a newly allocated element through one switch, which picks the class and
 * gives its constructor neutral arguments. Nothing is kept between calls, and the result can be
 * null, so a caller has to test it before placing the element.
 */
#include "elementkinds.h"

#include "docobject/kvdocobject.h"
#include "host/kvdocbox.h"
#include "host/kvdoclabel.h"
#include "host/kvdocline.h"
#include "host/kvhostarrow.h"
#include "host/kvdocsheaflabel.h"
#include "host/kvdocsheafline.h"
#include "host/kvhostchart.h"

namespace kelvra::designer {

KvDocElement* MakeElement(std::uint8_t kind, KvDocObject* owner) {
  // Some constructors take their place as a TRect and others as four integers; this serves the
  // first sort, zeros the second.
  const vcl::TRect none(0, 0, 0, 0);
  switch (kind) {
    case ElementKind::Number: return new KvDocNumber(owner, TextAlign::RightMiddle, none, 2, false, {});
    case ElementKind::Formula: return new KvDocFormula(owner, TextAlign::RightMiddle, none, 2, false, {}, {});
    case ElementKind::Date: return new KvDocDate(owner, TextAlign::LeftMiddle, none, {});
    case ElementKind::Edit: return new KvDocEdit(owner, TextAlign::LeftMiddle, {}, 0, 0, 0, 0);
    case ElementKind::Label: return new KvDocLabel(owner, 0, 0, 0, 0);
    case ElementKind::Box: return new KvDocBox(owner, 0, 0, 0, 0);
    case ElementKind::Line: return new KvDocLine(owner, 0, 0, 0, 0);
    case ElementKind::ColorChip: return new KvDocColorChip(owner, 3, vcl::clWhite, {}, 0, 0, 0, 0);
    case ElementKind::Image: return new KvDocImage(owner, TextAlign::CenterMiddle, none, {});
    case ElementKind::Input: return new KvDocInput(owner, TextAlign::LeftMiddle, none, 0, vcl::clBlack, 0, 0);
    case ElementKind::Arrow: return new KvHostArrow(owner, 0, 0, 0, 0);
    case ElementKind::Memo: return new KvDocMemo(owner, TextAlign::LeftTop, 0, 0, 0, 0);
    case ElementKind::ComboBox: return new KvDocComboBox(owner, TextAlign::LeftMiddle, {}, 0, 0, 0, 0);
    case ElementKind::Signature: return new KvDocSignature(owner, 0, 0, 0, 0);
    case ElementKind::SheafImage: return new KvDocSheafImage(owner, 0, 0, 0, 0);
    case ElementKind::TextImage: return new KvDocTextImage(owner, 0, 0, 0, 0);
    case ElementKind::SheafLabel: return new KvDocSheafLabel(owner, 0, 0, 0, 0);
    case ElementKind::SheafLine: return new KvDocSheafLine(owner, 0, 0, 0, 0);
    case ElementKind::Chart: {
      // The cast gives null for a null owner as well as for an owner of another class, so neither
      // reaches the KvHostChart constructor.
      auto* sheet = dynamic_cast<KvDocSheet*>(owner);  // a chart lies on the sheet itself
      return sheet != nullptr ? new KvHostChart(sheet, 0, 0, 0, 0) : nullptr;
    }
    // The kind is a plain byte, so a value without a case can arrive; nothing is allocated for it.
    default: return nullptr;
  }
}

}  // namespace kelvra::designer

/*
 * Copies an element's fields into a record when the record is constructed and assigns them back on
 * Restore. Constructors chain from object to element to text, each level copying its own part, and
 * the Restore overrides call their base first in the same way. Later changes to the element do not
 * reach the copies.
 */
#include "undo/kvdocundodata.h"

namespace kelvra {

KvDocObjectUndoData::KvDocObjectUndoData(KvDocElement& element)
    : Element(&element),
      Kind(element.Kind),
      Rect(element.Left, element.Top, element.Right, element.Bottom) {}

KvDocObjectUndoData::~KvDocObjectUndoData() {
  // Both tests read only the record's own flags and its copied Kind, so a record that owns nothing
  // never touches Element here, even if that element is already gone.
  if (OwnsElement() && Kind != ElementKind::Chart && Kind != ElementKind::Sheet) delete Element;
}

KvDocElementUndoData::KvDocElementUndoData(KvDocElement& element)
    : KvDocObjectUndoData(element),
      Anchor{element.AnchorX, element.AnchorY},
      TrackRect(element.TrackLeft, element.TrackTop, element.TrackRight, element.TrackBottom),
      Common(element.HostInts),
      FrameSides(element.FrameSides),
      FrameColor(element.FrameColor),
      Highlight(element.Highlight),
      HighlightShown(element.HighlightShown),
      Back(element.Back) {}

bool KvDocElementUndoData::Restore() {
  KvDocElement& e = *Element;
  e.Left = Rect.left;
  e.Top = Rect.top;
  e.Right = Rect.right;
  e.Bottom = Rect.bottom;
  e.AnchorX = Anchor[0];
  e.AnchorY = Anchor[1];
  e.TrackLeft = TrackRect.left;
  e.TrackTop = TrackRect.top;
  e.TrackRight = TrackRect.right;
  e.TrackBottom = TrackRect.bottom;
  e.HostInts = Common;
  e.FrameSides = FrameSides;
  e.FrameColor = FrameColor;
  e.Highlight = Highlight;
  e.HighlightShown = HighlightShown;
  e.Back = Back;
  return true;
}

KvDocTextUndoData::KvDocTextUndoData(KvDocText& element)
    : KvDocElementUndoData(element),
      TextElement(&element),
      OwnFont(element.OwnFont()),
      Font(std::make_unique<vcl::TFont>()),
      Alignment(element.Alignment),
      Text(element.Text) {
  // Font() gives the effective font, so the copy is filled even when OwnFont is false; Restore
  // then passes null and leaves it unused.
  Font->Assign(element.Font());
}

bool KvDocTextUndoData::Restore() {
  const bool restored = KvDocElementUndoData::Restore();
  // SetFont(none) frees an own font the element was given since, back to the owner's.
  TextElement->SetFont(OwnFont ? Font.get() : nullptr);
  TextElement->Alignment = Alignment;
  TextElement->Text = Text;
  return restored;
}

}  // namespace kelvra

#pragma once
// The undo record base classes. A record is a snapshot of one element, made just before
// the document view (or the host) changes it: it holds a copy of everything the user can
// change on that kind of element, and Restore writes the copy back into the same element.
// Each element kind has a class of its own below KvDocElementUndoData (plain elements) or
// KvDocTextUndoData (text elements); recording.h makes them and collects them.
//
// Ownership: a record owns its copies (texts, fonts, lists). It does not own Element,
// except when the host's undo manager hands it over: a record destroyed with Removed and
// OwnsRemoved, or Added and OwnsAdded, both set destroys its element too, so an element
// taken off the sheet lives in its removal record until the host lets it go. Charts and
// sheets are never destroyed by a record; the host frees those itself.
#include <array>
#include <cstdint>
#include <memory>

#include "kelvraexport.h"
#include "docobject/colorrecord.h"
#include "docobject/kvdocelement.h"
#include "docobject/kvdoctext.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/font.h"
#include "platform/vcl/types.h"

namespace kelvra {

class KELVRA_API KvDocObjectUndoData {
 public:
  KvDocObjectUndoData(const KvDocObjectUndoData&) = delete;
  KvDocObjectUndoData& operator=(const KvDocObjectUndoData&) = delete;
  // Destroys Element when the record owns it (OwnsElement) and it is not a chart or sheet.
  virtual ~KvDocObjectUndoData();

  // Writes the saved state back into Element. False when part of it could not be written
  // back (a stored picture that cannot be read): the element keeps its current pixels.
  virtual bool Restore() { return true; }
  // Reads ahead what Restore needs from outside memory (a stored picture), so that a
  // restore that cannot be completed is refused before anything changes. False when it
  // cannot be read; Restore would then leave that part as it is.
  virtual bool PrepareRestore() { return true; }

  // Whether destroying the record destroys its element, by the two flag pairs.
  bool OwnsElement() const { return (Removed && OwnsRemoved) || (Added && OwnsAdded); }

  KvDocElement* Element;     // the element the record belongs to; see the class comment
  bool Added = false;        // set by the host's undo manager
  bool Removed = false;      // set by RecordRemoval
  bool OwnsRemoved = false;  // set by the host's undo manager
  bool OwnsAdded = false;    // set by the host's undo manager
  std::int32_t Kind;         // the element's kind code at capture
  vcl::TRect Rect;           // Left, Top, Right, Bottom

 protected:
  // Element, Kind and Rect from `element`.
  explicit KvDocObjectUndoData(KvDocElement& element);
};

// The state every element has.
class KELVRA_API KvDocElementUndoData : public KvDocObjectUndoData {
 public:
  // Writes back the rectangle, anchor, tracking rectangle, HostInts, frame sides, frame
  // colour, both highlight flags and the background record.
  bool Restore() override;

  std::array<std::int32_t, 2> Anchor;     // AnchorX, AnchorY
  vcl::TRect TrackRect;                   // TrackLeft .. TrackBottom
  std::array<std::int32_t, 6> Common;     // HostInts
  std::array<std::uint8_t, 4> FrameSides;
  vcl::TColor FrameColor;
  bool Highlight;
  bool HighlightShown;
  ColorRecord Back;

 protected:
  explicit KvDocElementUndoData(KvDocElement& element);
};

// The text part every text element has.
class KELVRA_API KvDocTextUndoData : public KvDocElementUndoData {
 public:
  // After the element part: the element gets its own font equal to Font when it had one,
  // or goes back to its owner's font when it had none; then Alignment and Text.
  bool Restore() override;

  KvDocText* TextElement;            // the same element, as a text element; not owned
  bool OwnFont;                      // whether the element had a font of its own
  std::unique_ptr<vcl::TFont> Font;  // a copy of the element's effective font
  std::uint8_t Alignment;
  vcl::WideString Text;

 protected:
  explicit KvDocTextUndoData(KvDocText& element);
};

}  // namespace kelvra

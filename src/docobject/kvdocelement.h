#pragma once
// The two root classes of every field on a sheet: KvDocObject (owner and rectangle) and
// KvDocElement (kind code, tracking state, frame, highlight, background), with the
// element interface as virtual operations in their slot order, and the base behaviour
// of hit testing, handles, tracking and the rubber band.
//
// Coordinates are document units. An element's rectangle is relative to its owner's Left
// and Top (a chart's cells lie inside the chart); ControlRect maps it onto the control.
#include <array>
#include <cstdint>

#include "kelvraexport.h"
#include "docobject/colorrecord.h"
#include "docobject/viewstatus.h"
#include "platform/vcl/color.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/types.h"
#include "platform/win32/gdi.h"

namespace vcl {
class TFont;
}

namespace kelvra {

class KvDocSheet;

// The kind code every element carries in its Kind byte.
struct ElementKind {
  static constexpr std::uint8_t Line = 1;
  static constexpr std::uint8_t Box = 2;
  static constexpr std::uint8_t ColorChip = 3;
  static constexpr std::uint8_t Signature = 4;
  static constexpr std::uint8_t Number = 5;
  static constexpr std::uint8_t Formula = 6;
  static constexpr std::uint8_t Date = 7;
  static constexpr std::uint8_t Label = 8;
  static constexpr std::uint8_t Edit = 9;
  static constexpr std::uint8_t Memo = 10;
  static constexpr std::uint8_t Image = 11;
  static constexpr std::uint8_t Input = 12;
  static constexpr std::uint8_t Chart = 13;
  static constexpr std::uint8_t Arrow = 14;
  static constexpr std::uint8_t SheafImage = 15;
  static constexpr std::uint8_t SheafLabel = 16;
  static constexpr std::uint8_t TextImage = 17;
  static constexpr std::uint8_t SheafLine = 18;
  static constexpr std::uint8_t Sheet = 19;
  static constexpr std::uint8_t ComboBox = 21;
};

// Handle codes: what a drag at a point changes. Codes 10 to 15 belong to element classes
// with further handles of their own.
struct TrackHandle {
  static constexpr std::uint8_t None = 0;
  static constexpr std::uint8_t TopLeft = 1;
  static constexpr std::uint8_t Top = 2;
  static constexpr std::uint8_t TopRight = 3;
  static constexpr std::uint8_t Left = 4;
  static constexpr std::uint8_t Right = 5;
  static constexpr std::uint8_t BottomLeft = 6;
  static constexpr std::uint8_t Bottom = 7;
  static constexpr std::uint8_t BottomRight = 8;
  static constexpr std::uint8_t Move = 9;  // the frame between the handles
};

class KELVRA_API KvDocObject {
 public:
  KvDocObject() = default;
  KvDocObject(const KvDocObject&) = delete;
  KvDocObject& operator=(const KvDocObject&) = delete;

  // Slot 0: the font that elements inside this object inherit; none at this level.
  virtual vcl::TFont* GetFont() { return nullptr; }

  // The object this one lies in: the sheet for a field, the chart for a cell, the input
  // field for its inner element; none for a free element. Not owned.
  KvDocObject* Owner = nullptr;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

 protected:
  // Objects are freed as elements (KvDocElement's virtual destructor), never as bare
  // KvDocObjects.
  ~KvDocObject() = default;
};

class KELVRA_API KvDocElement : public KvDocObject {
 public:
  // Frame sides all set to `frameSides`; Handle 0; highlight flags false; HostInts 0;
  // Back unused white. The owner is set by the derived class or the host.
  KvDocElement(std::uint8_t kind, std::uint8_t frameSides, vcl::TColor frameColor, std::int32_t left,
               std::int32_t top, std::int32_t right, std::int32_t bottom);

  // ---- The element interface, in slot order ----
  // 1: inverts the outline of the tracking rectangle; drawing it twice restores the screen.
  virtual void DrawTrack(win32::HDC dc, const TViewStatus& view);
  // 2: frees what the element owns.
  virtual ~KvDocElement() = default;
  // 3: run-mode content and background; `fixedDashes` non-zero keeps frame dashes at a
  // fixed length whatever the zoom. Nothing at this level.
  virtual void Paint(win32::HDC dc, const TViewStatus& view, int fixedDashes);
  // 4: the design-time look; selected elements draw their handles.
  virtual void DesignPaint(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress,
                           bool selected, int viewMode, bool showNames) = 0;
  // 5: the run-mode value. `hideSuppressible` non-zero hides the value of fields that
  // allow it. Nothing at this level.
  virtual void PaintValue(KvDocSheet* sheet, win32::HDC dc, const TViewStatus& view, bool suppress,
                          bool selected, int viewMode, int hideSuppressible);
  // 6, 7: the element's own stream record (the sheet writes the base fields around it).
  // LoadFromFile stores `version` in ReadVersion before reading anything.
  virtual bool LoadFromFile(win32::HANDLE file, std::int32_t version) = 0;
  virtual bool SaveToFile(win32::HANDLE file) = 0;
  // 8: the rectangle (without the owner offset) widened by 2 on every side. Elements with
  // a hit test of their own (arrow, sheaf image) override it.
  virtual bool HitTest(std::int32_t x, std::int32_t y);
  // 9: the handle code under the point (rules in kvdocelement.cpp).
  virtual std::uint8_t HandleAt(std::int32_t x, std::int32_t y);
  // 10: the tracking rectangle from the rectangle and the active Handle.
  virtual void MoveHandle(std::int32_t x, std::int32_t y);
  // 11: anchor at the point, tracking rectangle := rectangle. The shift state is unused.
  virtual void BeginTrack(vcl::TShiftState shift, std::int32_t x, std::int32_t y);
  // 12: DrawTrack, MoveHandle(x, y), DrawTrack.
  virtual void Track(win32::HDC dc, const TViewStatus& view, std::int32_t x, std::int32_t y);
  // 13: commits the tracking rectangle (a resize is normalised; moving a chart renews the
  // chart neighbours of its sheet).
  virtual void EndTrack();
  // 14: whether the element has a value to show.
  virtual bool HasValue() { return false; }
  // 15-17: the memory image: its size, writing it (returns the position after it) and
  // reading it. Nothing at this level: 0 and none.
  virtual int BufferSize() { return 0; }
  virtual std::uint8_t* SaveToBuffer(std::uint8_t* buffer);
  virtual const std::uint8_t* LoadFromBuffer(const std::uint8_t* buffer);

  // Not a slot of the element interface: the element this one wraps (an input field's
  // inner element), for formula references and the view to reach through. None here.
  virtual KvDocElement* InnerElement() const { return nullptr; }

  // The rectangle moved by the owner's Left and Top, then, with a view, mapped corner by
  // corner to control pixels.
  vcl::TRect ControlRect(const TViewStatus* view) const;

  std::int32_t AnchorX = 0;  // where the current drag began
  std::int32_t AnchorY = 0;
  std::int32_t TrackLeft = 0;  // where the element would lie if the drag ended now
  std::int32_t TrackTop = 0;
  std::int32_t TrackRight = 0;
  std::int32_t TrackBottom = 0;
  std::array<std::int32_t, 6> HostInts{};  // the host's; copied by undo, not interpreted
  std::uint8_t Kind;
  std::uint8_t Handle = TrackHandle::None;  // active handle while a drag is in progress
  std::array<std::uint8_t, 4> FrameSides;  // side codes: left, top, right, bottom
  vcl::TColor FrameColor;
  bool Highlight = false;       // the element's mark (a chart's highlighted cell)
  bool HighlightShown = false;  // whether the mark is drawn on the screen now
  bool SaveScaled = false;      // the host's: image fields store their picture as last painted
  // For charts: list indices in the sheet of the nearest chart on each side, or -1.
  std::int32_t NeighbourLeft = -1;
  std::int32_t NeighbourRight = -1;
  std::int32_t NeighbourUp = -1;
  std::int32_t NeighbourDown = -1;
  ColorRecord Back;  // background, painted only when Back.Used
};

// Renews the chart neighbours of every element of the sheet: all four set to -1, then for
// each chart the index of the chart with the nearest Left below and above its own Left
// (NeighbourLeft, NeighbourRight) and the nearest Top below and above its own Top
// (NeighbourUp, NeighbourDown). Ties go to the first in list order.
KELVRA_API void UpdateChartNeighbours(KvDocSheet& sheet);

}  // namespace kelvra

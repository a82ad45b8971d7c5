#pragma once
// The members of the host application's objects that the library relies on: the sheet,
// the book of sheets, the chart, and the undo recorder with its current step. They are
// declared here, below everything in the library that uses them, so that the library
// depends only on this statement of its needs; src/host/ implements the objects on top.
//
// Ownership belongs to the host: a sheet, its elements, a chart's cells and the undo
// steps are the host's to create and free. Every pointer here is not owned.
#include <cstdint>
#include <functional>

#include "kelvraexport.h"
#include "docobject/kvdocelement.h"
#include "platform/vcl/astring.h"
#include "platform/vcl/classes.h"

namespace kelvra {

class KvDocBook;
class KvDocUndoRecorder;

// Codes a sheet's OnChange receives.
struct SheetChange {
  static constexpr std::int32_t CellHighlight = 2;  // before a chart's highlighted cells change
  static constexpr std::int32_t Removal = 16;       // before elements are removed from the sheet
  static constexpr std::int32_t DragStep = 1024;    // before each drag step that is recorded
};

using TSheetChangeEvent = std::function<void(std::int32_t Code)>;

// The sheet: itself an element (kind 19) holding the sheet's elements.
class KELVRA_API KvDocSheet : public KvDocElement {
 public:
  KvDocSheet(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
      : KvDocElement(ElementKind::Sheet, 0, vcl::clBlack, left, top, right, bottom) {}

  // The sheet's font, inherited by text elements without a font of their own.
  vcl::TFont* GetFont() override = 0;

  // Fires OnChange with `code` when it is assigned.
  void Change(std::int32_t code) {
    if (OnChange) OnChange(code);
  }

  vcl::TList Elements;  // KvDocElement pointers in painting order; the order of every scan
  bool Editable = true;  // mouse editing is ignored when false
  TSheetChangeEvent OnChange;
  KvDocUndoRecorder* Undo = nullptr;  // where undo records go
  bool UndoLocked = false;            // recording does nothing while set
  // Serial counters of number and formula fields made inside charts, and a third serial
  // counter of the host's; the view's RemoveData sets all three to 0.
  std::int32_t NumberCounter = 0;
  std::int32_t FormulaCounter = 0;
  std::int32_t ThirdCounter = 0;
  KvDocBook* Book = nullptr;  // the book the sheet belongs to, or none
  std::int32_t SheetNumber = 0;
};

// The book: the sheets that formulas can refer to.
class KELVRA_API KvDocBook {
 public:
  virtual ~KvDocBook() = default;
  vcl::TList Sheets;  // KvDocSheet pointers
};

// The chart (kind 13): a grid of cell elements whose owner is the chart and whose
// rectangles are relative to it.
class KELVRA_API KvDocChart : public KvDocElement {
 public:
  KvDocChart(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
      : KvDocElement(ElementKind::Chart, 1, vcl::clBlack, left, top, right, bottom) {}

  vcl::TList Cells;            // KvDocElement pointers
  std::int32_t CellIndex = 0;  // the current cell
  KvDocSheet* ChartSheet = nullptr;  // set by the document view before a drag
};

// One step of the undo recorder: the records made for it, in recording order (pointers
// to the undo records, which the host's undo manager frees).
class KELVRA_API KvDocUndoStep {
 public:
  virtual ~KvDocUndoStep() = default;
  vcl::TList Records;
};

class KELVRA_API KvDocUndoRecorder {
 public:
  virtual ~KvDocUndoRecorder() = default;
  KvDocUndoStep* CurrentStep = nullptr;  // the step being recorded
  vcl::WideString StorePath;             // the image-store file
  std::uint32_t StoreOffset = 0;         // where the next stored image goes
};

}  // namespace kelvra

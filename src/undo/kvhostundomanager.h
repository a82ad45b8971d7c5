#pragma once
// KvHostUndoManager: the host application's undo manager, in the stand-in host. It sits
// here beside the records rather than in host/ because it handles records; the library
// itself needs only the recorder members it inherits (CurrentStep, StorePath,
// StoreOffset). Point a sheet's Undo at it, open a step before a change (BeginStep),
// let the document view record into it, and close it afterwards (EndStep).
//
// Undo restores the records of the last step, latest first, after capturing the state
// they replace; those captures become the step's records, so Redo restores exactly what
// Undo took away (and captures in turn). Closing a step that holds records drops the redo
// tail, and beyond the step limit the oldest step goes. An empty step leaves no trace.
// The captures are made with the library's record classes; a host's own record (of a
// kind the library has no class for) is restored by Undo and then has no way back.
//
// Ownership. The manager owns its steps and their records. An element off its sheet (or
// chart) whose removal or addition a step records belongs to one record at a time: to
// the newest done step that removed or added it, else to an undone one. The manager sets
// OwnsRemoved and OwnsAdded accordingly after every close, undo and redo, so discarding
// a step frees what can no longer come back, and nothing twice. A chart handed over this
// way is freed by the manager (records never free charts or sheets); sheets are never
// freed here. Destroy the manager while the sheets it records for still exist.
//
// Pictures wrap around in the image-store file (back to offset 0 past 2^31), so the
// pictures of older steps would be written over: when a step's pictures wrap, every other
// step is dropped.
//
// The image-store file is a new file in the user's temporary folder ($TMPDIR, else
// /tmp), removed when the manager goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"

namespace kelvra {

enum class UndoResult {
  Done,
  NothingToDo,         // no step to undo (or redo)
  PictureUnavailable,  // a stored picture of the step is missing or cannot be read;
                       // nothing was changed and the step stays where it was
  PartlyRestored,      // done, but a record reported a part it could not put back (a
                       // host's own record class; the library's read their pictures ahead)
};

class KELVRA_API KvHostUndoManager : public KvDocUndoRecorder {
 public:
  static constexpr int kDefaultStepLimit = 100;

  // At least one step is kept whatever the limit says.
  explicit KvHostUndoManager(int stepLimit = kDefaultStepLimit);
  // Frees every step, every record and every element the records own, then removes the
  // image-store file. A step still open is closed first.
  ~KvHostUndoManager() override;
  KvHostUndoManager(const KvHostUndoManager&) = delete;
  KvHostUndoManager& operator=(const KvHostUndoManager&) = delete;

  // Opens a step for the records of one change; a step already open stays open.
  void BeginStep();
  // Closes the open step (nothing without one).
  void EndStep();
  bool StepOpen() const { return CurrentStep != nullptr; }

  // Call just before adding `element` to the sheet's Elements: records the sheet's list
  // and the element as added, so Undo takes it away again (the record then keeps it) and
  // Redo brings it back. False as RecordState is.
  bool RecordAddition(KvDocSheet* sheet, KvDocElement* element);

  // Call just before changing the picture of an image-bearing element: records the
  // element with its picture as it is, whatever its image-changed flag says, so that
  // Undo brings the picture back. A state record the step already holds for the element
  // takes the picture in. False as RecordState is.
  bool RecordPictureChange(KvDocSheet* sheet, KvDocElement* element);

  // An open step is closed first.
  UndoResult Undo();
  UndoResult Redo();
  int UndoCount() const { return static_cast<int>(done_); }
  int RedoCount() const { return static_cast<int>(steps_.size() - done_); }

  // Marks the present state as the saved one (an open step is closed first).
  void MarkClean();
  // Whether the document has changed since: a step recorded, or undone or redone away
  // from the marked state.
  bool Modified() const;

  int StepLimit() const { return stepLimit_; }
  // Whether the image-store file could be created (pictures cannot be kept without it).
  bool HasStore() const { return !StorePath.IsEmpty(); }

 private:
  class Step;

  UndoResult Swap(Step& step, bool latestFirst);
  void AssignOwnership();
  void DropRedoTail();
  void DropOldest();
  void KeepOnly(std::size_t index);
  std::uint64_t Position() const;

  std::vector<std::unique_ptr<Step>> steps_;  // oldest first; the first done_ are done
  std::size_t done_ = 0;
  std::unique_ptr<Step> open_;  // the step being recorded (CurrentStep)
  int stepLimit_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t base_ = 0;   // the position with no done steps: the last step dropped, or 0
  std::uint64_t clean_ = 0;  // the position marked clean
  std::uint32_t offsetAtBegin_ = 0;  // StoreOffset when the open step began
};

}  // namespace kelvra

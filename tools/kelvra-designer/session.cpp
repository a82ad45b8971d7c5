/*
 * Turns input events and commands into calls on the form, the view and the undo manager, so that
 * an edit lands in one undo step. A mouse press opens a step and the release closes it; a typing
 * run opens one at its first character and EndTyping closes it, so presses, undo, redo, saving and
 * reopening end the run first. Open has to succeed before any input, since it loads the host and
 * creates the undo manager. While a drag is under way, undo, redo, zooming, scrolling and typing
 * change nothing.
 */
#include "session.h"

#include <algorithm>
#include <array>

#include "host/kvhostarrow.h"
#include "sheetfile.h"
#include "undo/recording.h"

namespace kelvra::designer {
namespace {

struct Ratio {
  std::int32_t num, den;
};
constexpr std::array<Ratio, 9> kZoomScale = {
    {{1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1}, {3, 2}, {2, 1}, {3, 1}, {4, 1}}};
// The index of 1/1 in the scale above, where a session starts; it has to follow when entries are
// added before it.
constexpr int kUnitZoom = 4;

bool IsSelectedArrow(KvDocElement* e) {
  auto* arrow = dynamic_cast<KvHostArrow*>(e);
  return arrow != nullptr && arrow->ArrowSelected;
}

}  // namespace

DesignerSession::DesignerSession() : zoom_(kUnitZoom) {}

DesignerSession::~DesignerSession() {
  undo_.reset();  // before the sheet it records for
}

bool DesignerSession::Open(const std::string& formPath, const std::string& sheetPath, std::string& error, int width,
                           int height) {
  if (!host_.Load(formPath, sheetPath, error)) return false;
  if (width > 0 && height > 0) host_.Resize(width, height);
  AttachSheet();
  return true;
}

// Needs the new sheet already in the host. A new manager keeps the history of two sheets apart,
// and typing_ is cleared because it may point to an element of the previous one.
void DesignerSession::AttachSheet() {
  undo_ = std::make_unique<KvHostUndoManager>();
  host_.Sheet().Undo = undo_.get();
  typing_ = nullptr;
}

// ---- Mouse --------------------------------------------------------------------------

void DesignerSession::MouseMove(int x, int y, vcl::TShiftState shift) { Form().FeedMouseMove(x, y, shift); }

void DesignerSession::MouseDown(vcl::TMouseButton button, int x, int y, vcl::TShiftState shift) {
  EndTyping();
  // The view records run-mode drag steps into the open step; a design-mode drag is
  // recorded here, once the press has picked what it moves.
  undo_->BeginStep();
  Form().FeedMouseDown(button, x, y, shift);
  // Dragging() also proves that Selected() is not null, which the code below relies on.
  if (!Dragging() || !host_.Document().Design()) return;
  KvDocSheet& sheet = host_.Sheet();
  KvDocElement* selected = host_.Document().Selected();
  if (IsSelectedArrow(selected)) {
    // Several arrows can be selected together; each one with a nonzero handle gets its own record
    // within the same step.
    for (int i = 0; i < sheet.Elements.Count(); ++i) {
      auto* e = static_cast<KvDocElement*>(sheet.Elements.Items(i));
      if (e->Handle != 0 && IsSelectedArrow(e)) RecordState(&sheet, e);
    }
  } else {
    RecordState(&sheet, selected);
  }
}

// The form gets the release before the step closes, so that changes made by the release still
// belong to it.
void DesignerSession::MouseUp(vcl::TMouseButton button, int x, int y, vcl::TShiftState shift) {
  Form().FeedMouseUp(button, x, y, shift);
  undo_->EndStep();  // a press that changed nothing leaves no step
}

bool DesignerSession::Dragging() const {
  const KvDocElement* selected = host_.Document().Selected();
  return selected != nullptr && selected->Handle != 0;
}

// ---- Commands -----------------------------------------------------------------------

void DesignerSession::Undo() {
  EndTyping();
  if (Dragging()) return;  // not in the middle of a drag
  if (undo_->Undo() == UndoResult::Done) ViewChanged();
}

void DesignerSession::Redo() {
  EndTyping();
  if (Dragging()) return;
  if (undo_->Redo() == UndoResult::Done) ViewChanged();
}

void DesignerSession::ToggleDesign() {
  EndTyping();
  if (Dragging()) return;
  host_.SetDesign(!host_.Document().Design());
}

void DesignerSession::Zoom(int steps) {
  // Clamping keeps the index in the table: from 7 (3/1), three steps in give 8 (4/1), and a
  // further step changes nothing.
  const int next = std::clamp(zoom_ + steps, 0, static_cast<int>(kZoomScale.size()) - 1);
  if (next == zoom_ || Dragging()) return;
  zoom_ = next;
  host_.SetZoom(kZoomScale[static_cast<std::size_t>(zoom_)].num, kZoomScale[static_cast<std::size_t>(zoom_)].den);
}

void DesignerSession::Scroll(int dx, int dy) {
  if (Dragging()) return;
  const TViewStatus v = host_.Document().GetViewStatus();
  // Each coordinate stops at 0: from 10, a move of -25 gives 0, not -15. No upper limit is set
  // here.
  host_.SetPosition(std::max(0, v.PosX + dx), std::max(0, v.PosY + dy));
}

KvDocNumber* DesignerSession::TypingTarget() const {
  KvDocElement* e = host_.Document().GetSelectElement(true);
  return e != nullptr && e->Kind == ElementKind::Number ? dynamic_cast<KvDocNumber*>(e) : nullptr;
}

bool DesignerSession::Type(char c) {
  const bool accepted = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ',';
  KvDocNumber* target = TypingTarget();
  if (!accepted || target == nullptr || Dragging()) return false;
  vcl::WideString value;
  // A new run leaves value empty, so its first character replaces the old content; later
  // characters are appended to what the field holds. The state is recorded once, before the first
  // change, so one undo takes back the whole run.
  if (typing_ != target) {
    EndTyping();
    undo_->BeginStep();
    RecordState(&host_.Sheet(), target);
    typing_ = target;
  } else {
    value = target->GetValue();
  }
  const char text[2] = {c, 0};
  target->SetValue(value + vcl::WideString(text));
  ViewChanged();
  return true;
}

void DesignerSession::Backspace() {
  // Works only inside a run on the field still selected, so the change is covered by the record
  // made when the run began.
  if (typing_ == nullptr || typing_ != TypingTarget()) return;
  const vcl::WideString value = typing_->GetValue();
  if (value.IsEmpty()) return;
  // SubString counts from 1, so "125" becomes "12".
  typing_->SetValue(value.SubString(1, value.Length() - 1));
  ViewChanged();
}

void DesignerSession::EndTyping() {
  if (typing_ == nullptr) return;
  typing_ = nullptr;
  undo_->EndStep();
}

void DesignerSession::ViewChanged() { host_.Document().Invalidate(); }

bool DesignerSession::Save(const std::string& path, std::string& error) {
  EndTyping();
  if (!SaveSheetRecords(path, host_.Sheet(), error)) return false;
  // Reached only after a successful save; a failed one leaves the clean mark where it was.
  undo_->MarkClean();
  return true;
}

bool DesignerSession::Reopen(const std::string& path, std::string& error) {
  EndTyping();
  if (Dragging()) {
    error = "a drag is under way";
    return false;
  }
  // Loaded before anything is let go, so a failure keeps the current sheet and its undo history.
  std::unique_ptr<KvHostSheet> sheet = LoadSheetRecords(path, error);
  if (!sheet) return false;
  undo_.reset();  // its records point into the old sheet
  host_.ReplaceSheet(std::move(sheet));
  AttachSheet();
  return true;
}

}  // namespace kelvra::designer

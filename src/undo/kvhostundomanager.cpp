#include "undo/kvhostundomanager.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/win32/kernel.h"
#include "undo/recording.h"

namespace kelvra {

namespace {

// Creates a new, empty file with a name of its own in the temporary folder and returns
// its path, or an empty text when none could be made.
vcl::WideString CreateStoreFile() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::random_device random;
  for (int attempt = 0; attempt < 64; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "kelvra-undo-%08x%08x.tmp", random(), random());
    const vcl::WideString path((folder / name).u16string());
    win32::HANDLE file = win32::CreateFileW(path.c_bstr(), win32::GENERIC_READ | win32::GENERIC_WRITE, 0, nullptr,
                                            win32::CREATE_NEW, win32::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != win32::INVALID_HANDLE_VALUE) {
      win32::CloseHandle(file);
      return path;
    }
    if (win32::GetLastError() != win32::ERROR_FILE_EXISTS) return {};
  }
  return {};
}

// Whether the element lies in its owner's list: a sheet's Elements or a chart's Cells.
// An element out of both is kept alive only by the records that took it away.
bool HeldByOwner(KvDocElement* element) {
  if (auto* sheet = dynamic_cast<KvDocSheet*>(element->Owner)) return sheet->Elements.IndexOf(element) >= 0;
  if (auto* chart = dynamic_cast<KvDocChart*>(element->Owner)) return chart->Cells.IndexOf(element) >= 0;
  return false;
}

bool TakesElementAway(const KvDocObjectUndoData& record) { return record.Removed || record.Added; }

}  // namespace

class KvHostUndoManager::Step : public KvDocUndoStep {
 public:
  explicit Step(std::uint64_t serial) : Serial(serial) {}
  ~Step() override {
    for (int i = 0; i < Records.Count(); ++i) DiscardRecord(StepRecord(*this, i));
  }

  // Discards a record; a chart it owns is freed here, since records leave charts alone.
  static void DiscardRecord(KvDocObjectUndoData* record) {
    KvDocElement* chart = record->OwnsElement() && record->Kind == ElementKind::Chart ? record->Element : nullptr;
    Discard(record);
    delete chart;
  }

  const std::uint64_t Serial;
};

KvHostUndoManager::KvHostUndoManager(int stepLimit) : stepLimit_(std::max(stepLimit, 1)) {
  StorePath = CreateStoreFile();
}

KvHostUndoManager::~KvHostUndoManager() {
  EndStep();
  steps_.clear();
  if (!StorePath.IsEmpty()) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(StorePath.str()), ignored);
  }
}

void KvHostUndoManager::BeginStep() {
  if (open_) return;
  open_ = std::make_unique<Step>(nextSerial_++);
  CurrentStep = open_.get();
  offsetAtBegin_ = StoreOffset;
}

void KvHostUndoManager::EndStep() {
  if (!open_) return;
  std::unique_ptr<Step> step = std::move(open_);
  CurrentStep = nullptr;
  if (step->Records.Count() == 0) return;
  DropRedoTail();
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  AssignOwnership();
  if (StoreOffset < offsetAtBegin_) KeepOnly(steps_.size() - 1);
  while (steps_.size() > static_cast<std::size_t>(stepLimit_)) DropOldest();
}

bool KvHostUndoManager::RecordAddition(KvDocSheet* sheet, KvDocElement* element) {
  if (sheet == nullptr || element == nullptr || sheet->Undo != this || !RecordState(sheet, sheet)) return false;
  for (int i = 0; i < CurrentStep->Records.Count(); ++i) {
    const KvDocObjectUndoData* record = StepRecord(*CurrentStep, i);
    if (record->Element == element && record->Added) return true;
  }
  std::unique_ptr<KvDocObjectUndoData> record = CaptureUndoData(*element, *this);
  if (record == nullptr) return true;
  record->Added = true;
  CurrentStep->Records.Add(record.release());
  return true;
}

bool KvHostUndoManager::RecordPictureChange(KvDocSheet* sheet, KvDocElement* element) {
  if (sheet == nullptr || element == nullptr || sheet->Undo != this || sheet->UndoLocked || !open_) return false;
  for (int i = 0; i < open_->Records.Count(); ++i) {
    KvDocObjectUndoData* record = StepRecord(*open_, i);
    if (record->Element != element) continue;
    if (auto* picture = dynamic_cast<PictureUndoData*>(record)) picture->KeepPicture(*this);
    return true;
  }
  std::unique_ptr<KvDocObjectUndoData> record = CaptureUndoData(*element, *this, PictureCapture::Always);
  if (record != nullptr) open_->Records.Add(record.release());
  return true;
}

UndoResult KvHostUndoManager::Undo() {
  EndStep();
  if (done_ == 0) return UndoResult::NothingToDo;
  const std::uint32_t offset = StoreOffset;
  const UndoResult result = Swap(*steps_[done_ - 1], true);
  if (result == UndoResult::PictureUnavailable) return result;
  --done_;
  AssignOwnership();
  if (StoreOffset < offset) KeepOnly(done_);
  return result;
}

UndoResult KvHostUndoManager::Redo() {
  EndStep();
  if (done_ == steps_.size()) return UndoResult::NothingToDo;
  const std::uint32_t offset = StoreOffset;
  const UndoResult result = Swap(*steps_[done_], false);
  if (result == UndoResult::PictureUnavailable) return result;
  ++done_;
  AssignOwnership();
  if (StoreOffset < offset) KeepOnly(done_ - 1);
  return result;
}

// Restores the step's records and puts in their place records of the state they
// replaced, flagged as they were. Pictures are read first, so that a step whose pictures
// cannot be read is refused untouched; once they are read, the step is swapped whatever
// the records report.
UndoResult KvHostUndoManager::Swap(Step& step, bool latestFirst) {
  const int count = step.Records.Count();
  for (int i = 0; i < count; ++i) {
    if (!StepRecord(step, i)->PrepareRestore()) return UndoResult::PictureUnavailable;
  }
  // Every state is captured before anything is restored: an element with a state and a
  // removal record in the step must be captured as it is now both times.
  std::vector<std::unique_ptr<KvDocObjectUndoData>> now(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const KvDocObjectUndoData* record = StepRecord(step, i);
    now[i] = CaptureUndoData(*record->Element, *this, PictureCapture::Always);
    if (now[i]) {
      now[i]->Added = record->Added;
      now[i]->Removed = record->Removed;
    }
  }
  bool restored = true;
  for (int n = 0; n < count; ++n) {
    const int i = latestFirst ? count - 1 - n : n;
    restored = StepRecord(step, i)->Restore() && restored;
  }
  // The old records own nothing now: what they kept is back, or owned by the new ones.
  vcl::TList replaced;
  for (int i = 0; i < count; ++i) {
    KvDocObjectUndoData* old = StepRecord(step, i);
    old->OwnsRemoved = old->OwnsAdded = false;
    Discard(old);
    if (now[i]) replaced.Add(now[i].release());
  }
  step.Records.Clear();
  for (void* record : replaced) step.Records.Add(record);
  return restored ? UndoResult::Done : UndoResult::PartlyRestored;
}

void KvHostUndoManager::AssignOwnership() {
  std::unordered_map<KvDocElement*, KvDocObjectUndoData*> owner;
  std::unordered_map<KvDocElement*, bool> held;
  auto consider = [&](Step& step) {
    for (int i = 0; i < step.Records.Count(); ++i) {
      KvDocObjectUndoData* record = StepRecord(step, i);
      record->OwnsRemoved = record->OwnsAdded = false;
      if (!TakesElementAway(*record) || owner.contains(record->Element)) continue;
      auto [it, fresh] = held.try_emplace(record->Element, false);
      if (fresh) it->second = HeldByOwner(record->Element);
      if (!it->second) owner.emplace(record->Element, record);
    }
  };
  // Done steps outlive undone ones (a new step drops the redo tail) and newer done steps
  // outlive older ones (the limit drops the oldest), so the owner is the newest done
  // record, else the nearest undone one.
  for (std::size_t i = done_; i-- > 0;) consider(*steps_[i]);
  for (std::size_t i = done_; i < steps_.size(); ++i) consider(*steps_[i]);
  for (auto& [element, record] : owner) {
    record->OwnsRemoved = record->Removed;
    record->OwnsAdded = record->Added && !record->Removed;
  }
}

void KvHostUndoManager::DropRedoTail() { steps_.resize(done_); }

// The image store started again at its beginning while the step at `index` was written:
// the pictures of every other step may be written over from now on, so those steps go.
void KvHostUndoManager::KeepOnly(std::size_t index) {
  steps_.resize(index + 1);
  while (steps_.size() > 1) DropOldest();
}

void KvHostUndoManager::DropOldest() {
  if (done_ > 0) {
    base_ = steps_.front()->Serial;
    --done_;
  }
  steps_.erase(steps_.begin());
}

std::uint64_t KvHostUndoManager::Position() const { return done_ > 0 ? steps_[done_ - 1]->Serial : base_; }

void KvHostUndoManager::MarkClean() {
  EndStep();
  clean_ = Position();
}

bool KvHostUndoManager::Modified() const {
  return Position() != clean_ || (open_ && open_->Records.Count() > 0);
}

}  // namespace kelvra

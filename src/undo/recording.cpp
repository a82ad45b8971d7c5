#include "undo/recording.h"

#include <utility>

#include "undo/fieldundodata.h"
#include "undo/hostundodata.h"
#include "undo/kvdoccolorchipundodata.h"
#include "undo/kvdocinputundodata.h"
#include "undo/textfieldundodata.h"

namespace kelvra {

namespace {

// A record of class R for an element of class E, or none when the element's class is
// not E (a kind code that does not match the object).
template <typename R, typename E, typename... Args>
std::unique_ptr<KvDocObjectUndoData> Make(KvDocElement& element, Args&&... args) {
  auto* e = dynamic_cast<E*>(&element);
  if (e == nullptr) return nullptr;
  return std::make_unique<R>(*e, std::forward<Args>(args)...);
}

// The step to add to, or none when recording is off or has nowhere to go.
KvDocUndoStep* OpenStep(const KvDocSheet* sheet, const KvDocElement* element) {
  if (sheet == nullptr || sheet->UndoLocked || element == nullptr) return nullptr;
  if (sheet->Undo == nullptr) return nullptr;
  return sheet->Undo->CurrentStep;
}

bool HoldsRecord(const KvDocUndoStep& step, const KvDocElement* element, bool removal) {
  for (void* item : step.Records) {
    const auto* record = static_cast<const KvDocObjectUndoData*>(item);
    if (record->Element == element && (!removal || record->Removed)) return true;
  }
  return false;
}

// Adds a new record of the element to the step. The step is searched before the element
// is captured, so a record that would be dropped neither writes a picture to the store
// nor clears the element's image-changed flag.
bool Record(KvDocSheet* sheet, KvDocElement* element, bool removal) {
  KvDocUndoStep* step = OpenStep(sheet, element);
  if (step == nullptr) return false;
  if (HoldsRecord(*step, element, removal)) return true;
  std::unique_ptr<KvDocObjectUndoData> record = CaptureUndoData(*element, *sheet->Undo);
  if (record == nullptr) return true;
  record->Removed = removal;
  step->Records.Add(record.release());
  return true;
}

}  // namespace

std::unique_ptr<KvDocObjectUndoData> CaptureUndoData(KvDocElement& element, KvDocUndoRecorder& recorder,
                                                     PictureCapture capture) {
  switch (element.Kind) {
    case ElementKind::Line: return Make<KvDocLineUndoData, KvDocLine>(element);
    case ElementKind::Box: return Make<KvDocBoxUndoData, KvDocBox>(element);
    case ElementKind::ColorChip: return Make<KvDocColorChipUndoData, KvDocColorChip>(element);
    case ElementKind::Signature: return Make<KvDocSignatureUndoData, KvDocSignature>(element, recorder);
    case ElementKind::Number: return Make<KvDocNumberUndoData, KvDocNumber>(element);
    case ElementKind::Formula: return Make<KvDocFormulaUndoData, KvDocFormula>(element);
    case ElementKind::Date: return Make<KvDocDateUndoData, KvDocDate>(element);
    case ElementKind::Label: return Make<KvDocLabelUndoData, KvDocLabel>(element);
    case ElementKind::Edit: return Make<KvDocEditUndoData, KvDocEdit>(element);
    case ElementKind::Memo: return Make<KvDocMemoUndoData, KvDocMemo>(element);
    case ElementKind::Image: return Make<KvDocImageUndoData, KvDocImage>(element, recorder, capture);
    case ElementKind::Input: return Make<KvDocInputUndoData, KvDocInput>(element);
    case ElementKind::Chart: return Make<KvDocChartUndoData, KvDocChart>(element);
    case ElementKind::Arrow: return Make<KvDocArrowUndoData, KvHostArrow>(element);
    case ElementKind::SheafImage: return Make<KvDocSheafImageUndoData, KvDocSheafImage>(element, recorder, capture);
    case ElementKind::SheafLabel: return Make<KvDocSheafLabelUndoData, KvDocSheafLabel>(element);
    case ElementKind::TextImage: return Make<KvDocTextImageUndoData, KvDocTextImage>(element, recorder, capture);
    case ElementKind::SheafLine: return Make<KvDocSheafLineUndoData, KvDocSheafLine>(element);
    case ElementKind::Sheet: return Make<KvDocSheetUndoData, KvDocSheet>(element);
    case ElementKind::ComboBox: return Make<KvDocComboBoxUndoData, KvDocComboBox>(element);
    default: return nullptr;
  }
}

bool RecordState(KvDocSheet* sheet, KvDocElement* element) { return Record(sheet, element, false); }

bool RecordRemoval(KvDocSheet* sheet, KvDocElement* element) { return Record(sheet, element, true); }

void Discard(KvDocObjectUndoData* record) { delete record; }

KvDocObjectUndoData* StepRecord(const KvDocUndoStep& step, int index) {
  return static_cast<KvDocObjectUndoData*>(step.Records.Items(index));
}

}  // namespace kelvra

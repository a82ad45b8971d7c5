#pragma once
// Undo recording: the document view calls RecordState before it changes an element and
// RecordRemoval before it takes one off the sheet. Both make a record of the element's
// kind (CaptureUndoData) and add it to the current step of the sheet's undo recorder,
// keeping one state record and one removal record per element and step: within a step
// the first state recorded for an element is the one kept, so a drag that records before
// every mouse step restores the state from before the drag.
#include <memory>

#include "kelvraexport.h"
#include "docobject/kvdochost.h"
#include "undo/kvdocundodata.h"
#include "undo/pictureundodata.h"

namespace kelvra {

// A new record of the element's state, of the class made for its kind; none for kinds
// without a record class (0, 20 and any unknown code) and for an element whose class is
// not the one its kind code names. Pictures go to `recorder`'s image-store file, by the
// element's image-changed flag or, with PictureCapture::Always, in any case.
KELVRA_API std::unique_ptr<KvDocObjectUndoData> CaptureUndoData(KvDocElement& element, KvDocUndoRecorder& recorder,
                                                     PictureCapture capture = PictureCapture::IfChanged);

// False, recording nothing, when the sheet's UndoLocked is set, the element is none, or
// the sheet has no recorder with an open step. Otherwise true; the step gains a record
// unless it already holds a state record of the element or the kind has no record class.
KELVRA_API bool RecordState(KvDocSheet* sheet, KvDocElement* element);
// The same for a removal: the record is added with Removed set, unless the step already
// holds a removal record of the element. A state record of the element does not count.
KELVRA_API bool RecordRemoval(KvDocSheet* sheet, KvDocElement* element);

// Destroys a record with everything it owns (its element too, when it owns it).
KELVRA_API void Discard(KvDocObjectUndoData* record);

// The records of a step, in recording order.
KELVRA_API KvDocObjectUndoData* StepRecord(const KvDocUndoStep& step, int index);

}  // namespace kelvra

#include "docobject/formulapaintpass.h"

#include "docobject/referenceindex.h"

namespace kelvra {

namespace {

// The pass open now, innermost first; none outside painting.
FormulaPaintPass* openPass = nullptr;

}  // namespace

FormulaPaintPass::FormulaPaintPass() : outer_(openPass) { openPass = this; }

FormulaPaintPass::~FormulaPaintPass() { openPass = outer_; }

const ReferenceIndex* FormulaPaintPass::IndexFor(const KvDocSheet& sheet) {
  if (openPass == nullptr) return nullptr;
  FormulaPaintPass* pass = openPass;
  while (pass->outer_ != nullptr) pass = pass->outer_;  // the outermost pass holds them
  std::unique_ptr<ReferenceIndex>& index = pass->indexes_[&sheet];
  if (!index) index = std::make_unique<ReferenceIndex>(sheet);
  return index.get();
}

}  // namespace kelvra

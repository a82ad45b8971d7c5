#pragma once
// Internal to the library: formula machinery and process-wide element state.
// FormulaPaintPass: one pass of painting, during which formula references are resolved
// through an index of each sheet they look into (referenceindex.h), built when the sheet
// is first looked into, instead of a walk of the sheet per reference. A sheet of N fields
// with formulas over them then paints in time linear in N.
//
// Painting changes only value texts, which the index reads live. While a pass lives, the
// sheets' element lists, their charts' cells, inputs' inner elements, the fields' kinds
// and serial numbers must not change; a view opens one pass around painting its sheet's
// elements and nothing else. Passes may nest: an inner pass uses the outer one's indexes.
// Without a pass every reference walks its sheet, with the same results.
#include <memory>
#include <unordered_map>

namespace kelvra {

class KvDocSheet;
class ReferenceIndex;

class FormulaPaintPass {
 public:
  FormulaPaintPass();
  ~FormulaPaintPass();
  FormulaPaintPass(const FormulaPaintPass&) = delete;
  FormulaPaintPass& operator=(const FormulaPaintPass&) = delete;

  // The index of `sheet` in the pass open now (built on first use), or none without a
  // pass.
  static const ReferenceIndex* IndexFor(const KvDocSheet& sheet);

 private:
  FormulaPaintPass* outer_;
  std::unordered_map<const KvDocSheet*, std::unique_ptr<ReferenceIndex>> indexes_;
};

}  // namespace kelvra

/*
 * Keeps one process-wide selection flag, off until first set, without locking.
 */
#include "docobject/multiselect.h"

namespace kelvra {

namespace {
bool multiSelect = false;
}  // namespace

bool GetMultiSelect() { return multiSelect; }

void SetMultiSelect(bool multi) { multiSelect = multi; }

}  // namespace kelvra

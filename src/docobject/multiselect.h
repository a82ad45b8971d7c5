#pragma once
// Internal to the library: formula machinery and process-wide element state.
// The process-wide multi-select flag: the last value the document view's selection
// operations were given. The hit tests of elements with a selection flag of their own
// (the arrow, the sheaf image) read it: with the flag off a hit test selects what it hits
// and deselects the rest; with it on a hit toggles the flag and the others keep theirs.
// User-interface thread only, like everything that paints or picks.
namespace kelvra {

bool GetMultiSelect();
void SetMultiSelect(bool multi);

}  // namespace kelvra

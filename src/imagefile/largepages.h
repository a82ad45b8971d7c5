#pragma once
// Internal to imagefile/: a hint for the compressed payload buffer, which a picture read
// fills once from start to end (the GDI gives large pixel sections the same hint). Backing them with 2 MiB pages instead of
// 4 KiB ones takes one page fault where 512 were taken; for a 4096 × 4096 picture the
// faults otherwise cost about as much as a third of the inflating. The hint changes no
// byte and may be ignored by the system; it only helps memory not yet touched.
#include <cstddef>

namespace kelvra {

void AdviseLargePages(void* start, std::size_t bytes);

// Gives the whole pages inside base[from, to) back to the system: a buffer's part already
// used and not to be read again; they read as zeros if touched later. Returns the offset
// up to which pages have been given back (from when none was), where the next call
// starts. Where the system offers no such call, nothing is given back.
std::size_t ReleaseWholePages(unsigned char* base, std::size_t from, std::size_t to);

}  // namespace kelvra

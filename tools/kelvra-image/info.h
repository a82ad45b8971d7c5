#pragma once
// --info: how each document stores its picture, one line per field, or as JSON.
#include "options.h"

namespace kelvra::tool {

// Prints the descriptions to standard output; returns 0 when every document holds a
// picture, 1 otherwise.
int RunInfo(const Options& options);

}  // namespace kelvra::tool

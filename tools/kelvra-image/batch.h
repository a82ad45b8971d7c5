#pragma once
// Many documents at once: one PNG each in an output folder, converted on several threads
// within a memory budget, with a progress bar on a terminal and a summary at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "options.h"

namespace kelvra::tool {

struct BatchJob {
  std::string Input;
  std::string Output;
};

// The jobs for the inputs of `options`: each document gives OUTDIR/<name>.png; a folder is
// searched (with its subfolders) for *.kvd files, whose pictures keep their relative
// folders under OUTDIR. A name taken twice gets -2, -3, ... before its extension. Folders
// that cannot be listed or hold no documents are reported in `problems`.
std::vector<BatchJob> PlanBatch(const Options& options, std::vector<std::string>& problems);

// How many documents are converted at once: the -j count (or one per core), no more than
// the jobs, and no more than fit in `memoryBudget` bytes at the most one conversion holds
// with one more document read and waiting to be finished.
std::size_t BatchThreads(int requested, std::size_t jobs, std::uint64_t memoryBudget);

// Runs the jobs and prints the summary; returns the exit status (0 when every document
// gave a picture, 1 otherwise).
int RunBatch(const Options& options);

}  // namespace kelvra::tool

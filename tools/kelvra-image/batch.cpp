#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <thread>

#include "documents.h"
#include "picture.h"
#include "progress.h"

namespace kelvra::tool {

namespace fs = std::filesystem;

namespace {

// The most one conversion holds: a picture inflated at once with its payload, the bands
// of rows and the PNG writer's bands on one thread.
constexpr std::uint64_t kJobPeakBytes = 2 * std::uint64_t(kOneShotPixelBytes) + (16u << 20);

// Half of the machine's memory.
std::uint64_t DefaultMemoryBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return kJobPeakBytes;
  return std::uint64_t(pages) * std::uint64_t(pageSize) / 2;
}

// Picks OUTDIR/relative.png, or relative-2.png, -3, ... when an earlier job took it.
std::string UniqueOutput(const fs::path& outDir, const fs::path& relative, std::map<std::string, int>& taken) {
  const fs::path base = outDir / relative.parent_path() / relative.stem();
  std::string candidate = base.string() + ".png";
  for (int n = 2; taken.count(candidate) != 0; ++n) candidate = base.string() + "-" + std::to_string(n) + ".png";
  taken[candidate] = 1;
  return candidate;
}

Extraction RunJob(const BatchJob& job, int fitSize, Workspace& workspace) {
  std::error_code ec;
  fs::create_directories(fs::path(job.Output).parent_path(), ec);
  if (ec) return {Outcome::Failed, "cannot make the folder for " + job.Output + ": " + ec.message()};
  // Documents run side by side, so each compresses its PNG on its own thread.
  return ConvertDocument(job.Input, job.Output, fitSize, 1, workspace);
}

}  // namespace

std::vector<BatchJob> PlanBatch(const Options& options, std::vector<std::string>& problems) {
  std::vector<BatchJob> jobs;
  std::map<std::string, int> taken;
  const fs::path outDir(options.OutputDir);
  for (const FoundDocument& d : FindDocuments(options.Inputs, problems))
    jobs.push_back({d.Path, UniqueOutput(outDir, d.Relative, taken)});
  return jobs;
}

std::size_t BatchThreads(int requested, std::size_t jobs, std::uint64_t memoryBudget) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t wanted = requested > 0 ? std::size_t(requested) : cores;
  const std::size_t fit = std::max<std::uint64_t>(1, memoryBudget / kJobPeakBytes);
  return std::max<std::size_t>(1, std::min({wanted, jobs, fit}));
}

int RunBatch(const Options& options) {
  std::vector<std::string> problems;
  const std::vector<BatchJob> jobs = PlanBatch(options, problems);
  std::vector<Extraction> results(jobs.size());
  {
    const std::size_t threads = BatchThreads(options.Jobs, jobs.size(), DefaultMemoryBudget());
    ProgressBar progress(jobs.size());
    std::atomic<std::size_t> next{0};
    // The threads' buffers go only once all are done: a thread that gave its memory back
    // while others still convert would stall them (unmapping memory interrupts every
    // thread of the process).
    std::vector<Workspace> workspaces(threads);
    auto work = [&](Workspace& workspace) {
      for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
        results[i] = RunJob(jobs[i], options.FitSize, workspace);
        progress.Advance(results[i].Result != Outcome::Done);
      }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(workspaces[t]));
    work(workspaces[0]);
    for (std::thread& t : pool) t.join();
  }

  std::size_t done = 0, noPicture = 0, failed = 0;
  for (const std::string& p : problems) std::fprintf(stderr, "kelvra-image: %s\n", p.c_str());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    switch (results[i].Result) {
      case Outcome::Done: ++done; continue;
      case Outcome::NoPicture: ++noPicture; break;
      case Outcome::Failed: ++failed; break;
    }
    std::fprintf(stderr, "kelvra-image: %s: %s\n", jobs[i].Input.c_str(), results[i].Reason.c_str());
  }
  std::printf("%zu %s: %zu done, %zu no picture, %zu failed\n", jobs.size(), jobs.size() == 1 ? "document" : "documents",
              done, noPicture, failed);
  return done == jobs.size() && problems.empty() ? 0 : 1;
}

}  // namespace kelvra::tool

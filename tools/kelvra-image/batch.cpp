#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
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
// The most a document read and waiting to be finished holds: a small picture's filtered
// rows and room for their deflated bytes.
constexpr std::uint64_t kWaitingPeakBytes = 16u << 20;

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

Extraction StartJob(const BatchJob& job, int fitSize, ReadBuffers& buffers, Workspace& workspace) {
  std::error_code ec;
  fs::create_directories(fs::path(job.Output).parent_path(), ec);
  if (ec) return {Outcome::Failed, "cannot make the folder for " + job.Output + ": " + ec.message()};
  // Documents run side by side, so each compresses its PNG on its own thread.
  return StartConversion(job.Input, job.Output, fitSize, 1, buffers, workspace);
}

// Runs the jobs on `threads` threads. Each document is read (and its rows filtered) in
// one step and finished (deflated, written, put in place) in another, possibly on
// another thread: threads read ahead while workspaces are free, so the last documents'
// halves spread over all threads instead of leaving most of them idle at the end.
// Memory is given back as soon as nothing will need it, on the thread that held it:
// once no document is left to read, in the last documents' time, which would otherwise
// be spent by one thread freeing everything after the others are done.
void RunJobs(const std::vector<BatchJob>& jobs, int fitSize, std::size_t threads, std::vector<Extraction>& results,
             ProgressBar& progress) {
  // Half as many workspaces again as threads let the last documents spread; with one
  // thread, reading ahead gains nothing. Each is made when first taken.
  std::vector<std::optional<Workspace>> workspaces(threads > 1 ? std::min(jobs.size(), threads + threads / 2) : 1);
  std::vector<std::size_t> free;
  for (std::size_t w = workspaces.size(); w-- > 0;) free.push_back(w);
  struct Read {
    std::size_t job;
    std::size_t workspace;
  };
  std::deque<Read> waiting;  // read, to be finished
  std::size_t next = 0, reading = 0;
  std::mutex mutex;
  std::condition_variable changed;
  auto work = [&] {
    // What a thread needs only while it reads or finishes a document is its own.
    std::optional<ReadBuffers> buffers;
    PngDeflater deflater;
    // With the lock held: a workspace done with goes back to the pool, or, when no
    // document is left to read, goes (outside the lock).
    auto giveBack = [&](std::size_t w, std::unique_lock<std::mutex>& lock) {
      if (next < jobs.size()) {
        free.push_back(w);
        return;
      }
      lock.unlock();
      workspaces[w].reset();
      lock.lock();
    };
    std::unique_lock lock(mutex);
    for (;;) {
      if (next < jobs.size() && !free.empty()) {
        const std::size_t i = next++;
        const std::size_t w = free.back();
        free.pop_back();
        ++reading;
        lock.unlock();
        if (!buffers) buffers.emplace();
        if (!workspaces[w]) workspaces[w].emplace();
        Extraction e = StartJob(jobs[i], fitSize, *buffers, *workspaces[w]);
        lock.lock();
        --reading;
        if (e.Result == Outcome::Done) {
          waiting.push_back({i, w});
        } else {
          results[i] = std::move(e);
          progress.Advance(true);
          giveBack(w, lock);
        }
      } else if (!waiting.empty()) {
        const Read r = waiting.front();
        waiting.pop_front();
        const bool readingDone = next == jobs.size();
        lock.unlock();
        if (readingDone) buffers.reset();
        Extraction e = FinishConversion(jobs[r.job].Output, *workspaces[r.workspace], &deflater);
        lock.lock();
        progress.Advance(e.Result != Outcome::Done);
        results[r.job] = std::move(e);
        giveBack(r.workspace, lock);
      } else if (next == jobs.size() && reading == 0) {
        return;
      } else {
        changed.wait(lock);
        continue;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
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
  const std::size_t fit = std::max<std::uint64_t>(1, memoryBudget / (kJobPeakBytes + kWaitingPeakBytes));
  return std::max<std::size_t>(1, std::min({wanted, jobs, fit}));
}

int RunBatch(const Options& options) {
  std::vector<std::string> problems;
  const std::vector<BatchJob> jobs = PlanBatch(options, problems);
  std::vector<Extraction> results(jobs.size());
  {
    ProgressBar progress(jobs.size());
    RunJobs(jobs, options.FitSize, BatchThreads(options.Jobs, jobs.size(), DefaultMemoryBudget()), results, progress);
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

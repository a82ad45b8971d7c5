#include "batch.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>

#include "picture.h"
#include "progress.h"

namespace kelvra::tool {

namespace fs = std::filesystem;

namespace {

bool IsDocumentName(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".kvd";
}

// Picks OUTDIR/relative.png, or relative-2.png, -3, ... when an earlier job took it.
std::string UniqueOutput(const fs::path& outDir, const fs::path& relative, std::map<std::string, int>& taken) {
  const fs::path base = outDir / relative.parent_path() / relative.stem();
  std::string candidate = base.string() + ".png";
  for (int n = 2; taken.count(candidate) != 0; ++n) candidate = base.string() + "-" + std::to_string(n) + ".png";
  taken[candidate] = 1;
  return candidate;
}

struct JobResult {
  Outcome Result = Outcome::Failed;
  std::string Reason;
};

JobResult RunJob(const BatchJob& job, int fitSize) {
  JobResult r;
  std::error_code ec;
  fs::create_directories(fs::path(job.Output).parent_path(), ec);
  if (ec) {
    r.Reason = "cannot make the folder for " + job.Output + ": " + ec.message();
    return r;
  }
  Extraction e = ExtractPicture(job.Input, fitSize);
  r.Result = e.Result;
  r.Reason = e.Reason;
  if (e.Result != Outcome::Done) return r;
  std::string error;
  if (!WritePicture(job.Output, e.Pixels, error)) {
    r.Result = Outcome::Failed;
    r.Reason = "cannot write " + job.Output + ": " + error;
  }
  return r;
}

}  // namespace

std::vector<BatchJob> PlanBatch(const Options& options, std::vector<std::string>& errors) {
  std::vector<BatchJob> jobs;
  std::map<std::string, int> taken;
  const fs::path outDir(options.OutputDir);
  for (const std::string& input : options.Inputs) {
    std::error_code ec;
    if (!fs::is_directory(input, ec)) {
      jobs.push_back({input, UniqueOutput(outDir, fs::path(input).filename(), taken)});
      continue;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && IsDocumentName(it->path())) found.push_back(it->path());
    }
    if (ec) errors.push_back(input + ": cannot list the folder: " + ec.message());
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found)
      jobs.push_back({p.string(), UniqueOutput(outDir, p.lexically_relative(input), taken)});
  }
  return jobs;
}

int RunBatch(const Options& options) {
  std::vector<std::string> errors;
  const std::vector<BatchJob> jobs = PlanBatch(options, errors);
  std::vector<JobResult> results(jobs.size());
  {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>(options.Jobs > 0 ? unsigned(options.Jobs) : cores, jobs.size());
    ProgressBar progress(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
        results[i] = RunJob(jobs[i], options.FitSize);
        progress.Advance(results[i].Result != Outcome::Done);
      }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }

  std::size_t done = 0, noPicture = 0, failed = errors.size();
  for (const std::string& e : errors) std::fprintf(stderr, "kelvra-image: %s\n", e.c_str());
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    switch (results[i].Result) {
      case Outcome::Done: ++done; continue;
      case Outcome::NoPicture: ++noPicture; break;
      case Outcome::Failed: ++failed; break;
    }
    std::fprintf(stderr, "kelvra-image: %s: %s\n", jobs[i].Input.c_str(), results[i].Reason.c_str());
  }
  std::printf("%zu documents: %zu done, %zu no picture, %zu failed\n", jobs.size(), done, noPicture, failed);
  return done == jobs.size() && errors.empty() ? 0 : 1;
}

}  // namespace kelvra::tool

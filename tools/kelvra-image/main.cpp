// kelvra-image: the picture stored in a document file, as a PNG.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include "batch.h"
#include "info.h"
#include "kelvraversion.h"
#include "options.h"
#include "picture.h"

namespace {

using namespace kelvra::tool;

int UsageError(const std::string& message) {
  std::fprintf(stderr, "kelvra-image: %s\n%s", message.c_str(), UsageText());
  return 2;
}

// stat follows links, so a link to a folder counts as one. A path that cannot be examined gives
// false and is left for the conversion to report.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int Convert(const Options& options) {
  const std::string& input = options.Inputs.front();
  // Exits with 2 as a usage error, while a failed conversion below exits with 1.
  if (IsFolder(input)) return UsageError(input + " is a folder; use -d OUTDIR");
  // hardware_concurrency may return 0 when the count is unknown; the document then gets one
  // thread.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const Extraction e = ConvertDocument(input, options.Output, options.FitSize, int(cores));
  if (e.Result != Outcome::Done) {
    std::fprintf(stderr, "kelvra-image: %s: %s\n", input.c_str(), e.Reason.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions(argc, argv, error);
  if (!options) return UsageError(error);
  switch (options->Action) {
    case Command::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case Command::Version:
      std::printf("kelvra-image %s\n", kelvra::Version());
      return 0;
    case Command::Convert:
      return Convert(*options);
    case Command::Batch:
      return RunBatch(*options);
    case Command::Info:
      return RunInfo(*options);
  }
  // Each command returns above; this covers an Action value outside the enumeration and lets every
  // path return.
  return 2;
}

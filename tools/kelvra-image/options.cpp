/*
 * Parses the command line in two stages: a loop collects options and inputs in any order, then the
 * checks after it reject combinations that do not fit and choose the command. Errors come back as
 * one line of text with no options. The checks rely on defaults that mean "not given": empty
 * strings and a FitSize of zero.
 */
#include "options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kelvra::tool {

namespace {

// A whole decimal number in 1 .. limit.
bool ParseCount(const char* text, int limit, int& value) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so an old value must
  // be removed first.
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  // The end check refuses trailing text such as 12x. The range is tested while v is still a long,
  // so the cast to int cannot cut it off.
  if (errno != 0 || *end != '\0' || v < 1 || v > limit) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: kelvra-image DOCUMENT -o OUT.png [-s SIZE]\n"
         "       kelvra-image DOCUMENT|FOLDER... -d OUTDIR [-s SIZE] [-j N]\n"
         "       kelvra-image --info [--json] DOCUMENT...\n"
         "       kelvra-image --help | --version\n"
         "\n"
         "Writes the picture stored in a document file as an 8-bit RGB PNG.\n"
         "  -o OUT.png   the PNG of one document\n"
         "  -d OUTDIR    one PNG per document (folders are searched for *.kvd files)\n"
         "  -s SIZE      scale down to fit SIZE x SIZE pixels, keeping proportions\n"
         "  -j N         documents converted at once (default: one per core)\n"
         "  --info       describe how the picture is stored instead (--json: as JSON)\n"
         "Exit status: 0 done, 1 some document had no picture or failed, 2 usage error.\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  bool info = false;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it again.
    // It is taken whatever it looks like: -o -d makes -d the output name.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (std::strcmp(arg, "-o") == 0) {
      const char* v = value("-o");
      if (!v) return std::nullopt;
      options.Output = v;
    } else if (std::strcmp(arg, "-d") == 0) {
      const char* v = value("-d");
      if (!v) return std::nullopt;
      options.OutputDir = v;
    } else if (std::strcmp(arg, "-s") == 0) {
      const char* v = value("-s");
      if (!v) return std::nullopt;
      if (!ParseCount(v, 65535, options.FitSize)) {
        error = "-s needs a size from 1 to 65535";
        return std::nullopt;
      }
    } else if (std::strcmp(arg, "-j") == 0) {
      const char* v = value("-j");
      if (!v) return std::nullopt;
      if (!ParseCount(v, 1024, options.Jobs)) {
        error = "-j needs a count from 1 to 1024";
        return std::nullopt;
      }
    } else if (std::strcmp(arg, "--info") == 0) {
      info = true;
    } else if (std::strcmp(arg, "--json") == 0) {
      options.Json = true;
    } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
      help = true;
    } else if (std::strcmp(arg, "--version") == 0) {
      version = true;
    } else if (std::strcmp(arg, "--") == 0) {
      // Everything after -- is an input, even with a leading dash; the inner loop uses up i and so
      // ends the outer one.
      for (++i; i < argc; ++i) options.Inputs.emplace_back(argv[i]);
    } else if (arg[0] == '-' && arg[1] != '\0') {
      error = std::string("unknown option ") + arg;
      return std::nullopt;
    } else {
      // A lone - comes here as well and is treated as a file name.
      options.Inputs.emplace_back(arg);
    }
  }

  // Action still has its default, Help. Help and version are settled before the input checks, so
  // they need no document, but a malformed option has already failed in the loop.
  if (help) return options;
  if (version) {
    options.Action = Command::Version;
    return options;
  }
  if (options.Inputs.empty()) {
    error = "no document given";
    return std::nullopt;
  }
  if (options.Json && !info) {
    error = "--json goes with --info";
    return std::nullopt;
  }
  if (info) {
    // ParseCount never stores 0, so a nonzero FitSize proves that -s was given.
    if (!options.Output.empty() || !options.OutputDir.empty() || options.FitSize != 0) {
      error = "--info writes no picture: drop -o, -d and -s";
      return std::nullopt;
    }
    options.Action = Command::Info;
    return options;
  }
  if (!options.Output.empty() && !options.OutputDir.empty()) {
    error = "give either -o or -d, not both";
    return std::nullopt;
  }
  if (!options.Output.empty()) {
    if (options.Inputs.size() != 1) {
      error = "-o takes one document; use -d OUTDIR for several";
      return std::nullopt;
    }
    options.Action = Command::Convert;
    return options;
  }
  if (options.OutputDir.empty()) {
    error = "say where the picture goes: -o OUT.png or -d OUTDIR";
    return std::nullopt;
  }
  options.Action = Command::Batch;
  return options;
}

}  // namespace kelvra::tool

#pragma once
// The command line of kelvra-image.
#include <optional>
#include <string>
#include <vector>

namespace kelvra::tool {

enum class Command { Help, Version, Convert, Batch, Info };

struct Options {
  Command Action = Command::Help;
  std::vector<std::string> Inputs;  // documents, or folders (Batch)
  std::string Output;               // -o: the PNG of one document
  std::string OutputDir;            // -d: one PNG per document
  int FitSize = 0;                  // -s: scale to fit FitSize × FitSize (0: full size)
  int Jobs = 0;                     // -j: threads for Batch (0: one per core)
  bool Json = false;                // --json with --info
};

// The options, or a one-line usage error in `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// The text of --help.
const char* UsageText();

}  // namespace kelvra::tool

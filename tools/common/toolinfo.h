#pragma once
// --help and --version for the small tools, answered the same way by each.
#include <optional>

namespace kelvra::tool {

// When the arguments ask for --help (-h) or --version, prints the usage text or
// "NAME VERSION" on standard output and gives the exit status 0; otherwise none. An other
// argument starting with "-" (but "-" itself) prints "NAME: unknown option ..." and the
// usage on standard error and gives 2.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* name, const char* usage);

}  // namespace kelvra::tool

/*
 * Scans the arguments twice, so that a help or version request anywhere wins over an unknown
 * option standing before it.
 */
#include "toolinfo.h"

#include <cstdio>
#include <cstring>

#include "kelvraversion.h"

namespace kelvra::tool {

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* name, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
    if (std::strcmp(arg, "--version") == 0) {
      std::printf("%s %s\n", name, kelvra::Version());
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    // Only the character after the dash is tested: "-5" and "-5x" are left to the caller, as is
    // "-".
    if (argv[i][0] == '-' && argv[i][1] != '\0' && !(argv[i][1] >= '0' && argv[i][1] <= '9')) {
      std::fprintf(stderr, "%s: unknown option %s\n%s", name, argv[i], usage);
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace kelvra::tool

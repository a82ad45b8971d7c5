#pragma once
// File names from the command line are UTF-8; the library's entry takes 8-bit names in the
// process's ANSI code page, as its callers on the original platform passed them.
#include <optional>
#include <string>

namespace kelvra::tool {

// `utf8` in the ANSI code page, or none when a character has no form there (or the text
// is not UTF-8): such a file cannot be named to the entry.
std::optional<std::string> AnsiPath(const std::string& utf8);

}  // namespace kelvra::tool

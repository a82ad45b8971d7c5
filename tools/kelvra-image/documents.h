#pragma once
// The documents named on the command line: files as given, folders searched with their
// subfolders for *.kvd files.
#include <filesystem>
#include <string>
#include <vector>

namespace kelvra::tool {

struct FoundDocument {
  std::string Path;
  std::filesystem::path Relative;  // below its folder, or the file's own name
};

// In the order given, each folder's documents sorted by name. A folder that cannot be
// listed or holds no documents adds a line to `problems`.
std::vector<FoundDocument> FindDocuments(const std::vector<std::string>& inputs, std::vector<std::string>& problems);

}  // namespace kelvra::tool

/*
 * Expands the inputs into a flat list of documents: folders are walked recursively and filtered by
 * extension in any letter case, while other inputs pass through unfiltered.
 */
#include "documents.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kelvra::tool {

namespace fs = std::filesystem;

namespace {

bool IsDocumentName(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".kvd";
}

}  // namespace

std::vector<FoundDocument> FindDocuments(const std::vector<std::string>& inputs, std::vector<std::string>& problems) {
  std::vector<FoundDocument> documents;
  for (const std::string& input : inputs) {
    std::error_code ec;
    // A path that does not exist also lands here as a document, so its failure is reported when it
    // is opened.
    if (!fs::is_directory(input, ec)) {
      documents.push_back({input, fs::path(input).filename()});
      continue;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file(ec) && IsDocumentName(it->path())) found.push_back(it->path());
    }
    if (ec) {
      problems.push_back(input + ": cannot list the folder: " + ec.message());
    } else if (found.empty()) {
      problems.push_back(input + ": the folder holds no *.kvd documents");
    }
    // Directory iteration has no fixed order; sorting keeps the output stable, including which of
    // two equal names gets the -2 suffix in a batch.
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) documents.push_back({p.string(), p.lexically_relative(input)});
  }
  return documents;
}

}  // namespace kelvra::tool

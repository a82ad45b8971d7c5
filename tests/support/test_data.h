#pragma once
// Paths the tests read from: the checked-in data folder and the built tools.
#include <string>

namespace kelvra::test {

inline std::string DataPath(const std::string& relative) { return std::string(KELVRA_TEST_DATA) + "/" + relative; }
inline std::string ToolPath(const std::string& name) { return std::string(KELVRA_BIN_DIR) + "/" + name; }

}  // namespace kelvra::test

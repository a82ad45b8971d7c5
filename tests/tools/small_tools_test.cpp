// The small tools answer --help and --version, refuse unknown options, and the GDI replay
// tool takes its canvas size from the script's "# size:" line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../imagefile/imagefile_fixtures.h"
#include "kelvraversion.h"
#include "support/test_data.h"

namespace kelvra {
namespace {

namespace fs = std::filesystem;

// Both tests run the built tools through RunIn, which moves into a scratch directory first, so
// relative names such as box.ops resolve there. One test checks the replies to options and that no
// stray file appears; the other reads the picture's header to see which size was used. Standard
// error is dropped, so a failure shows only in the exit code and the output.
struct ToolOutput {
  int exit = -1;
  std::string out;
};

// Runs a tool in `dir` (so a file it wrongly makes lands there), standard output kept.
ToolOutput RunIn(const test::ScratchDir& dir, const std::string& tool, const std::string& args) {
  const std::string out = dir.File("stdout.txt");
  // The arguments go in unquoted, so the shell splits them: "box.ops wide.ppm 12 3" becomes four.
  const std::string command = "cd '" + dir.Path().string() + "' && '" + test::ToolPath(tool) + "' " + args + " >'" +
                              out + "' 2>/dev/null </dev/null";
  const int status = std::system(command.c_str());
  ToolOutput r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  r.out = text.str();
  return r;
}

TEST(SmallToolsTest, AnswerHelpAndVersion) {
  for (const char* tool : {"kelvra-form-example", "kelvra-gdi-replay", "kelvra-demo"}) {
    SCOPED_TRACE(tool);
    test::ScratchDir dir;
    ToolOutput r = RunIn(dir, tool, "--help");
    EXPECT_EQ(r.exit, 0);
    // A search from the end limited to position 0 matches only at the start of the text.
    EXPECT_EQ(r.out.rfind("usage: " + std::string(tool), 0), 0u) << r.out;
    r = RunIn(dir, tool, "--version");
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, std::string(tool) + " " + Version() + "\n");
    EXPECT_EQ(RunIn(dir, tool, "--frobnicate").exit, 2);
    // After three runs the shell's own redirection target must be the only entry.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      EXPECT_EQ(entry.path().filename(), "stdout.txt") << "the tool made a file";
  }
}

TEST(SmallToolsTest, GdiReplayTakesTheScriptsSize) {
  test::ScratchDir dir;
  // The temporary stream closes at the end of the statement, so the script is on disk before the
  // tool starts.
  std::ofstream(dir.File("box.ops")) << "# size: 10 7\n# a comment\n";
  ASSERT_EQ(RunIn(dir, "kelvra-gdi-replay", "box.ops box.ppm").exit, 0);
  ASSERT_EQ(RunIn(dir, "kelvra-gdi-replay", "box.ops wide.ppm 12 3").exit, 0);
  std::ifstream in(dir.File("box.ppm"));
  std::string magic;
  int width = 0, height = 0;
  in >> magic >> width >> height;
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 7);
  std::ifstream wide(dir.File("wide.ppm"));
  wide >> magic >> width >> height;
  EXPECT_EQ(width, 12) << "the command line's size wins";
  EXPECT_EQ(height, 3);
}

}  // namespace
}  // namespace kelvra

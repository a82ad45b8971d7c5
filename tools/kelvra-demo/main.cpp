// The main job on an embedded sample: the stand-in host writes a document holding a
// woven tartan drawn with the project's own GDI, and kelvra-image describes it and turns
// its picture into a PNG and a thumbnail, as a user or a file manager would.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/samples.h"
#include "kelvraversion.h"
#include "toolinfo.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs a program with its arguments (no shell), echoing the command as it can be typed
// from the current folder; its exit status.
int RunShown(const fs::path& program, const std::vector<std::string>& args) {
  std::error_code ec;
  const fs::path shown = fs::relative(program, fs::current_path(), ec);
  std::printf("\n$ %s", ec || shown.empty() ? program.c_str() : shown.c_str());
  for (const std::string& a : args) std::printf(" %s", a.c_str());
  std::printf("\n");
  std::fflush(stdout);
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

constexpr const char* kUsage =
    "usage: kelvra-demo\n"
    "       kelvra-demo --help | --version\n"
    "\n"
    "Writes a sample document (a 640 x 480 tartan) into demo/ beside the build's bin/ and\n"
    "runs kelvra-image on it: --info, the PNG and a 128-pixel thumbnail.\n";

int main(int argc, char** argv) {
  if (const auto answered = kelvra::tool::AnswerHelpOrVersion(argc, argv, "kelvra-demo", kUsage)) return *answered;
  if (argc != 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::error_code ec;
  const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const fs::path tool = bin / "kelvra-image";
  const fs::path out = fs::relative(bin.parent_path() / "demo", fs::current_path(), ec);
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "kelvra-demo: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  std::printf("kelvra %s: the picture stored in a document file, out as PNG\n", kelvra::Version());
  const std::string document = (out / "tartan.kvd").string();
  if (!kelvra::WriteSampleDocument(document.c_str())) {
    std::fprintf(stderr, "kelvra-demo: cannot write the sample document %s\n", document.c_str());
    return 1;
  }
  std::printf("The host wrote %s: a version-12 document with a 640 x 480 tartan in 2/2 twill.\n",
              document.c_str());

  const std::string png = (out / "tartan.png").string();
  const std::string thumb = (out / "tartan-thumb.png").string();
  if (RunShown(tool, {"--info", document}) != 0) return 1;
  if (RunShown(tool, {document, "-o", png}) != 0) return 1;
  if (RunShown(tool, {"-s", "128", document, "-o", thumb}) != 0) return 1;
  std::printf("\nThe picture is in %s, its 128-pixel thumbnail in %s.\n", png.c_str(), thumb.c_str());
  return 0;
}

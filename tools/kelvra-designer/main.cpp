// kelvra-designer --showcase DIR [--form FORM.txt] [--sheet SHEET.txt]
// The demo host: a form read from text (the document view inside the ruler and the
// three colour pickers) showing a sheet read from text.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "showcase.h"
#include "toolinfo.h"

namespace {

const char kUsage[] =
    "usage: kelvra-designer --showcase DIR [--form FORM.txt] [--sheet SHEET.txt]\n"
    "The demo host: a form (the document view inside the ruler, and the HLS, CMY and\n"
    "colour-grid pickers wired to the sheet's colour chip) showing a sample sheet that\n"
    "holds every kind of element. Both are text files in the form layout.\n"
    "  --showcase DIR  paint the form headless with the sheet in design and in run mode\n"
    "                  into DIR/designer-design.png and DIR/designer-run.png\n"
    "  --form FILE     the form text (default: the designer's own designer-form.txt)\n"
    "  --sheet FILE    the sheet text (default: the designer's own sample-sheet.txt)\n"
    "  --help          this text\n"
    "  --version       the version\n"
    "Exit status: 0 done, 1 a text or an output failed (the reason names the file and\n"
    "line), 2 bad usage.\n";

int Usage(const std::string& message) {
  std::fprintf(stderr, "kelvra-designer: %s\n%s", message.c_str(), kUsage);
  return 2;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The designer's own text `name`: beside an installed binary (share/kelvra/designer),
// else in the source folder of a build tree.
std::string DataFile(const char* name) {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, static_cast<std::size_t>(n));
    dir.erase(dir.find_last_of('/'));
    const std::string installed = dir + "/../share/kelvra/designer/" + name;
    if (IsFile(installed)) return installed;
  }
  return std::string(KELVRA_DESIGNER_SOURCE_DIR) + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
  std::string showcase, form, sheet;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h" || a == "--version") {
      char* args[] = {argv[0], argv[i], nullptr};
      return *kelvra::tool::AnswerHelpOrVersion(2, args, "kelvra-designer", kUsage);
    }
    std::string* target = a == "--showcase" ? &showcase : a == "--form" ? &form : a == "--sheet" ? &sheet : nullptr;
    if (target == nullptr) return Usage(a[0] == '-' ? "unknown option " + a : "unexpected argument " + a);
    if (i + 1 >= argc) return Usage(a + " needs a value");
    *target = argv[++i];
  }
  if (showcase.empty()) return Usage("nothing to do (--showcase DIR)");
  if (form.empty()) form = DataFile("designer-form.txt");
  if (sheet.empty()) sheet = DataFile("sample-sheet.txt");
  std::string error;
  if (!kelvra::designer::WriteShowcase(form, sheet, showcase, error)) {
    std::fprintf(stderr, "kelvra-designer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// kelvra-designer --showcase DIR | --window [options]
// The demo host: a form read from text (the document view inside the ruler and the
// three colour pickers) showing a sheet read from text.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "session.h"
#include "showcase.h"
#include "toolinfo.h"
#include "window.h"

namespace {

// Goes to standard output when help is asked for, and to standard error after the message of a
// usage mistake.
const char kUsage[] =
    "usage: kelvra-designer --showcase DIR [--form FORM.txt] [--sheet SHEET]\n"
    "       kelvra-designer --window [--save FILE] [--size WxH] [--frame-times]\n"
    "                       [--form FORM.txt] [--sheet SHEET]\n"
    "The demo host: a form (the document view inside the ruler, and the HLS, CMY and\n"
    "colour-grid pickers wired to the sheet's colour chip) showing a sample sheet that\n"
    "holds every kind of element. Both are text files in the form layout.\n"
    "  --showcase DIR  paint the form headless with the sheet in design and in run mode\n"
    "                  into DIR/designer-design.png and DIR/designer-run.png\n"
    "  --window        open the form in a desktop window (needs DISPLAY or\n"
    "                  WAYLAND_DISPLAY): drag, select, F2 design/run, Ctrl+wheel or\n"
    "                  Ctrl+plus/minus zoom, wheel and arrows scroll, Ctrl+Z/Ctrl+Y undo\n"
    "                  and redo, digits type into the selected number field, Ctrl+S saves\n"
    "                  and Ctrl+O reopens the sheet, F5 repaints, Ctrl+Q quits\n"
    "  --save FILE     the sheet file Ctrl+S and Ctrl+O use (default: sheet.kvsheet)\n"
    "  --size WxH      the window's client size (default: the form's)\n"
    "  --frame-times   print the frame times of full repaints and drag steps on leaving\n"
    "  --form FILE     the form text (default: the designer's own designer-form.txt)\n"
    "  --sheet FILE    a sheet text or a saved sheet file (default: the designer's own\n"
    "                  sample-sheet.txt)\n"
    "  --help          this text\n"
    "  --version       the version\n"
    "Exit status: 0 done, 1 a text or an output failed (the reason names the file and\n"
    "line), 2 bad usage.\n";

// Gives back the exit status for bad usage, so that main can report and leave in one return
// statement.
int Usage(const std::string& message) {
  std::fprintf(stderr, "kelvra-designer: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// stat follows symbolic links, so a link to a regular file counts; a folder or a missing path does
// not.
bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The designer's own text `name`: beside an installed binary (share/kelvra/designer),
// else in the source folder of a build tree.
std::string DataFile(const char* name) {
  char exe[4096];
  // readlink writes no terminating null, so the string below is built from the returned length. A
  // result of -1 or 0 skips the installed place and falls back to the source folder.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    std::string dir(exe, static_cast<std::size_t>(n));
    // Cuts the program's name off: /opt/k/bin/kelvra-designer leaves /opt/k/bin, and the text is
    // then looked for under /opt/k/bin/../share/kelvra/designer.
    dir.erase(dir.find_last_of('/'));
    const std::string installed = dir + "/../share/kelvra/designer/" + name;
    if (IsFile(installed)) return installed;
  }
  return std::string(KELVRA_DESIGNER_SOURCE_DIR) + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
  std::string showcase, form, sheet, size;
  bool window = false;
  kelvra::designer::WindowOptions options;
  options.savePath = "sheet.kvsheet";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h" || a == "--version") {
      // The shared helper rejects options it does not know, --showcase among them, so it is handed
      // just this one argument behind the program name. It has an answer for each of the three
      // spellings tested above, which is why the result can be dereferenced unchecked.
      char* args[] = {argv[0], argv[i], nullptr};
      return *kelvra::tool::AnswerHelpOrVersion(2, args, "kelvra-designer", kUsage);
    }
    if (a == "--window" || a == "--frame-times") {
      (a == "--window" ? window : options.frameTimes) = true;
      continue;
    }
    // Maps an option to the string its value goes into. The next argument is taken as it stands,
    // even with a leading dash, and a repeated option overwrites the earlier value.
    std::string* target = a == "--showcase" ? &showcase
                          : a == "--form"   ? &form
                          : a == "--sheet"  ? &sheet
                          : a == "--save"   ? &options.savePath
                          : a == "--size"   ? &size
                                            : nullptr;
    // An empty argument also ends here: a[0] is then the null character, so it is reported as
    // unexpected and not as an option.
    if (target == nullptr) return Usage(a[0] == '-' ? "unknown option " + a : "unexpected argument " + a);
    if (i + 1 >= argc) return Usage(a + " needs a value");
    *target = argv[++i];
  }
  // Holds when both modes are given or neither is: with neither, true == true; with both, false ==
  // false. An empty DIR counts as not given.
  if (showcase.empty() == !window) return Usage("one of --showcase DIR and --window");
  int width = 0, height = 0;
  // Without --size the parse is skipped and both numbers stay 0, which the session's Open takes as
  // keeping the form's own size.
  if (!size.empty() && (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 320 || height < 240 ||
                        width > 8192 || height > 8192)) {
    return Usage("--size takes WIDTHxHEIGHT, from 320x240 to 8192x8192: " + size);
  }
  // An empty path means the option was not given, so the designer's own text stands in for it.
  if (form.empty()) form = DataFile("designer-form.txt");
  if (sheet.empty()) sheet = DataFile("sample-sheet.txt");
  std::string error;
  if (window) {
    kelvra::designer::DesignerSession session;
    if (!session.Open(form, sheet, error, width, height)) {
      std::fprintf(stderr, "kelvra-designer: %s\n", error.c_str());
      return 1;
    }
    // The session outlives the window's loop, and the loop's result becomes the exit status.
    return kelvra::designer::RunWindow(session, options);
  }
  if (!kelvra::designer::WriteShowcase(form, sheet, showcase, error)) {
    std::fprintf(stderr, "kelvra-designer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

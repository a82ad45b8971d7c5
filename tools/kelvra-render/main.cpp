// kelvra-render FORM.txt -o OUT.png|OUT.ppm: a form text drawn headless, with the
// library's controls and any others that register themselves.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "kelvraversion.h"
#include "pngfile.h"
#include "ppmfile.h"
#include "render.h"

namespace {

const char kUsage[] =
    "usage: kelvra-render FORM.txt -o OUT.png\n"
    "       kelvra-render FORM.txt -o OUT.ppm\n"
    "Draws the form described by a form text (object ... end, as a form designer writes\n"
    "it) with its controls and their property values, and writes the picture as PNG or\n"
    "binary PPM, chosen by the output's extension.\n"
    "  -o FILE     where to write the picture\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "Exit status: 0 done, 1 the form or the output failed (the reason names the line),\n"
    "2 bad usage.\n";

// Returns the exit status for bad usage, so main can print the message and leave in one statement.
int Usage(const std::string& message) {
  std::fprintf(stderr, "kelvra-render: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// Only s is folded to lower case, and only for ASCII letters, so tail must be given in lower case:
// "OUT.PNG" matches ".png".
bool EndsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[s.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("kelvra-render %s\n", kelvra::Version());
      return 0;
    }
    // The next argument is taken as the file name even if it begins with a dash, and a repeated -o
    // replaces the earlier one.
    if (a == "-o") {
      if (i + 1 >= argc) return Usage("-o needs a file name");
      output = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option " + a);
    } else if (input.empty()) {
      // An empty argument also lands here and leaves input empty, so it ends in the "no form text
      // given" message.
      input = a;
    } else {
      return Usage("one form text at a time");
    }
  }
  if (input.empty()) return Usage("no form text given");
  if (output.empty()) return Usage("no output given (-o OUT.png or OUT.ppm)");
  // The extension is settled before the form is read, so an unusable output name is refused
  // without any rendering.
  const bool png = EndsWith(output, ".png");
  if (!png && !EndsWith(output, ".ppm")) return Usage("the output must end in .png or .ppm: " + output);

  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kelvra-render: cannot read %s\n", input.c_str());
    return 1;
  }
  std::ostringstream text;
  // An empty file puts nothing into the stream, and the renderer is then handed an empty string.
  text << in.rdbuf();
  std::string error;
  auto form = kelvra::tool::RenderFormText(text.str(), error);
  if (!form) {
    std::fprintf(stderr, "kelvra-render: %s: %s\n", input.c_str(), error.c_str());
    return 1;
  }
  // The lambda holds a reference to form and returns pointers to its scan lines, so form has to
  // stay alive until the writer has returned.
  auto row = [&form](int y) { return reinterpret_cast<const std::uint8_t*>(form->ScanLine(y)); };
  // Both writers take the same row callback and fill the same error string, so the failure report
  // below serves either format.
  const bool written = png ? kelvra::tool::WritePng(output, form->Width(), form->Height(), row, error)
                           : kelvra::tool::WritePpm(output, form->Width(), form->Height(), row, error);
  if (!written) {
    std::fprintf(stderr, "kelvra-render: cannot write %s: %s\n", output.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

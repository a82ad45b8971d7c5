/*
 * Loads a form and a sheet into a DesignerHost, paints the form in design mode and then in run
 * mode, and saves each picture as a PNG.
 */
#include "showcase.h"

#include <cstdint>

#include "host.h"
#include "pngfile.h"

namespace kelvra::designer {
namespace {

bool WriteForm(const vcl::TForm& form, const std::string& path, std::string& error) {
  auto row = [&form](int y) { return reinterpret_cast<const std::uint8_t*>(form.ScanLine(y)); };
  if (tool::WritePng(path, form.Width(), form.Height(), row, error)) return true;
  error = path + ": " + error;
  return false;
}

}  // namespace

bool WriteShowcase(const std::string& formPath, const std::string& sheetPath, const std::string& dir,
                   std::string& error) {
  DesignerHost host;
  if (!host.Load(formPath, sheetPath, error)) return false;
  for (const bool design : {true, false}) {
    host.SetDesign(design);
    // WriteForm copies whatever the surface holds, so the form is marked and its messages are run
    // before the pixels are read.
    host.Form().Invalidate();
    host.Form().ProcessMessages();
    if (!WriteForm(host.Form(), dir + (design ? "/designer-design.png" : "/designer-run.png"), error)) return false;
  }
  return true;
}

}  // namespace kelvra::designer

#pragma once
// The headless showcase: the designer's form with every control and the sample sheet,
// painted once in design mode and once in run mode, written as PNG files.
#include <string>

namespace kelvra::designer {

// Writes DIR/designer-design.png and DIR/designer-run.png; false with the reason in
// `error`.
bool WriteShowcase(const std::string& formPath, const std::string& sheetPath, const std::string& dir,
                   std::string& error);

}  // namespace kelvra::designer

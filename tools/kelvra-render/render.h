#pragma once
// Renders a form text headless: every registered control class is available (the units'
// Register procedures run first), the outer object becomes a form of the size the text
// gives, and the form is painted once.
#include <memory>
#include <string>

#include "platform/vcl/forms.h"

namespace kelvra::tool {

// The painted form, or null with the reason (naming the line for a text that does not
// read) in `error`.
std::unique_ptr<vcl::TForm> RenderFormText(const std::string& text, std::string& error);

}  // namespace kelvra::tool

/*
 * Builds a form from its text and paints it without a display loop. Control classes are registered
 * before the text is read, because reading has to find them by name.
 */
#include "render.h"

#include <exception>

#include "platform/vcl/formtext.h"
#include "platform/vcl/registry.h"

namespace kelvra::tool {

std::unique_ptr<vcl::TForm> RenderFormText(const std::string& text, std::string& error) {
  vcl::RunRegisterProcs();
  auto form = std::make_unique<vcl::TForm>(nullptr);
  vcl::AnsiString readError;
  vcl::TReadOptions options;
  options.AnyRootClass = true;  // the text names the host's form class
  options.SkipEvents = true;    // nothing runs here, so no handler is needed
  try {
    if (!vcl::ReadComponentText(text, *form, &readError, options)) {
      error = readError.str();
      return nullptr;
    }
    // Checked after reading, as the size comes from the text.
    if (form->Width() <= 0 || form->Height() <= 0) {
      error = "the form has no area (give it a Width and Height)";
      return nullptr;
    }
    form->ProcessMessages();
  } catch (const std::exception& e) {
    error = std::string("painting failed: ") + e.what();
    return nullptr;
  }
  // Ownership passes to the caller; the failing paths destroy the form and return null.
  return form;
}

}  // namespace kelvra::tool

#pragma once
// Writes a form's surface as an 8-bit RGB PNG file.
#include <string>

#include "platform/vcl/forms.h"

// False when the file cannot be written.
bool WriteSurfacePng(const vcl::TForm& Form, const std::string& Path);

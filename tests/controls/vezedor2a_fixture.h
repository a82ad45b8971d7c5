#pragma once
// A ruler alone on a headless form of its size, and the form's pixels as rows of
// characters: '-' clBtnFace, '.' white, '#' black, anything else '?'.
#include <string>
#include <vector>

#include "controls/vezedor2a.h"
#include "platform/vcl/forms.h"

namespace kelvra::test {

struct RulerForm {
  RulerForm(int width, int height, int thick) {
    form.SetBounds(0, 0, width, height);
    ruler->SetBounds(0, 0, width, height);
    ruler->SetThick(thick);
    ruler->SetParent(&form);
  }

  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < form.Height(); ++y) {
      std::string row;
      for (int x = 0; x < form.Width(); ++x) {
        const vcl::TColor c = form.Pixel(x, y);
        row += c == 0xC0C0C0 ? '-' : c == 0xFFFFFF ? '.' : c == 0 ? '#' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  vcl::TForm form{nullptr};
  VeZedor2A* ruler = new VeZedor2A(&form);  // owned by the form
};

}  // namespace kelvra::test

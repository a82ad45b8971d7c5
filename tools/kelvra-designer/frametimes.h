#pragma once
// Frame times as the window's loop measures them: from the start of a paint to the
// picture handed to the display, kept per kind of frame.
#include <string>
#include <vector>

namespace kelvra::designer {

class FrameTimes {
 public:
  void Add(bool fullRepaint, bool dragStep, double milliseconds);
  // "full repaint: N frames, median M ms, slowest S ms" and the same for drag steps.
  std::string Report() const;

 private:
  std::vector<double> full_, drag_;
};

}  // namespace kelvra::designer

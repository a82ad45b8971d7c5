/*
 * Collects paint durations in two lists and sums up each in a line of text; a frame flagged as
 * both kinds counts in both.
 */
#include "frametimes.h"

#include <algorithm>
#include <cstdio>

namespace kelvra::designer {
namespace {

std::string Line(const char* what, std::vector<double> times) {
  char text[160];
  if (times.empty()) {
    std::snprintf(text, sizeof text, "%s: no frames\n", what);
    return text;
  }
  std::sort(times.begin(), times.end());
  // An even count takes the upper middle value: 4, 6, 9 and 20 give 9, from index 2.
  std::snprintf(text, sizeof text, "%s: %zu frames, median %.2f ms, slowest %.2f ms\n", what, times.size(),
                times[times.size() / 2], times.back());
  return text;
}

}  // namespace

void FrameTimes::Add(bool fullRepaint, bool dragStep, double milliseconds) {
  if (fullRepaint) full_.push_back(milliseconds);
  if (dragStep) drag_.push_back(milliseconds);
}

std::string FrameTimes::Report() const { return Line("full repaint", full_) + Line("drag step", drag_); }

}  // namespace kelvra::designer

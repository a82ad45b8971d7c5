/*
 * Keeps a single terminal line up to date by returning to its start and overwriting it. Both the
 * constructor and Advance take the mutex before calling Draw, which does no locking itself and
 * relies on that.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace kelvra::tool {

namespace {
constexpr int kBarWidth = 30;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

ProgressBar::ProgressBar(std::size_t total) : total_(total), enabled_(isatty(STDERR_FILENO) == 1) {
  std::lock_guard lock(mutex_);
  Draw(true);
}

ProgressBar::~ProgressBar() {
  if (enabled_) std::fputs("\r\033[K", stderr);
}

void ProgressBar::Advance(bool failed) {
  std::lock_guard lock(mutex_);
  ++done_;
  if (failed) ++failed_;
  Draw(done_ == total_);
}

void ProgressBar::Draw(bool force) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // An unforced redraw inside the interval is dropped; the counts are kept, and the call that
  // reaches the total is forced.
  if (!force && now - lastDraw_ < kRedrawEvery) return;
  lastDraw_ = now;
  // With 10 of 40 done, 10 * 30 / 40 gives 7 marks; a total of 0 shows a full bar and avoids
  // dividing by zero.
  const int filled = total_ == 0 ? kBarWidth : static_cast<int>(done_ * kBarWidth / total_);
  std::string bar(filled, '#');
  bar.append(kBarWidth - filled, '.');
  std::fprintf(stderr, "\r[%s] %zu/%zu", bar.c_str(), done_, total_);
  if (failed_ > 0) std::fprintf(stderr, "  %zu not converted", failed_);
  std::fputs("\033[K", stderr);
  std::fflush(stderr);
}

}  // namespace kelvra::tool

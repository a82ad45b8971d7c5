#pragma once
// A one-line progress bar on standard error, drawn only when standard error is a
// terminal. Safe to call from several threads.
#include <chrono>
#include <cstddef>
#include <mutex>

namespace kelvra::tool {

class ProgressBar {
 public:
  explicit ProgressBar(std::size_t total);
  ~ProgressBar();  // clears the line

  // One more document finished; `failed` counts it among the failures shown.
  void Advance(bool failed);

 private:
  void Draw(bool force);

  std::mutex mutex_;
  const std::size_t total_;
  std::size_t done_ = 0;
  std::size_t failed_ = 0;
  const bool enabled_;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace kelvra::tool

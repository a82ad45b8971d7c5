// TMaxValue: a linear table of (key, total) in first-appended order. Ties in Maximum go to
// the earliest entry, which is why the order is kept and the search is linear.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "utils/kvutils.h"

namespace kelvra {

namespace {

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void TMaxValue::SetSize(std::int32_t n) {
  data_.assign(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)), TMaxValueData{0, 0});
  count_ = 0;
}

void TMaxValue::Append(std::int32_t key, std::int32_t amount) {
  for (std::int32_t i = 0; i < count_; ++i) {
    if (data_[i].Key == key) {
      data_[i].Total = SaturatingAdd(data_[i].Total, amount);
      return;
    }
  }
  // More distinct keys than SetSize asked for: grow instead of writing past the table.
  if (static_cast<std::size_t>(count_) == data_.size()) {
    const std::size_t grown = std::max<std::size_t>(1, data_.size() * 2);
    data_.resize(std::min<std::size_t>(grown, std::numeric_limits<std::int32_t>::max()), TMaxValueData{0, 0});
  }
  data_[count_] = TMaxValueData{key, amount};
  ++count_;
}

std::int32_t TMaxValue::Maximum() {
  if (data_.empty()) return 0;
  std::int32_t best = 0;
  for (std::int32_t i = 1; i < count_; ++i)
    if (data_[i].Total > data_[best].Total) best = i;
  count_ = 0;
  return data_[best].Key;
}

}  // namespace kelvra

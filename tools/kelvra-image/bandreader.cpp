/*
 * Passes a picture's rows from the reader to the caller through two slots used in turn, or through
 * the first alone when not reading ahead. Fill reads a band and publishes it in a slot; Next hands
 * it out and, on the following call, marks that slot empty so that ReadAhead can refill it. The
 * slots and stop_ are guarded by mutex_, and changed_ signals a change to either.
 */
#include "bandreader.h"

#include <algorithm>

namespace kelvra::tool {

BandReader::BandReader(PictureRowReader& reader, int bandRows, std::vector<std::uint8_t>* buffers[2], bool ahead)
    : reader_(reader), bandRows_(bandRows), buffers_{buffers[0], buffers[1]}, ahead_(ahead && !reader.RowsInPlace()) {
  if (ahead_) thread_ = std::thread([this] { ReadAhead(); });
}

BandReader::~BandReader() {
  if (!ahead_) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// Reads the next band into `slot`; false when the picture is done or the read failed.
bool BandReader::Fill(int slot) {
  const int count = std::min(bandRows_, reader_.Layout().Height - reader_.RowsRead());
  if (count <= 0) return false;
  // Read outside the lock, so the caller can take the other band meanwhile.
  const std::uint8_t* rows = reader_.Next(buffers_[slot]->data(), count);
  std::lock_guard lock(mutex_);
  slots_[slot] = {rows, count, rows == nullptr};
  return rows != nullptr;
}

void BandReader::ReadAhead() {
  for (int slot = 0;; slot ^= 1) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || slots_[slot].count == 0; });
      if (stop_) return;
    }
    const bool more = Fill(slot);
    changed_.notify_all();
    if (!more) break;
  }
  std::lock_guard lock(mutex_);
  stop_ = true;  // nothing more comes: Next stops waiting
  changed_.notify_all();
}

bool BandReader::Next(const std::uint8_t*& rows, int& count, bool& failed) {
  failed = false;
  const int slot = next_;
  std::unique_lock lock(mutex_);
  if (handedOut_ >= 0) slots_[handedOut_].count = 0;  // the caller is done with that band
  handedOut_ = -1;
  changed_.notify_all();
  if (!ahead_) {
    lock.unlock();
    if (!Fill(slot)) {
      failed = reader_.RowsRead() < reader_.Layout().Height;
      return false;
    }
    lock.lock();
  } else {
    changed_.wait(lock, [&] { return slots_[slot].count != 0 || stop_; });
    // stop_ may be set while a band still waits, so the count decides: only an empty slot means
    // the end.
    if (slots_[slot].count == 0) return false;
  }
  if (slots_[slot].failed) {
    failed = true;
    return false;
  }
  rows = slots_[slot].rows;
  count = slots_[slot].count;
  handedOut_ = slot;
  next_ = ahead_ ? slot ^ 1 : 0;
  return true;
}

}  // namespace kelvra::tool

#pragma once
// A stored picture's rows in bands, read (and inflated) ahead on a thread of its own while
// the caller converts the band before, or on the caller's thread when asked to. Rows the
// reader holds already (a block inflated at once) are handed out in place, on the
// caller's thread.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "imagefile/picturerows.h"

namespace kelvra::tool {

class BandReader {
 public:
  // Bands of `bandRows` rows, in the two buffers given (each large enough for a band;
  // the first only, when not reading ahead) unless the reader's rows are in place.
  BandReader(PictureRowReader& reader, int bandRows, std::vector<std::uint8_t>* buffers[2], bool ahead);
  ~BandReader();
  BandReader(const BandReader&) = delete;
  BandReader& operator=(const BandReader&) = delete;

  // The next band: false at the end of the picture (`failed` tells a read that failed).
  bool Next(const std::uint8_t*& rows, int& count, bool& failed);

 private:
  struct Slot {
    const std::uint8_t* rows = nullptr;
    int count = 0;  // rows in it; 0 while empty
    bool failed = false;
  };
  bool Fill(int slot);
  void ReadAhead();

  PictureRowReader& reader_;
  const int bandRows_;
  std::vector<std::uint8_t>* buffers_[2];
  Slot slots_[2];
  int next_ = 0;        // the slot Next hands out
  int handedOut_ = -1;  // the slot the caller holds
  bool ahead_;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace kelvra::tool

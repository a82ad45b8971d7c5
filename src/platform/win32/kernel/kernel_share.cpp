// Share-mode enforcement for file opens: Windows' rule, within the process and across
// processes.
//
// The rule: a new open conflicts with an open handle when the new one wants to read and
// the handle does not share reading, or wants to write and the handle does not share
// writing, or when the handle reads and the new open does not share reading, or writes
// and the new one does not share writing.
//
// Across processes each open with data access takes one byte, with an open-file-
// description lock, in each of the marker ranges that describe it: "reads", "writes",
// "denies reading", "denies writing". A new open first places its own markers and then
// asks (F_OFD_GETLK) whether any other open file description holds a byte in the ranges
// it conflicts with. Advertising before looking means two processes opening at the same
// moment cannot both miss each other; at worst both are refused. OFD locks belong to the
// open file description, so they vanish when the descriptor is closed, even if the
// process dies.
#include "platform/win32/kernel/kernel_share.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <random>

namespace win32::detail {

namespace {

// Windows' share-access counts of one file, over the opens with data access.
struct ShareCounts {
  int opens = 0;
  int readers = 0;
  int writers = 0;
  int shared_read = 0;
  int shared_write = 0;
};

bool Conflicts(const ShareCounts& c, const ShareRequest& r) {
  return (r.read && c.shared_read < c.opens) || (r.write && c.shared_write < c.opens) ||
         (!r.share_read && c.readers > 0) || (!r.share_write && c.writers > 0);
}

void Count(ShareCounts& c, const ShareRequest& r, int delta) {
  c.opens += delta;
  c.readers += r.read ? delta : 0;
  c.writers += r.write ? delta : 0;
  c.shared_read += r.share_read ? delta : 0;
  c.shared_write += r.share_write ? delta : 0;
}

// The process-wide share table. Never destroyed: handles still open at exit close
// through it while other statics are being torn down.
struct ShareTable {
  std::mutex mutex;
  std::map<FileId, ShareCounts> files;
  std::mt19937_64 slots{std::random_device{}()};
};
ShareTable& Table() {
  static ShareTable* table = new ShareTable;
  return *table;
}

// Marker ranges: 2^32 bytes each, starting at 2^62, far beyond any real file's data, so
// the locks never touch bytes that a reader of the file cares about.
enum Marker { kReads, kWrites, kDeniesRead, kDeniesWrite, kMarkerCount };
constexpr off_t kMarkerBase = off_t(1) << 62;
constexpr off_t kMarkerSpan = off_t(1) << 32;

constexpr off_t MarkerStart(int m) { return kMarkerBase + m * kMarkerSpan; }

// Takes one byte of a marker range. A descriptor open for reading takes a shared lock;
// a write-only one may only take an exclusive lock, so the byte is chosen at random (mixed
// with the process id, as a forked child shares the generator's state) and another is
// tried if it is taken. False when the file system does not offer the locks.
bool PlaceMarker(int fd, bool readable, int marker, std::mt19937_64& slots) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    struct flock fl = {};
    fl.l_type = readable ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = MarkerStart(marker) + off_t((slots() ^ std::uint64_t(getpid())) % std::uint64_t(kMarkerSpan));
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EAGAIN && errno != EACCES) return false;
  }
  return false;
}

void RemoveMarkers(int fd) {
  struct flock fl = {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = MarkerStart(0);
  fl.l_len = kMarkerCount * kMarkerSpan;
  fcntl(fd, F_OFD_SETLK, &fl);
}

// True when another open file description holds a byte of the range.
bool OthersHold(int fd, int marker) {
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = MarkerStart(marker);
  fl.l_len = kMarkerSpan;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// Advertises the open and checks the other processes' opens. Without lock support the
// open is granted on the in-process check alone.
bool AcquireAcrossProcesses(int fd, const ShareRequest& r, std::mt19937_64& slots) {
  const bool wanted[kMarkerCount] = {r.read, r.write, !r.share_read, !r.share_write};
  for (int m = 0; m < kMarkerCount; ++m) {
    if (wanted[m] && !PlaceMarker(fd, r.read, m, slots)) {
      RemoveMarkers(fd);
      return true;
    }
  }
  const bool conflict = (r.read && OthersHold(fd, kDeniesRead)) || (r.write && OthersHold(fd, kDeniesWrite)) ||
                        (!r.share_read && OthersHold(fd, kReads)) || (!r.share_write && OthersHold(fd, kWrites));
  if (conflict) RemoveMarkers(fd);
  return !conflict;
}

}  // namespace

bool AcquireShareAccess(int fd, const FileId& id, const ShareRequest& request) {
  if (!request.read && !request.write) return true;
  ShareTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.files.find(id);
  if (it != table.files.end() && Conflicts(it->second, request)) return false;
  if (!AcquireAcrossProcesses(fd, request, table.slots)) return false;
  Count(table.files[id], request, +1);
  return true;
}

void ReleaseShareAccessAndClose(int fd, const FileId& id, const ShareRequest& request) {
  ShareTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  if (request.read || request.write) {
    auto it = table.files.find(id);
    if (it != table.files.end()) {
      Count(it->second, request, -1);
      if (it->second.opens == 0) table.files.erase(it);
    }
  }
  close(fd);
}

}  // namespace win32::detail

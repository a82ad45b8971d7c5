#pragma once
// Internal to the kernel stand-in: Windows' share-mode check for file opens.
//
// Within the process, each file (device and inode) keeps Windows' share-access counts:
// how many opens read, write, and how many of them let others read or write. Across
// processes, each open advertises its access and what it denies as open-file-description
// locks in four marker ranges far beyond any real file data, and probes the ranges of the
// others (see kernel_share.cpp). Opens with neither read nor write access take no part,
// as on Windows.
#include <sys/types.h>

#include "platform/win32/windef.h"

namespace win32::detail {

struct FileId {
  dev_t dev;
  ino_t ino;
  friend bool operator<(const FileId& a, const FileId& b) {
    return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
  }
};

// What one open asks for and allows (GENERIC_READ/WRITE, FILE_SHARE_READ/WRITE bits).
struct ShareRequest {
  bool read;
  bool write;
  bool share_read;
  bool share_write;
};

// Grants share access to the open descriptor fd of file id, or refuses it when it
// conflicts with an open handle of this process or of another one. On success the grant
// lasts until ReleaseShareAccess; the cross-process part ends when fd is closed.
bool AcquireShareAccess(int fd, const FileId& id, const ShareRequest& request);

// Ends a grant and closes fd (under the same lock, so that a later open in this process
// never sees the counts and the locks disagree).
void ReleaseShareAccessAndClose(int fd, const FileId& id, const ShareRequest& request);

}  // namespace win32::detail

// The stand-in's files on Linux: share modes between processes (held as byte-range locks
// on the file, seen by a forked child) and a file without write permission.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "contract/file_test_fixture.h"
#include "platform/win32/kernel.h"

namespace win32 {
namespace {

using namespace win32::test;

// Runs an open in a child process that holds the handle until told to close it.
class ChildHolder {
 public:
  ChildHolder(const std::string& path, DWORD access, DWORD share) {
    int to_parent[2], to_child[2];
    if (pipe(to_parent) != 0 || pipe(to_child) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(to_parent[0]);
      close(to_child[1]);
      const HANDLE h = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      const char opened = h != INVALID_HANDLE_VALUE ? 'y' : 'n';
      char go = 0;
      if (write(to_parent[1], &opened, 1) != 1 || read(to_child[0], &go, 1) < 0) _exit(2);
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
      _exit(0);
    }
    close(to_parent[1]);
    close(to_child[0]);
    from_child_ = to_parent[0];
    to_child_ = to_child[1];
    char opened = 0;
    opened_ = read(from_child_, &opened, 1) == 1 && opened == 'y';
  }
  ChildHolder(const ChildHolder&) = delete;
  ChildHolder& operator=(const ChildHolder&) = delete;
  ~ChildHolder() { Release(); }

  bool opened() const { return opened_; }

  // Lets the child close its handle and exit, and waits for it.
  void Release() {
    if (pid_ <= 0) return;
    const char go = 'x';
    (void)!write(to_child_, &go, 1);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(from_child_);
    close(to_child_);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int from_child_ = -1;
  int to_child_ = -1;
  bool opened_ = false;
};

TEST_F(FileTest, ShareModesHoldAcrossProcesses) {
  const std::string path = MakeFile("across", "data");
  struct Case {
    const char* name;
    DWORD child_access, child_share, access, share;
    bool opens;
  };
  const Case cases[] = {
      {"two readers", R, kShareR, R, kShareR, true},
      {"reader then writer", R, kShareR, W, kShareRW, false},
      {"reader sharing all, then writer", R, kShareRW, RW, kShareRW, true},
      {"exclusive, then reader", RW, kShareNone, R, kShareRW, false},
      {"write-only writer, then one that denies writing", W, kShareRW, R, kShareR, false},
      {"write-only writers sharing", W, kShareRW, W, kShareRW, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildHolder child(path, c.child_access, c.child_share);
    ASSERT_TRUE(child.opened());
    ExpectOpens(path, c.access, c.share, c.opens);
    child.Release();
    ExpectOpens(path, c.access, c.share, true);
  }
  // And the other way round: a handle of this process refuses the child.
  const HANDLE mine = Open(path, RW, kShareNone);
  ASSERT_NE(mine, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ChildHolder(path, R, kShareRW).opened());
  CloseHandle(mine);
}

TEST_F(FileTest, ReadOnlyFileRefusesWritingButNotReading) {
  const std::string path = MakeFile("locked", "stored");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The image entry's two opens: read/write first, then the read-only fallback.
  SetLastError(0);
  EXPECT_EQ(Open(path, RW, kShareR), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  for (DWORD disposition : {CREATE_ALWAYS, TRUNCATE_EXISTING, OPEN_ALWAYS}) {
    EXPECT_EQ(Open(path, W, kShareRW, disposition), INVALID_HANDLE_VALUE);
  }
  const HANDLE h = Open(path, R, kShareRW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[16];
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &got, nullptr));
  EXPECT_EQ(std::string(buf, got), "stored");
  CloseHandle(h);
  EXPECT_EQ(Contents(path), "stored");
}

}  // namespace
}  // namespace win32

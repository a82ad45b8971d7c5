// The file calls of the interface: creation dispositions, argument and path errors, names,
// share modes within a process, reads, writes, the file pointer and handle checks.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "file_test_fixture.h"
#include "platform/win32/codepage.h"
#include "platform/win32/kernel.h"

namespace win32 {
namespace {

using namespace win32::test;

TEST_F(FileTest, CreationDispositions) {
  struct Case {
    const char* name;
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;  // GetLastError after the call
    const char* contents_after;
  };
  const Case cases[] = {
      {"CREATE_NEW, missing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {"CREATE_NEW, present", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {"CREATE_ALWAYS, missing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {"CREATE_ALWAYS, present", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {"OPEN_EXISTING, missing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"OPEN_EXISTING, present", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {"OPEN_ALWAYS, missing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {"OPEN_ALWAYS, present", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {"TRUNCATE_EXISTING, missing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"TRUNCATE_EXISTING, present", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "f" + std::to_string(n++);
    const std::string path = c.exists ? MakeFile(name, "old") : PathOf(name);
    SetLastError(12345);
    const HANDLE h = Open(path, RW, kShareNone, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    if (c.contents_after == nullptr) {
      EXPECT_FALSE(fs::exists(path));
    } else {
      EXPECT_EQ(Contents(path), c.contents_after);
    }
  }
}

// The stand-in refuses what it does not offer. `real`: the real API opens the file instead
// (and leaves it as `contents`): no access is an open for the file's attributes, 0x1 is the
// specific right FILE_READ_DATA, overlapped I/O is a real flag; Wine also takes an unknown
// share bit and truncates a file opened for reading only (Windows documents both as
// errors).
TEST_F(FileTest, BadOpenArguments) {
  struct Case {
    const char* name;
    DWORD access, share, disposition, flags;
    bool real = false;
    const char* contents = "x";
  };
  const Case cases[] = {
      {"no access", 0, kShareRW, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, true},
      {"unknown access bit", R | 0x1, kShareRW, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, true},
      {"unknown share bit", R, 0x8, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, true},
      {"disposition 0", R, kShareRW, 0, FILE_ATTRIBUTE_NORMAL},
      {"disposition 6", R, kShareRW, 6, FILE_ATTRIBUTE_NORMAL},
      {"truncate without write access", R, kShareRW, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, true, ""},
      {"overlapped flag", R, kShareRW, OPEN_EXISTING, 0x40000000, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = MakeFile("a" + std::to_string(n++), "x");
    SetLastError(0);
    const HANDLE h = CreateFileA(path.c_str(), c.access, c.share, nullptr, c.disposition, c.flags, nullptr);
#ifdef _WIN32
    if (c.real) {
      EXPECT_NE(h, INVALID_HANDLE_VALUE);
      CloseHandle(h);
      EXPECT_EQ(Contents(path), c.contents);
      continue;
    }
#endif
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Contents(path), "x");
  }
}

TEST_F(FileTest, PathErrors) {
  fs::create_directory(dir_ / "sub");
  struct Case {
    const char* name;
    std::string path;
    DWORD error;
  };
  const Case cases[] = {
      {"missing file", PathOf("nothing"), ERROR_FILE_NOT_FOUND},
      {"missing folder", PathOf("no/such/file"), ERROR_PATH_NOT_FOUND},
      {"folder", PathOf("sub"), ERROR_ACCESS_DENIED},
      {"empty path", "", ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(Open(c.path, R, kShareRW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(FileTest, PathsAreWindowsPaths) {
  // 8-bit names are in the ANSI code page; backslashes separate folders.
  fs::create_directory(dir_ / "sub");
  const std::string ansi_name = dir_.string() + "\\sub\\caf\xE9.txt";
  HANDLE h = CreateFileA(ansi_name.c_str(), W, kShareNone, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(fs::exists(dir_ / "sub" / u8"caf\u00E9.txt"));

  const std::u16string wide = fs::path(dir_ / "sub").u16string() + u"\\\u4E2D.txt";
  h = CreateFileW(wide.c_str(), W, kShareNone, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_TRUE(fs::exists(dir_ / "sub" / u8"\u4E2D.txt"));

  // The same ideograph as an 8-bit name in code page 936.
  ASSERT_TRUE(SetProcessACP(936));
  const std::string gbk_name = (dir_ / "sub").string() + "/\xD6\xD0.txt";
  h = Open(gbk_name, R, kShareRW);
  ASSERT_TRUE(SetProcessACP(1252));
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);

  // A lone surrogate has no name on Linux: refused, not altered.
  const char16_t bad[] = {u'x', 0xD800, 0};
  SetLastError(0);
  EXPECT_EQ(CreateFileW(bad, W, kShareNone, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
#ifdef _WIN32
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);  // Wine's answer for a name Linux cannot hold
#else
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
#endif
}

// Windows' share rule between an open handle (first) and a second open of the same file.
TEST_F(FileTest, ShareModeConflictTable) {
  const std::string path = MakeFile("shared", "data");
  struct Case {
    DWORD first_access, first_share, second_access, second_share;
    bool second_opens;
  };
  const Case cases[] = {
      {R, kShareR, R, kShareR, true},
      {R, kShareR, R, kShareRW, true},
      {R, kShareR, W, kShareRW, false},   // first does not share writing
      {R, kShareRW, W, kShareRW, true},
      {R, kShareRW, W, kShareW, false},   // second does not share reading, first reads
      {R, kShareNone, R, kShareRW, false},
      {W, kShareRW, W, kShareRW, true},
      {W, kShareRW, R, kShareR, false},   // second does not share writing, first writes
      {W, kShareW, R, kShareRW, false},   // first does not share reading
      {W, kShareR, R, kShareRW, true},
      {RW, kShareR, R, kShareRW, true},   // the image entry's first open and a reader
      {RW, kShareR, R, kShareR, false},
      {RW, kShareR, RW, kShareRW, false},
      {RW, kShareNone, R, kShareRW, false},
      {RW, kShareRW, RW, kShareRW, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.first_access << "/" << c.first_share << " then "
                                      << c.second_access << "/" << c.second_share);
    const HANDLE first = Open(path, c.first_access, c.first_share);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    ExpectOpens(path, c.second_access, c.second_share, c.second_opens);
    CloseHandle(first);
    // Once the first handle is closed its share mode no longer counts.
    ExpectOpens(path, c.second_access, c.second_share, true);
  }
}

TEST_F(FileTest, SharingIsCheckedBeforeTruncating) {
  const std::string path = MakeFile("keep", "contents");
  const HANDLE reader = Open(path, R, kShareR);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  for (DWORD disposition : {CREATE_ALWAYS, TRUNCATE_EXISTING}) {
    SetLastError(0);
    EXPECT_EQ(Open(path, W, kShareRW, disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  }
  CloseHandle(reader);
  EXPECT_EQ(Contents(path), "contents");
}

TEST_F(FileTest, ReadOnlyAttributeOnCreation) {
  const std::string path = PathOf("new-readonly");
  const HANDLE h = CreateFileA(path.c_str(), RW, kShareNone, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(h, "abc", 3, &written, nullptr));  // the creating handle may write
  CloseHandle(h);
  EXPECT_EQ(Contents(path), "abc");
#ifndef _WIN32  // Wine run as root opens a file without write permission for writing
  EXPECT_EQ(Open(path, W, kShareRW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
#endif
  // Writable again, so that the folder can be removed (Windows keeps read-only files).
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FileTest, ShortReadsAreSuccess) {
  const std::string path = MakeFile("ten", "0123456789");
  const HANDLE h = Open(path, R, kShareR);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[16] = {};
  DWORD got = 99;
  EXPECT_TRUE(ReadFile(h, buf, 4, &got, nullptr));
  EXPECT_EQ(std::string(buf, got), "0123");
  EXPECT_TRUE(ReadFile(h, buf, 16, &got, nullptr));
  EXPECT_EQ(std::string(buf, got), "456789");
  EXPECT_TRUE(ReadFile(h, buf, 16, &got, nullptr));
  EXPECT_EQ(got, 0u);
  // Past the end is the same: success with nothing.
  EXPECT_EQ(SetFilePointer(h, 100, nullptr, FILE_BEGIN), 100u);
  got = 99;
  EXPECT_TRUE(ReadFile(h, buf, 16, &got, nullptr));
  EXPECT_EQ(got, 0u);
  EXPECT_TRUE(ReadFile(h, buf, 0, &got, nullptr));
  CloseHandle(h);
}

TEST_F(FileTest, WriteGrowsTheFileAndLeavesAGapOfZeros) {
  const std::string path = PathOf("grow");
  const HANDLE h = Open(path, RW, kShareNone, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(h, "ab", 2, &n, nullptr));
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_CURRENT), 4u);
  EXPECT_TRUE(WriteFile(h, "z", 1, &n, nullptr));
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 5u);
  EXPECT_EQ(high, 0u);
  CloseHandle(h);
  EXPECT_EQ(Contents(path), std::string("ab\0\0z", 5));
}

TEST_F(FileTest, FilePointerMoves) {
  const std::string path = MakeFile("ptr", "0123456789");
  const HANDLE h = Open(path, RW, kShareNone);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  struct Case {
    const char* name;
    LONG distance;
    DWORD method;
    DWORD result;
    DWORD error;
  };
  const Case cases[] = {
      {"from the start", 6, FILE_BEGIN, 6, ERROR_SUCCESS},
      {"back from the pointer", -2, FILE_CURRENT, 4, ERROR_SUCCESS},
      {"back from the end", -1, FILE_END, 9, ERROR_SUCCESS},
      {"past the end", 5, FILE_END, 15, ERROR_SUCCESS},
      {"before the start", -16, FILE_END, INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
      {"bad method", 0, 3, INVALID_SET_FILE_POINTER, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(12345);
    EXPECT_EQ(SetFilePointer(h, c.distance, nullptr, c.method), c.result);
#ifdef _WIN32
    // The real call leaves the last error alone when it succeeds with a position that
    // cannot be mistaken for failure.
    EXPECT_EQ(GetLastError(), c.error == ERROR_SUCCESS ? 12345u : c.error);
#else
    EXPECT_EQ(GetLastError(), c.error);
#endif
  }
  // A failed move leaves the pointer where it was.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 15u);

  // 64-bit positions through the high part.
  LONG high = 1;
  EXPECT_EQ(SetFilePointer(h, 0x10, &high, FILE_BEGIN), 0x10u);
  EXPECT_EQ(high, 1);
  high = 0;
  EXPECT_EQ(SetFilePointer(h, 0, &high, FILE_CURRENT), 0x10u);
  EXPECT_EQ(high, 1);
  high = -1;  // -0x20 as a 64-bit distance: high part all ones
  EXPECT_EQ(SetFilePointer(h, -0x20, &high, FILE_CURRENT), 0xFFFFFFF0u);
  EXPECT_EQ(high, 0);
  // Low part 0xFFFFFFFF is a position, told from failure by the last error.
  high = 0;
  SetLastError(12345);
  EXPECT_EQ(SetFilePointer(h, LONG(0xFFFFFFFF), &high, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  // Without the high part the new position must fit 32 bits.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
  high = 1;
  SetFilePointer(h, 0, &high, FILE_BEGIN);
  SetLastError(0);
#ifdef _WIN32
  // Wine gives the low part (Windows documents a failure here).
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 0u);
#else
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
#endif
  CloseHandle(h);
}

TEST_F(FileTest, AccessAndHandleChecks) {
  const std::string path = MakeFile("acc", "abc");
  const HANDLE reader = Open(path, R, kShareRW);
  const HANDLE writer = Open(path, W, kShareRW);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buf[4];
  DWORD n = 99;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(n, 0u);
  SetLastError(0);
  EXPECT_FALSE(ReadFile(writer, buf, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
#ifndef _WIN32  // Wine reads without a count to report (Windows documents the count as required)
  SetLastError(0);
  EXPECT_FALSE(ReadFile(reader, buf, 1, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
#endif
  CloseHandle(writer);

  const HANDLE closed = reader;
  EXPECT_TRUE(CloseHandle(reader));
  const HANDLE bad_handles[] = {closed, INVALID_HANDLE_VALUE, nullptr, reinterpret_cast<HANDLE>(0x1234),
                                GetProcessHeap()};
  for (HANDLE h : bad_handles) {
    SCOPED_TRACE(h);
    SetLastError(0);
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
#ifdef _WIN32
    // To real Windows INVALID_HANDLE_VALUE is also the process's own pseudo-handle, which
    // closes without complaint.
    if (h == INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
      continue;
    }
#endif
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
}

TEST_F(FileTest, HandlesWorkFromManyThreads) {
  const std::string path = MakeFile("many", "shared contents");
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        const HANDLE h = Open(path, R, kShareR);
        char buf[32];
        DWORD got = 0;
        if (h == INVALID_HANDLE_VALUE || !ReadFile(h, buf, sizeof buf, &got, nullptr) ||
            std::string(buf, got) != "shared contents" || !CloseHandle(h)) {
          ++failures;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  // Every reader is gone: an exclusive open succeeds.
  const HANDLE h = Open(path, RW, kShareNone);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

}  // namespace
}  // namespace win32

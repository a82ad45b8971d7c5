#pragma once
// The file tests' fixture: constants for access and share modes, and a fresh folder per
// test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imagefile/imagefile_fixtures.h"
#include "platform/win32/kernel.h"

namespace win32::test {

namespace fs = std::filesystem;

constexpr DWORD R = GENERIC_READ;
constexpr DWORD W = GENERIC_WRITE;
constexpr DWORD RW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareNone = 0;
constexpr DWORD kShareR = FILE_SHARE_READ;
constexpr DWORD kShareW = FILE_SHARE_WRITE;
constexpr DWORD kShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

class FileTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string MakeFile(const std::string& name, const std::string& contents) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
    return CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  // Opens an existing file and closes it again: expects it to open, or (opens false) to
  // be refused with ERROR_SHARING_VIOLATION.
  static void ExpectOpens(const std::string& path, DWORD access, DWORD share, bool opens) {
    SetLastError(0);
    const HANDLE h = Open(path, access, share);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, opens);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
    } else {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
  }

  kelvra::test::ScratchDir scratch_;  // a fresh folder per test, removed afterwards
  const fs::path dir_ = scratch_.Path();
};

}  // namespace win32::test

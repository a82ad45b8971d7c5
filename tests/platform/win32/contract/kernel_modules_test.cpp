/*
 * Exercises loading a library by name, looking up its functions and releasing it, with zlib as the
 * module. A handle from LoadLibraryA feeds GetProcAddress, whose result is cast to the zlib
 * signature before the call, and FreeLibrary gives the reference back. Reference counts and the
 * availability switch outlive a single test, so each test balances its loads and turns zlib back
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/kernel.h"

namespace win32 {
namespace {

// zlib's signatures, as a caller of GetProcAddress declares them.
using CompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
using UncompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);

TEST(Modules, ZlibCompressesAndUncompresses) {
  const HMODULE zlib = LoadLibraryA("zlib.dll");
  ASSERT_NE(zlib, nullptr);
  auto compress = reinterpret_cast<CompressFn>(GetProcAddress(zlib, "compress"));
  auto uncompress = reinterpret_cast<UncompressFn>(GetProcAddress(zlib, "uncompress"));
  ASSERT_NE(compress, nullptr);
  ASSERT_NE(uncompress, nullptr);

  const std::string text(1000, 'k');
  std::vector<unsigned char> packed(100);
  // In and out: the buffer's capacity before the call, the bytes written after it. 1000 equal
  // characters must pack into fewer than 100 bytes, and only that written length is passed on to
  // uncompress.
  unsigned long packed_size = packed.size();
  ASSERT_EQ(compress(packed.data(), &packed_size, reinterpret_cast<const unsigned char*>(text.data()), text.size()),
            0);
  EXPECT_LT(packed_size, 100u);
  std::string back(text.size(), '\0');
  unsigned long back_size = back.size();
  ASSERT_EQ(uncompress(reinterpret_cast<unsigned char*>(back.data()), &back_size, packed.data(), packed_size), 0);
  EXPECT_EQ(back, text);
  EXPECT_TRUE(FreeLibrary(zlib));
}

TEST(Modules, NamesAndExports) {
  struct Case {
    const char* name;
    bool loads;
  };
  // Letter case, a leading folder and a missing extension do not matter, but the rest of the name
  // must match: "zlib.dll.dll" is refused, as is the empty name.
  const Case cases[] = {
      {"zlib.dll", true},     {"ZLIB.DLL", true},       {"zlib", true},        {"C:\\bin\\zlib.dll", true},
      {"zlib1.dll", false},   {"kernel32.dll", false},  {"", false},           {"zlib.dll.dll", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    const HMODULE m = LoadLibraryA(c.name);
    EXPECT_EQ(m != nullptr, c.loads);
    if (m != nullptr) {
      EXPECT_TRUE(FreeLibrary(m));
    } else {
      EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);

  const HMODULE zlib = LoadLibraryA("zlib.dll");
  ASSERT_NE(zlib, nullptr);
  // Unlike module names, export names are case-sensitive: "Compress" is not found although
  // "compress" is.
  for (const char* name : {"compress2", "Compress", "", static_cast<const char*>(nullptr)}) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(zlib, name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  EXPECT_TRUE(FreeLibrary(zlib));
}

TEST(Modules, ReferencesAreCounted) {
  const HMODULE first = LoadLibraryA("zlib.dll");
  const HMODULE second = LoadLibraryA("zlib.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(second, "compress"), nullptr);  // one reference left
  EXPECT_TRUE(FreeLibrary(second));
  SetLastError(0);
  // `first` and `second` are the same handle, so the two releases above used up both references
  // and the handle is now refused.
  EXPECT_EQ(GetProcAddress(first, "compress"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Modules, ZlibCanBeMadeAbsent) {
  const HMODULE held = LoadLibraryA("zlib.dll");
  // Blocks new loads only; `held` keeps its reference and its exports stay reachable.
  ASSERT_TRUE(SetModuleAvailable("zlib.dll", FALSE));
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("zlib.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_NE(GetProcAddress(held, "uncompress"), nullptr);  // loaded before: still there
  ASSERT_TRUE(SetModuleAvailable("ZLIB", TRUE));
  const HMODULE again = LoadLibraryA("zlib.dll");
  EXPECT_NE(again, nullptr);
  FreeLibrary(again);
  FreeLibrary(held);
  EXPECT_FALSE(SetModuleAvailable("other.dll", FALSE));
}

}  // namespace
}  // namespace win32

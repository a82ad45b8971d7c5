// Dynamic loading. The only module is "zlib.dll", backed by the system zlib linked into
// the library, with the two exports the library calls. A reference count per module
// follows LoadLibraryA/FreeLibrary; a test setting can make a module unavailable.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#include "platform/win32/kernel.h"

namespace win32 {

namespace {

struct Export {
  const char* name;
  FARPROC proc;
};

template <class F>
FARPROC AsFarProc(F* f) {
  return reinterpret_cast<FARPROC>(f);
}

const Export kZlibExports[] = {
    {"compress", AsFarProc(&::compress)},
    {"uncompress", AsFarProc(&::uncompress)},
};

struct Module {
  const char* name;  // file name without ".dll", lower case
  const Export* exports;
  std::size_t export_count;
  HINSTANCE__ instance;  // its address is the HMODULE
  int references;
  bool available;
};

Module g_modules[] = {
    {"zlib", kZlibExports, std::size(kZlibExports), {}, 0, true},
};
std::mutex g_modules_mutex;

// Windows matches module names without regard to case and adds ".dll" to a name without
// an extension; only the file name counts, not the folder.
Module* FindByName(LPCSTR file_name) {
  if (file_name == nullptr) return nullptr;
  std::string name(file_name);
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  for (char& c : name) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) name.resize(name.size() - 4);
  for (Module& m : g_modules) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

// The loaded module behind a handle, or null.
Module* FindLoaded(HMODULE h) {
  for (Module& m : g_modules) {
    if (&m.instance == h && m.references > 0) return &m;
  }
  return nullptr;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  std::lock_guard<std::mutex> lock(g_modules_mutex);
  Module* m = FindByName(lpLibFileName);
  if (m == nullptr || !m->available) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ++m->references;
  return &m->instance;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  std::lock_guard<std::mutex> lock(g_modules_mutex);
  const Module* m = FindLoaded(hModule);
  if (m == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A value below 0x10000 in place of the name is an ordinal; exports here have none.
  if (reinterpret_cast<std::uintptr_t>(lpProcName) >= 0x10000) {
    for (std::size_t i = 0; i < m->export_count; ++i) {
      if (std::strcmp(m->exports[i].name, lpProcName) == 0) return m->exports[i].proc;
    }
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::mutex> lock(g_modules_mutex);
  Module* m = FindLoaded(hLibModule);
  if (m == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  --m->references;
  return TRUE;
}

BOOL SetModuleAvailable(LPCSTR lpLibFileName, BOOL available) {
  std::lock_guard<std::mutex> lock(g_modules_mutex);
  Module* m = FindByName(lpLibFileName);
  if (m == nullptr) return FALSE;
  m->available = available != FALSE;
  return TRUE;
}

}  // namespace win32

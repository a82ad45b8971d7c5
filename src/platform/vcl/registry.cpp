/*
 * Holds one process-wide registry of component classes, some on named pages and some merely known
 * by name, plus a queue of registration procedures. Each public function takes the registry's
 * mutex, and queries return copies, so results stay usable after the lock is released. Procedures
 * are queued first and run later by RunRegisterProcs, through which their classes reach the pages.
 */
#include "platform/vcl/registry.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace vcl {

namespace {

struct PaletteEntry {
  std::string name;
  std::vector<TComponentClass> classes;
};

struct Palette {
  std::mutex mutex;
  std::vector<PaletteEntry> pages;
  std::vector<TComponentClass> classes;  // RegisterClasses: known, on no page
  std::vector<TRegisterProc> procs;
  // Index of the next procedure to run; entries before it have been started and are not run again.
  std::size_t procsRun = 0;
};

Palette& ThePalette() {
  // Built on first call, so static initialisers in other source files can add procedures whatever
  // order they run in.
  static Palette p;
  return p;
}

// Refuses a class whose name another registered class has (palette or class list).
void CheckNames(const Palette& pal, std::initializer_list<TComponentClass> Classes, const char* who) {
  // The caller must hold the mutex, since both class lists are read here.
  for (TComponentClass c : Classes) {
    if (!c) throw std::invalid_argument(std::string(who) + ": no class");
    // Only a different class with the same name clashes, which lets the same class be registered
    // again or moved to another page.
    auto clash = [c](TComponentClass other) { return other != c && other->ClassName() == c->ClassName(); };
    bool taken = std::any_of(pal.classes.begin(), pal.classes.end(), clash);
    for (const PaletteEntry& p : pal.pages) taken = taken || std::any_of(p.classes.begin(), p.classes.end(), clash);
    if (taken) throw std::invalid_argument("A class named " + c->ClassName() + " is already registered");
  }
}

}  // namespace

void RegisterComponents(const AnsiString& Page, std::initializer_list<TComponentClass> Classes) {
  const std::string& PageName = Page.str();
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  // Runs before anything is changed, so a refused call neither creates the page nor moves a class.
  CheckNames(pal, Classes, "RegisterComponents");
  auto page = std::find_if(pal.pages.begin(), pal.pages.end(), [&](const PaletteEntry& p) { return p.name == PageName; });
  if (page == pal.pages.end()) {
    pal.pages.push_back({PageName, {}});
    // push_back may reallocate the vector and invalidate the old iterator, so it is taken afresh.
    page = pal.pages.end() - 1;
  }
  for (TComponentClass c : Classes) {
    if (std::find(page->classes.begin(), page->classes.end(), c) != page->classes.end()) continue;
    // Takes the class off its former page before appending it here. Only the inner lists change,
    // so the page iterator stays valid, and a page left empty is still listed by PalettePages.
    for (PaletteEntry& p : pal.pages) p.classes.erase(std::remove(p.classes.begin(), p.classes.end(), c), p.classes.end());
    page->classes.push_back(c);
  }
}

std::vector<std::string> PalettePages() {
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  std::vector<std::string> names;
  for (const PaletteEntry& p : pal.pages) names.push_back(p.name);
  return names;
}

std::vector<TComponentClass> PaletteClasses(std::string_view PageName) {
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  for (const PaletteEntry& p : pal.pages) {
    if (p.name == PageName) return p.classes;
  }
  return {};
}

std::string PalettePageOf(TComponentClass Class) {
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  for (const PaletteEntry& p : pal.pages) {
    if (std::find(p.classes.begin(), p.classes.end(), Class) != p.classes.end()) return p.name;
  }
  return {};
}

TComponentClass FindComponentClass(std::string_view ClassName) {
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  for (const PaletteEntry& p : pal.pages) {
    for (TComponentClass c : p.classes) {
      if (c->ClassName() == ClassName) return c;
    }
  }
  for (TComponentClass c : pal.classes) {
    if (c->ClassName() == ClassName) return c;
  }
  return nullptr;
}

void RegisterClasses(std::initializer_list<TComponentClass> Classes) {
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  CheckNames(pal, Classes, "RegisterClasses");
  for (TComponentClass c : Classes) {
    if (std::find(pal.classes.begin(), pal.classes.end(), c) == pal.classes.end()) pal.classes.push_back(c);
  }
}

bool AddRegisterProc(TRegisterProc Register) {
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  // A null or already queued procedure is skipped, even one that has run, and the result is still
  // true.
  if (Register && std::find(pal.procs.begin(), pal.procs.end(), Register) == pal.procs.end()) {
    pal.procs.push_back(Register);
  }
  return true;
}

void RunRegisterProcs() {
  Palette& pal = ThePalette();
  for (;;) {
    TRegisterProc next = nullptr;
    {
      // The procedures call RegisterComponents, which takes the lock itself.
      std::lock_guard<std::mutex> lock(pal.mutex);
      if (pal.procsRun == pal.procs.size()) return;
      // The index advances before the call, so a procedure that throws is not retried, and one
      // that calls RunRegisterProcs itself does not start again. Because the size is read anew
      // each round, procedures added meanwhile run in this same loop.
      next = pal.procs[pal.procsRun++];
    }
    next();
  }
}

}  // namespace vcl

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
};

Palette& ThePalette() {
  static Palette p;
  return p;
}

}  // namespace

void RegisterComponents(const AnsiString& Page, std::initializer_list<TComponentClass> Classes) {
  const std::string& PageName = Page.str();
  Palette& pal = ThePalette();
  std::lock_guard<std::mutex> lock(pal.mutex);
  for (TComponentClass c : Classes) {
    if (!c) throw std::invalid_argument("RegisterComponents: no class");
    for (const PaletteEntry& p : pal.pages) {
      for (TComponentClass other : p.classes) {
        if (other != c && other->ClassName() == c->ClassName()) {
          throw std::invalid_argument("A class named " + c->ClassName() + " is already registered");
        }
      }
    }
  }
  auto page = std::find_if(pal.pages.begin(), pal.pages.end(), [&](const PaletteEntry& p) { return p.name == PageName; });
  if (page == pal.pages.end()) {
    pal.pages.push_back({PageName, {}});
    page = pal.pages.end() - 1;
  }
  for (TComponentClass c : Classes) {
    if (std::find(page->classes.begin(), page->classes.end(), c) != page->classes.end()) continue;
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
  return nullptr;
}

}  // namespace vcl

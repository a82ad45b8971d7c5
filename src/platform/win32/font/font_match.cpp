#include "platform/win32/font/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace win32 {
namespace {

// Adds the scalable fonts of the application folder. Only the TrueType files are added:
// the folder also carries bitmap .fon fonts of the same family names, which would win
// matches at their few sizes and cannot be scaled.
void AddApplicationFonts(FcConfig* config) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kApplicationFontFolder, ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());  // a stable order keeps matches reproducible
  for (const std::string& f : files) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.c_str()));
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// The engine's own fontconfig configuration, made once: the system configuration plus the
// application fonts. Kept apart from fontconfig's process default, which other code in the
// process may use. Destroyed at exit, so leak checkers see fontconfig's font sets freed.
FcConfig* Config() {
  static const std::unique_ptr<FcConfig, ConfigDeleter> config = [] {
    std::unique_ptr<FcConfig, ConfigDeleter> c(FcInitLoadConfigAndFonts());
    if (c) AddApplicationFonts(c.get());
    return c;
  }();
  return config.get();
}

// fontconfig's patterns are not safe to share, and matching is rare (once per new
// request), so one lock keeps it simple.
std::mutex& MatchMutex() {
  static std::mutex m;
  return m;
}

// The language a GDI character set stands for, so a face that covers it is preferred.
const char* LanguageOf(int charset) {
  switch (charset) {
    case 128: return "ja";     // SHIFTJIS_CHARSET
    case 129: return "ko";     // HANGUL_CHARSET
    case 134: return "zh-cn";  // GB2312_CHARSET
    case 136: return "zh-tw";  // CHINESEBIG5_CHARSET
    case 161: return "el";     // GREEK_CHARSET
    case 162: return "tr";     // TURKISH_CHARSET
    case 163: return "vi";     // VIETNAMESE_CHARSET
    case 177: return "he";     // HEBREW_CHARSET
    case 178: return "ar";     // ARABIC_CHARSET
    case 186: return "lt";     // BALTIC_CHARSET
    case 204: return "ru";     // RUSSIAN_CHARSET
    case 222: return "th";     // THAI_CHARSET
    case 238: return "pl";     // EASTEUROPE_CHARSET
    default: return nullptr;   // ANSI, DEFAULT, SYMBOL and the rest: no preference
  }
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::optional<FontFileMatch> MatchFontFile(const FontRequest& request) {
  std::lock_guard lock(MatchMutex());
  FcConfig* config = Config();
  if (!config) return std::nullopt;

  Pattern pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  const std::string family = request.face.empty() ? std::string("sans-serif") : request.face;
  const int weight = request.weight <= 0 ? 400 : std::clamp(request.weight, 1, 1000);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (const char* lang = LanguageOf(request.charset))
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());

  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(config, pattern.get(), &result));
  if (!found || result != FcResultMatch) return std::nullopt;

  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  FontFileMatch match;
  match.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &index) == FcResultMatch) match.index = index;
  FcChar8* name = nullptr;
  if (FcPatternGetString(found.get(), FC_FAMILY, 0, &name) == FcResultMatch && name)
    match.family = reinterpret_cast<const char*>(name);
  return match;
}

}  // namespace win32

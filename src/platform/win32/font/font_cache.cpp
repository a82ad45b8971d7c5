#include "platform/win32/font/font_cache.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/win32/font/font_match.h"

namespace win32 {
namespace {

// Past this many remembered requests, the ones no font object holds are forgotten.
constexpr std::size_t kTrimThreshold = 256;

std::string KeyString(const FaceKey& k) {
  return k.path + '\n' + std::to_string(k.index) + '\n' + std::to_string(k.requestedHeight) + '\n' +
         char('0' + k.antialiased) + char('0' + k.bold) + char('0' + k.italic);
}

struct Cache {
  std::mutex mutex;
  std::unordered_map<FontRequest, std::shared_ptr<const FontFace>, FontRequestHash> byRequest;
  std::unordered_map<std::string, std::weak_ptr<const FontFace>> byFace;

  // A face is held by a font object when it has more owners than the requests that name
  // it: several requests often share one face (unknown families fall back alike).
  void Trim() {
    std::unordered_map<const FontFace*, long> requestsOf;
    for (const auto& [request, face] : byRequest) ++requestsOf[face.get()];
    for (auto it = byRequest.begin(); it != byRequest.end();)
      it = it->second.use_count() <= requestsOf[it->second.get()] ? byRequest.erase(it) : std::next(it);
    for (auto it = byFace.begin(); it != byFace.end();) it = it->second.expired() ? byFace.erase(it) : std::next(it);
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::shared_ptr<const FontFace> Resolve(Cache& cache, const FontRequest& request) {
  const std::optional<FontFileMatch> match = MatchFontFile(request);
  if (!match) return nullptr;
  FaceKey key;
  key.path = match->path;
  key.index = match->index;
  key.requestedHeight = request.height;
  key.antialiased = request.antialiased;
  key.bold = request.weight >= 600;  // FW_SEMIBOLD and up
  key.italic = request.italic;

  const std::string id = KeyString(key);
  if (auto known = cache.byFace[id].lock()) return known;
  std::shared_ptr<const FontFace> face = FontFace::Open(key, match->family);
  cache.byFace[id] = face;
  return face;
}

}  // namespace

std::shared_ptr<const FontFace> OpenFont(const FontRequest& request) {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.byRequest.find(request); it != cache.byRequest.end()) return it->second;
  if (cache.byRequest.size() >= kTrimThreshold) cache.Trim();
  std::shared_ptr<const FontFace> face = Resolve(cache, request);
  cache.byRequest.emplace(request, face);
  return face;
}

}  // namespace win32

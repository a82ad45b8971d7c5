// The process-wide handle table and the live-object count.
//
// A handle is (slot index + 1) | (generation << 32): slots are reused, generations are
// not, so a deleted handle never names a later object. Lookups take a shared lock; create
// and delete take the exclusive one.
#include <shared_mutex>

#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {
namespace {

std::atomic<int> g_liveObjects{0};

struct Slot {
  std::shared_ptr<GdiObject> object;
  std::uint32_t generation = 0;
};

class HandleTable {
 public:
  HGDIOBJ Register(std::shared_ptr<GdiObject> object) {
    std::unique_lock lock(mutex_);
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return nullptr;
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::move(object);
    ++slot.generation;
    return Encode(index, slot.generation);
  }

  std::shared_ptr<GdiObject> Find(HGDIOBJ handle) const {
    std::uint32_t index, generation;
    if (!Decode(handle, index, generation)) return nullptr;
    std::shared_lock lock(mutex_);
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].object;
  }

  GdiObject* FindRaw(HGDIOBJ handle) const {
    std::uint32_t index, generation;
    if (!Decode(handle, index, generation)) return nullptr;
    std::shared_lock lock(mutex_);
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].object.get();
  }

  bool Unregister(HGDIOBJ handle) {
    std::uint32_t index, generation;
    if (!Decode(handle, index, generation)) return false;
    std::shared_ptr<GdiObject> dying;  // released after the lock: its destructor may call in
    {
      std::unique_lock lock(mutex_);
      if (index >= slots_.size() || slots_[index].generation != generation || !slots_[index].object) return false;
      dying = std::move(slots_[index].object);
      ++slots_[index].generation;  // the handle stops matching at once
      free_.push_back(index);
    }
    return true;
  }

 private:
  static constexpr std::size_t kMaxSlots = 1u << 24;

  static HGDIOBJ Encode(std::uint32_t index, std::uint32_t generation) {
    std::uintptr_t v = (static_cast<std::uintptr_t>(generation) << 32) | (index + 1);
    return reinterpret_cast<HGDIOBJ>(v);
  }
  static bool Decode(HGDIOBJ handle, std::uint32_t& index, std::uint32_t& generation) {
    auto v = reinterpret_cast<std::uintptr_t>(handle);
    std::uint32_t low = static_cast<std::uint32_t>(v & 0xFFFFFFFFu);
    if (low == 0 || low > kMaxSlots) return false;
    index = low - 1;
    generation = static_cast<std::uint32_t>(v >> 32);
    return true;
  }

  mutable std::shared_mutex mutex_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // never destroyed: objects may outlive statics
  return *table;
}

}  // namespace

GdiObject::GdiObject(ObjectKind kind) : kind_(kind) { g_liveObjects.fetch_add(1, std::memory_order_relaxed); }

GdiObject::~GdiObject() {
  if (!stock_) g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

void GdiObject::MarkStock() {
  if (stock_) return;
  stock_ = true;
  g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object) {
  if (!object) return nullptr;
  return Table().Register(std::move(object));
}

std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) { return Table().Find(handle); }

bool UnregisterObject(HGDIOBJ handle) { return Table().Unregister(handle); }

DeviceContext* FindDC(HDC handle) {
  GdiObject* object = Table().FindRaw(handle);
  if (!object || object->Kind() != ObjectKind::Dc) return nullptr;
  return static_cast<DeviceContext*>(object);
}

}  // namespace win32::gdi

namespace win32 {

int GdiLiveObjectCount() { return gdi::g_liveObjects.load(std::memory_order_relaxed); }

}  // namespace win32

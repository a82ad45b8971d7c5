// The process-wide handle table and the live-object count.
//
// A handle packs a slot index and the slot's generation (gdi_handle_codec.h): slots are
// reused, and each reuse moves the generation on, so a deleted handle stops naming its
// slot. Lookups take a shared lock; create and delete take the exclusive one.
#include <shared_mutex>

#include "platform/win32/gdi/gdi_handle_codec.h"
#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {
namespace {

std::atomic<int> g_liveObjects{0};

using Codec = HandleCodec<std::uintptr_t>;

struct Slot {
  std::shared_ptr<GdiObject> object;
  std::uint64_t generation = 0;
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
    slot.generation = Codec::Next(slot.generation);
    return Encode(index, slot.generation);
  }

  std::shared_ptr<GdiObject> Find(HGDIOBJ handle) const {
    std::uint32_t index;
    std::uint64_t generation;
    if (!Decode(handle, index, generation)) return nullptr;
    std::shared_lock lock(mutex_);
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].object;
  }

  GdiObject* FindRaw(HGDIOBJ handle) const {
    std::uint32_t index;
    std::uint64_t generation;
    if (!Decode(handle, index, generation)) return nullptr;
    std::shared_lock lock(mutex_);
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].object.get();
  }

  bool Unregister(HGDIOBJ handle) {
    std::uint32_t index;
    std::uint64_t generation;
    if (!Decode(handle, index, generation)) return false;
    std::shared_ptr<GdiObject> dying;  // released after the lock: its destructor may call in
    {
      std::unique_lock lock(mutex_);
      if (index >= slots_.size() || slots_[index].generation != generation || !slots_[index].object) return false;
      dying = std::move(slots_[index].object);
      slots_[index].generation = Codec::Next(slots_[index].generation);  // the handle stops matching at once
      free_.push_back(index);
    }
    return true;
  }

 private:
  static constexpr std::size_t kMaxSlots = Codec::kMaxSlots;

  static HGDIOBJ Encode(std::uint32_t index, std::uint64_t generation) {
    return reinterpret_cast<HGDIOBJ>(Codec::Encode(index, generation));
  }
  static bool Decode(HGDIOBJ handle, std::uint32_t& index, std::uint64_t& generation) {
    return Codec::Decode(reinterpret_cast<std::uintptr_t>(handle), index, generation);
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

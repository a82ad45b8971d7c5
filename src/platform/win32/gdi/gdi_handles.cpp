// The process-wide handle table and the live-object count.
//
// A handle packs a slot index and the slot's generation (gdi_handle_codec.h): slots are
// reused, and each reuse moves the generation on, so a deleted handle stops naming its
// slot. Slots live in chunks that never
// move, and each slot's generation and object pointer are atomics, so the raw lookup that
// every drawing call makes (FindDC) reads a slot without taking a lock, seqlock-fashion:
// generation, pointer, generation again. Register, Unregister and the owning lookup
// (Find, which copies the shared pointer) take the mutex.
#include <array>
#include <mutex>

#include "platform/win32/gdi/gdi_handle_codec.h"
#include "platform/win32/gdi/gdi_internal.h"

namespace win32::gdi {
namespace {

std::atomic<int> g_liveObjects{0};

using Codec = HandleCodec<std::uintptr_t>;

struct Slot {
  std::atomic<std::uint64_t> generation{0};
  std::atomic<GdiObject*> raw{nullptr};  // object.get(), for the lock-free lookup
  std::shared_ptr<GdiObject> object;     // guarded by the table's mutex
};

class HandleTable {
 public:
  HGDIOBJ Register(std::shared_ptr<GdiObject> object) {
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (size_ >= kMaxSlots) return nullptr;
      index = size_++;
    }
    std::atomic<Slot*>& chunk = chunks_[index >> kChunkBits];
    Slot* slots = chunk.load(std::memory_order_relaxed);
    if (!slots) chunk.store(slots = new Slot[kChunkSize], std::memory_order_release);
    Slot& slot = slots[index & (kChunkSize - 1)];
    slot.raw.store(object.get(), std::memory_order_relaxed);
    slot.object = std::move(object);
    std::uint64_t generation = Codec::Next(slot.generation.load(std::memory_order_relaxed));
    slot.generation.store(generation, std::memory_order_release);  // publishes raw
    return Encode(index, generation);
  }

  std::shared_ptr<GdiObject> Find(HGDIOBJ handle) const {
    std::uint32_t index;
    std::uint64_t generation;
    if (!Decode(handle, index, generation)) return nullptr;
    std::lock_guard lock(mutex_);
    const Slot* slot = SlotAt(index);
    if (!slot || slot->generation.load(std::memory_order_relaxed) != generation) return nullptr;
    return slot->object;
  }

  // The object, or none; like every raw lookup it stays valid only while no other thread
  // deletes the object.
  GdiObject* FindRaw(HGDIOBJ handle) const {
    std::uint32_t index;
    std::uint64_t generation;
    if (!Decode(handle, index, generation)) return nullptr;
    const Slot* slot = SlotAt(index);
    if (!slot || slot->generation.load(std::memory_order_acquire) != generation) return nullptr;
    GdiObject* object = slot->raw.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot->generation.load(std::memory_order_relaxed) != generation) return nullptr;  // deleted meanwhile
    return object;
  }

  bool Unregister(HGDIOBJ handle) {
    std::uint32_t index;
    std::uint64_t generation;
    if (!Decode(handle, index, generation)) return false;
    std::shared_ptr<GdiObject> dying;  // released after the lock: its destructor may call in
    {
      std::lock_guard lock(mutex_);
      Slot* slot = SlotAt(index);
      if (!slot || slot->generation.load(std::memory_order_relaxed) != generation || !slot->object) return false;
      slot->generation.store(Codec::Next(generation), std::memory_order_relaxed);  // the handle stops matching at once
      std::atomic_thread_fence(std::memory_order_release);
      slot->raw.store(nullptr, std::memory_order_relaxed);
      dying = std::move(slot->object);
      free_.push_back(index);
    }
    return true;
  }

 private:
  static constexpr std::uint32_t kMaxSlots = Codec::kMaxSlots;
  static constexpr std::uint32_t kChunkBits = 12;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

  Slot* SlotAt(std::uint32_t index) const {
    Slot* chunk = chunks_[index >> kChunkBits].load(std::memory_order_acquire);
    return chunk ? &chunk[index & (kChunkSize - 1)] : nullptr;
  }

  static HGDIOBJ Encode(std::uint32_t index, std::uint64_t generation) {
    return reinterpret_cast<HGDIOBJ>(Codec::Encode(index, generation));
  }
  static bool Decode(HGDIOBJ handle, std::uint32_t& index, std::uint64_t& generation) {
    return Codec::Decode(reinterpret_cast<std::uintptr_t>(handle), index, generation);
  }

  mutable std::mutex mutex_;
  std::array<std::atomic<Slot*>, kMaxSlots / kChunkSize + 1> chunks_{};  // made on demand, never freed
  std::uint32_t size_ = 0;                                           // slots handed out so far
  std::vector<std::uint32_t> free_;
};

// Made before any code runs (constant initialisation, no guard on each lookup) and never
// destroyed: objects may outlive other statics.
union TableStorage {
  constexpr TableStorage() : table() {}
  ~TableStorage() {}
  HandleTable table;
};
constinit TableStorage g_table;

HandleTable& Table() { return g_table.table; }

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

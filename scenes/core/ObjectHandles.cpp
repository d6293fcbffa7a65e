/*
 * Turns object pointers into checked handles and back. The table owns a small slot for each
 * object, not the object itself, so RegisterObject and UnregisterObject must bracket the object's
 * life.
 */
#include "scenes/core/ObjectHandles.h"

#include <memory>

#include "platform/base/HandleTable.h"
#include "scenes/core/AnimateObj.h"

namespace vxscene {
namespace {

struct TObjectSlot {
  TAnimateObj* Object;
};

HandleTable<TObjectSlot>& Handles() {
  // Never destroyed: objects freed at exit still unregister.
  static auto* table = new HandleTable<TObjectSlot>();
  return *table;
}

std::atomic<std::uint64_t> droppedHandles{0};

}  // namespace

std::uint32_t RegisterObject(TAnimateObj* object) {
  return Handles().Add(std::make_unique<TObjectSlot>(TObjectSlot{object}));
}

void UnregisterObject(std::uint32_t handle) {
  if (Handles().Remove(handle)) droppedHandles.fetch_add(1, std::memory_order_relaxed);
}

const std::atomic<std::uint64_t>& DroppedHandleCount() { return droppedHandles; }

TAnimateObj* FindObjectByHandle(std::uint32_t handle) {
  // 0 is what a TObjRef made from no object holds, so it is answered without asking the table.
  if (handle == 0) return nullptr;
  const TObjectSlot* slot = Handles().Find(handle);
  return slot ? slot->Object : nullptr;
}

// Already true at 16384 (1 << 14), so the question belongs before adding an object.
bool ObjectsAtBound() { return Handles().Count() >= kMaxLiveObjects; }

TObjRef::TObjRef(TAnimateObj* object) : handle_(object ? object->Handle() : 0) {}

}  // namespace vxscene

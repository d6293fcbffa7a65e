// A table that hands out 32-bit handles for objects it owns.
// Handle values are never reused while the table lives (a counter that skips
// the values below its first handle, which callers use as sentinels: 0 and 1
// at least), so a stale handle finds nothing.
//
// Every live handle sits in the slot its value names modulo the table's size
// (a power of two, kept at least twice the live count): the counter skips the
// values whose slot is taken. A look-up is one index and one compare, and
// making or dropping an object allocates nothing but the table's occasional
// doubling, which keeps every handle apart because the wider mask keeps the
// bits that told them apart. Objects made and dropped by the thousand a
// second (the pictures of a lesson page) then cost no node of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <typename T>
class HandleTable final {
 public:
  explicit HandleTable(std::uint32_t first = 2)
      : first_(first < 2 ? 2 : first), next_(first_), slots_(kFirstSize) {}

  std::uint32_t Add(std::unique_ptr<T> object) {
    std::lock_guard<std::mutex> guard(mutex_);
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    std::uint32_t handle;
    do {
      handle = next_++;
    } while (handle < first_ || SlotOf(handle).handle != kFree);
    Slot& slot = SlotOf(handle);
    slot.handle = handle;
    slot.object = std::move(object);
    ++count_;
    return handle;
  }

  // The object behind a handle, or null for an unknown handle. The pointer
  // stays valid until the handle is removed.
  T* Find(std::uint32_t handle) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return Holds(handle) ? SlotOf(handle).object.get() : nullptr;
  }

  std::unique_ptr<T> Remove(std::uint32_t handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!Holds(handle)) return nullptr;
    Slot& slot = SlotOf(handle);
    slot.handle = kFree;
    --count_;
    return std::move(slot.object);
  }

  std::size_t Count() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return count_;
  }

 private:
  // No handle is 0: the first handle is at least 2, and the counter skips
  // the values below it when it wraps.
  static constexpr std::uint32_t kFree = 0;
  static constexpr std::size_t kFirstSize = 64;

  struct Slot {
    std::uint32_t handle = kFree;
    std::unique_ptr<T> object;
  };

  Slot& SlotOf(std::uint32_t handle) { return slots_[handle & (slots_.size() - 1)]; }
  const Slot& SlotOf(std::uint32_t handle) const { return slots_[handle & (slots_.size() - 1)]; }

  bool Holds(std::uint32_t handle) const { return handle != kFree && SlotOf(handle).handle == handle; }

  void Grow() {
    std::vector<Slot> wider(slots_.size() * 2);
    for (Slot& slot : slots_) {
      if (slot.handle != kFree) wider[slot.handle & (wider.size() - 1)] = std::move(slot);
    }
    slots_.swap(wider);
  }

  mutable std::mutex mutex_;
  std::uint32_t first_;
  std::uint32_t next_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

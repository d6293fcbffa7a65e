// A table that hands out 32-bit handles for objects it owns.
// Handle values are never reused while the table lives (a counter that skips
// the values below its first handle, which callers use as sentinels: 0 and 1
// at least), so a stale handle finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

template <typename T>
class HandleTable final {
 public:
  explicit HandleTable(std::uint32_t first = 2) : first_(first < 2 ? 2 : first), next_(first_) {}

  std::uint32_t Add(std::unique_ptr<T> object) {
    std::lock_guard<std::mutex> guard(mutex_);
    std::uint32_t handle;
    do {
      handle = next_++;
    } while (handle < first_ || objects_.count(handle) != 0);
    objects_.emplace(handle, std::move(object));
    return handle;
  }

  // The object behind a handle, or null for an unknown handle. The pointer
  // stays valid until the handle is removed.
  T* Find(std::uint32_t handle) const {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second.get();
  }

  std::unique_ptr<T> Remove(std::uint32_t handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<T> object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

  std::size_t Count() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return objects_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::uint32_t, std::unique_ptr<T>> objects_;
  std::uint32_t first_;
  std::uint32_t next_;
};

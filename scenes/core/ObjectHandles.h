// Scene objects are known outside their list (children, focus, hot object,
// caret owner, queued requests, script values) by a handle from one checked
// table. A handle outlives its object: once the object is freed it finds
// nothing, so every stale reference acts as nil.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vxscene {

class TAnimateObj;

std::uint32_t RegisterObject(TAnimateObj* object);
void UnregisterObject(std::uint32_t handle);
// Null for 0, a made-up value or the handle of a freed object.
TAnimateObj* FindObjectByHandle(std::uint32_t handle);
// Counts the handles that stopped finding their object: while it stays the
// same, a handle that found an object finds the same one.
const std::atomic<std::uint64_t>& DroppedHandleCount();

// The scenes of the process hold at most this many objects together: a
// copy past it is refused. No course comes near.
constexpr std::size_t kMaxLiveObjects = std::size_t(1) << 14;
bool ObjectsAtBound();

class TObjRef final {
 public:
  TObjRef() = default;
  TObjRef(TAnimateObj* object);  // NOLINT: a reference is made from an object freely
  TAnimateObj* Get() const { return FindObjectByHandle(handle_); }
  std::uint32_t Handle() const { return handle_; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const TObjRef& other) const { return handle_ == other.handle_; }

 private:
  std::uint32_t handle_ = 0;
};

}  // namespace vxscene

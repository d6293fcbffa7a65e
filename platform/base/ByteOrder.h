// Little-endian field access for file formats and packed records.
// Every on-disk structure is read and written field by field through these.
#pragma once

#include <cstdint>
#include <cstring>

namespace le {

inline std::uint16_t Get16(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return std::uint16_t(b[0] | (b[1] << 8));
}

inline std::uint32_t Get32(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
         (std::uint32_t(b[3]) << 24);
}

inline std::int32_t GetI32(const void* p) { return std::int32_t(Get32(p)); }
inline std::int16_t GetI16(const void* p) { return std::int16_t(Get16(p)); }

inline void Put16(void* p, std::uint16_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = std::uint8_t(v);
  b[1] = std::uint8_t(v >> 8);
}

inline void Put32(void* p, std::uint32_t v) {
  auto* b = static_cast<std::uint8_t*>(p);
  b[0] = std::uint8_t(v);
  b[1] = std::uint8_t(v >> 8);
  b[2] = std::uint8_t(v >> 16);
  b[3] = std::uint8_t(v >> 24);
}

// A 64-bit IEEE real stored as its little-endian bits.
inline double GetF64(const void* p) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  const std::uint64_t bits = Get32(b) | (std::uint64_t(Get32(b + 4)) << 32);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void PutF64(void* p, double value) {
  auto* b = static_cast<std::uint8_t*>(p);
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Put32(b, std::uint32_t(bits));
  Put32(b + 4, std::uint32_t(bits >> 32));
}

}  // namespace le

#include "scenes/core/SceneStream.h"

#include <cstring>

#include "platform/base/ByteOrder.h"

namespace vxscene {
namespace {

std::string UpToNul(const std::uint8_t* bytes, std::size_t count) {
  const void* nul = std::memchr(bytes, 0, count);
  const std::size_t length = nul ? std::size_t(static_cast<const std::uint8_t*>(nul) - bytes) : count;
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::string Truncated(std::string text) {
  if (text.size() > kMaxNameLength) text.resize(kMaxNameLength);
  return text;
}

}  // namespace

void TSceneStream::Need(std::size_t count, const char* what) const {
  if (count > size_ - position_)
    throw ESceneFormat(std::string(what) + " runs past the end of the file at " + std::to_string(position_),
                       TSceneGuard::Cut);
}

std::uint8_t TSceneStream::U8() {
  Need(1, "byte");
  return bytes_[position_++];
}

std::uint16_t TSceneStream::U16() {
  Need(2, "16-bit field");
  const std::uint16_t value = le::Get16(bytes_ + position_);
  position_ += 2;
  return value;
}

std::uint32_t TSceneStream::U32() {
  Need(4, "32-bit field");
  const std::uint32_t value = le::Get32(bytes_ + position_);
  position_ += 4;
  return value;
}

const std::uint8_t* TSceneStream::Bytes(std::size_t count) {
  Need(count, "block");
  const std::uint8_t* start = bytes_ + position_;
  position_ += count;
  return start;
}

std::string TSceneStream::NulText() {
  const std::uint16_t length = U16();
  return UpToNul(Bytes(length), length);
}

bool TSceneStream::SoundName(std::string& name) {
  const std::uint16_t n = U16();
  if (n == 0) return false;
  name = Truncated(UpToNul(Bytes(std::size_t(n) + 1), n));
  return true;
}

std::string TSceneStream::PlainText() {
  const std::uint16_t length = U16();
  const std::uint8_t* bytes = Bytes(length);
  return Truncated(std::string(reinterpret_cast<const char*>(bytes), length));
}

}  // namespace vxscene

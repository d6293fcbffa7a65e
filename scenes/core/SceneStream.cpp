/*
 * Decodes the texts of scene records, each led by a 16-bit length. Bytes moves the cursor past the
 * whole stored field, even where the text kept is shorter.
 */
#include "scenes/core/SceneStream.h"

#include <cstring>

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

std::string TSceneStream::NulText() {
  const std::uint16_t length = U16();
  // Stored length 4 with "abc" and a NUL gives "abc"; this form is not cut to kMaxNameLength.
  return UpToNul(Bytes(length), length);
}

bool TSceneStream::SoundName(std::string& name) {
  const std::uint16_t n = U16();
  if (n == 0) return false;
  // The count leaves out the NUL: for n = 3, four bytes are consumed and three searched.
  name = Truncated(UpToNul(Bytes(std::size_t(n) + 1), n));
  return true;
}

std::string TSceneStream::PlainText() {
  const std::uint16_t length = U16();
  const std::uint8_t* bytes = Bytes(length);
  return Truncated(std::string(reinterpret_cast<const char*>(bytes), length));
}

}  // namespace vxscene

// Reading a scene file's bytes: every field is checked against the bytes
// that are left before it is read, and a field that does not fit throws
// ESceneFormat naming the check that refused it, in words and as a guard.
// Numbers are little-endian.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/base/ReadRefusal.h"

namespace vxscene {

// The checks of the scene reader; the one that refused a file is
// LastRefusal<TSceneGuard>().
enum class TSceneGuard {
  None,
  Open,          // the file cannot be read
  Signature,     // no scene signature, or shorter than the header
  Version,       // a version no reader knows
  ViewSize,      // a view no screen shows
  Cut,           // a field runs past the end of the file
  Count,         // a count of records exceeds the file
  NegativeSize,  // a picture or entry size below 0
  Picture,       // a picture that is no DEX image
  ObjectType,    // a type code that names no class, or none of the old versions
  Record,        // an object record's own check
};

class ESceneFormat final : public std::runtime_error {
 public:
  explicit ESceneFormat(const std::string& what, TSceneGuard guard = TSceneGuard::Record)
      : std::runtime_error(what), Guard(guard) {}
  TSceneGuard Guard;
};

// Names, infos and wave names are kept to this many bytes.
constexpr std::size_t kMaxNameLength = 255;

class TSceneStream final {
 public:
  TSceneStream(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::int16_t I16() { return std::int16_t(U16()); }
  std::uint32_t U32();
  std::int32_t I32() { return std::int32_t(U32()); }
  // The next count bytes; the position moves past them.
  const std::uint8_t* Bytes(std::size_t count);
  void Skip(std::size_t count) { Bytes(count); }

  // The four text forms of scene records:
  // length u16 counting a closing NUL, then the bytes (scripts; procedure
  // strings, where length 0 means empty, read the same way);
  std::string NulText();
  // n u16, then n + 1 bytes ending with a NUL, nothing when n is 0 (wave
  // names); false when n is 0 and no name is stored;
  bool SoundName(std::string& name);
  // length u16, then the bytes without a NUL (object Name, Info, ParentName).
  std::string PlainText();

  std::size_t Position() const { return position_; }
  std::size_t Size() const { return size_; }
  std::size_t Left() const { return size_ - position_; }

 private:
  void Need(std::size_t count, const char* what) const;

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace vxscene

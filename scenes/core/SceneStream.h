// Reading a scene file's bytes: a field that does not fit in the bytes left
// throws ESceneFormat naming the check that refused it, in words and as a
// guard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/ByteCursor.h"
#include "platform/files/ReadRefusal.h"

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

class ESceneFormat final : public EReadRefusal<TSceneGuard> {
 public:
  explicit ESceneFormat(const std::string& what, TSceneGuard guard = TSceneGuard::Record)
      : EReadRefusal(what, guard) {}
};

// Names, infos and wave names are kept to this many bytes.
constexpr std::size_t kMaxNameLength = 255;

class TSceneStream final : public TByteCursor<ESceneFormat, TSceneGuard::Cut> {
 public:
  using TByteCursor::TByteCursor;

  // The four text forms of scene records:
  // length u16 counting a closing NUL, then the bytes (scripts; procedure
  // strings, where length 0 means empty, read the same way);
  std::string NulText();
  // n u16, then n + 1 bytes ending with a NUL, nothing when n is 0 (wave
  // names); false when n is 0 and no name is stored;
  bool SoundName(std::string& name);
  // length u16, then the bytes without a NUL (object Name, Info, ParentName).
  std::string PlainText();
};

}  // namespace vxscene

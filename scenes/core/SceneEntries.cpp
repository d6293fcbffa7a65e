/*
 * Loads a scene's pictures and waves from the scene file on demand. Both entry kinds read their
 * bytes through one helper that reports trouble as an empty result, so a failed load leaves the
 * entry empty and a later call tries again.
 */
#include "scenes/core/SceneEntries.h"

#include <cstring>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/DexImage.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "scenes/core/DibAnimator.h"

namespace vxscene {
namespace {

// The Size bytes at FilePosition of the scene file; empty when the file is
// gone or shorter than the entry says.
std::vector<BYTE> ReadFromSceneFile(const TDibAnimator& scene, std::int32_t position, std::int32_t size) {
  if (scene.FileName().empty() || position < 0 || size <= 0) return {};
  try {
    TFileStream file(scene.FileName(), fmOpenRead | fmShareDenyNone);
    // The sum is taken in 64 bits: position 2000000000 plus size 500000000 would overflow 32.
    if (std::int64_t(position) + size > file.Size()) return {};
    std::vector<BYTE> bytes(static_cast<std::size_t>(size));
    file.SetPosition(position);
    file.ReadBuffer(bytes.data(), size);
    return bytes;
  } catch (const EStreamError&) {
    return {};
  }
}

}  // namespace

TDibBaseObj* TDibEntry::Load() {
  if (Dib) return Dib.get();
  const std::vector<BYTE> bytes = ReadFromSceneFile(*Scene, FilePosition, Size);
  // The entry owns the picture from here; callers get a borrowed pointer.
  if (!bytes.empty()) Dib.reset(DibObjectFromBuffer(bytes.data(), bytes.size()));
  return Dib.get();
}

TSoundEntry::~TSoundEntry() { FreeData(); }

bool TSoundEntry::Load() {
  if (Data) return true;
  const std::vector<BYTE> bytes = ReadFromSceneFile(*Scene, FilePosition, Size);
  if (bytes.empty()) return false;
  Data = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!Data) return false;
  // A movable block has no fixed address, so it is locked just for the copy.
  std::memcpy(GlobalLock(Data), bytes.data(), bytes.size());
  GlobalUnlock(Data);
  return true;
}

void TSoundEntry::FreeData() {
  if (Data) GlobalFree(Data);
  // Zeroing the handle makes a second call harmless and lets Load read the wave again.
  Data = 0;
}

void TSoundEntry::Play(TAnimateObj* owner, std::int32_t tag, bool loop) {
  if (!Load()) return;
  Scene->SoundManager().Play(Data, owner, loop, tag);
  if (Lazy) FreeData();
}

}  // namespace vxscene

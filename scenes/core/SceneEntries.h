// A scene's pictures and waves. Lazy entries stay in the scene file until
// first use and are read again from their file position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/lists/LinkList.h"
#include "graphics/dib/DibObj.h"
#include "platform/base/WinTypes.h"

namespace vxscene {

class TDibAnimator;
class TAnimateObj;

class TDibEntry final : public TItemNode {
 public:
  explicit TDibEntry(TDibAnimator* scene) : Scene(scene) {}
  TDibAnimator* Scene;
  std::int32_t FilePosition = 0;
  std::int32_t Size = 0;
  BYTE Lazy = 0;
  std::unique_ptr<TDibBaseObj> Dib;

  // Reads a lazy picture from the scene file; stays empty when it cannot.
  TDibBaseObj* Load();
};

class TSoundEntry final : public TItemNode {
 public:
  explicit TSoundEntry(TDibAnimator* scene) : Scene(scene) {}
  ~TSoundEntry() override;
  TDibAnimator* Scene;
  std::string Name = "Sound_";
  std::int32_t FilePosition = 0;
  std::int32_t Size = 0;
  BYTE Lazy = 0;
  HGLOBAL Data = 0;  // a whole wave file image, movable

  bool Load();
  void FreeData();
  // Plays for the owner (its earlier sound stops first); a lazy wave is
  // freed again once handed on.
  void Play(TAnimateObj* owner, std::int32_t tag, bool loop = false);
};

}  // namespace vxscene

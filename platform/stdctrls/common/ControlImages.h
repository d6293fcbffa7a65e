// Pictures of one size that a control draws by index: what the image list
// messages of the tab, tree and list controls carry in their LPARAM.
#pragma once

#include "platform/windows/window/UserTypes.h"

namespace vxctl {

class ControlImages {
 public:
  virtual ~ControlImages() = default;
  virtual SIZE ImageSize() const = 0;
  // Nothing for an index outside the pictures.
  virtual void DrawImage(HDC dc, int index, int x, int y) const = 0;
};

inline const ControlImages* ImagesOf(LPARAM list) { return reinterpret_cast<const ControlImages*>(list); }

}  // namespace vxctl

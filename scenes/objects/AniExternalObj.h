// A host-drawn object (type 255): a rectangle of the scene whose content
// the scene's host draws (HostObjectTask) and whose mouse input the host
// handles (HostObjectMouse). It has no picture.
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

// What the host is told of the mouse over the object.
enum : int {
  kHostMouseMove = 0,
  kHostMouseDown = 1,
  kHostMouseUp = 2,
  kHostMouseEnter = 3,
  kHostMouseLeave = 4,
};

struct TExternalFields {
  std::int16_t Id = 0;
};

class TAniExternalObj final : public TAnimateObj, public TExternalFields {
 public:
  TAniExternalObj();

  BYTE MouseInside = 0;

  TAnimateObj* FindExternal(std::int32_t id) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  bool MouseMove(int x, int y) override;
  bool MouseDown(int x, int y) override;
  bool MouseUp(int x, int y) override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TAniExternalObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  // Whether the host handled the event; false without a host that hears it.
  bool TellHost(int kind);
  bool HostHearsEvents() const;
};

}  // namespace vxscene

/*
 * Turns scene mouse input into HostObjectMouse calls for a rectangle whose input the host handles.
 * The base class sees an event first; if the scene has an event host, the host's answer to a
 * reported event then replaces the base result. MouseInside keeps the last hit result between
 * moves, so that entering and leaving can be told from moving within.
 */
#include "scenes/objects/AniExternalObj.h"

#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

TAniExternalObj::TAniExternalObj() {
  TypeCode = SOT_EXTERNAL;
  DibID = -1;
}

void TAniExternalObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TExternalFields>(*this, source);
}

TAnimateObj* TAniExternalObj::FindExternal(std::int32_t id) { return Id == id ? this : nullptr; }

void TAniExternalObj::LoadOld(TSceneStream& stream) {
  TAnimateObj::LoadOld(stream);
  Id = stream.I16();
}

void TAniExternalObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  Id = stream.I16();
}

bool TAniExternalObj::HostHearsEvents() const { return Scene && Scene->EventHost(); }

bool TAniExternalObj::TellHost(int kind) {
  if (!HostHearsEvents()) return false;
  return Scene->Host()->HostObjectMouse(*Scene, kind, *this, Id);
}

bool TAniExternalObj::MouseMove(int x, int y) {
  if (!Visible || !Active) return false;
  const bool inside = HitTest(x, y);
  bool answer = TAnimateObj::MouseMove(x, y);
  if (HostHearsEvents()) {
    // Same side as at the last move: inside it is a move, outside nothing is reported. A crossing
    // gives enter or leave alone, with no extra move.
    if (inside == bool(MouseInside)) {
      if (inside) answer = TellHost(kHostMouseMove);
    } else {
      answer = TellHost(inside ? kHostMouseEnter : kHostMouseLeave);
    }
  }
  MouseInside = inside;
  return answer;
}

bool TAniExternalObj::MouseDown(int x, int y) {
  if (!Visible || !Active) return false;
  bool answer = TAnimateObj::MouseDown(x, y);
  if (HostHearsEvents() && HitTest(x, y)) answer = TellHost(kHostMouseDown);
  return answer;
}

bool TAniExternalObj::MouseUp(int x, int y) {
  if (!Visible || !Active) return false;
  bool answer = TAnimateObj::MouseUp(x, y);
  // Unlike a press, a release needs no hit, so the host also hears of one outside the rectangle.
  if (HostHearsEvents()) answer = TellHost(kHostMouseUp);
  return answer;
}

}  // namespace vxscene

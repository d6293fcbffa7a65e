// The family of commands and functions that acts on a scene's objects:
// the part of the scene it reaches, which the scene hands its scripts
// (ScriptLibraries.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/base/WinTypes.h"

namespace vxscene {

class TAnimateObj;
class TItemObject;

// The switches of an object scripts read and set.
enum class TObjectFlag : std::uint8_t {
  Visible,
  Active,
  CanFloat,
  EndEvent,
  ClickEvent,
  CollideEvent,
  Collision
};

// Objects: their switches, places, pictures and items, copies, drawing
// order, focus and the pixels they show.
class TObjectLibrary {
 public:
  virtual ~TObjectLibrary() = default;

  virtual bool ObjectFlag(const TAnimateObj& object, TObjectFlag flag) const = 0;
  virtual void SetObjectFlag(TAnimateObj& object, TObjectFlag flag, bool on) = 0;
  virtual void SetObjectX(TAnimateObj& object, int x) = 0;
  virtual void SetObjectY(TAnimateObj& object, int y) = 0;
  // Shows the scene's picture entry; none for an index without one.
  virtual void SetObjectPicture(TAnimateObj& object, int index) = 0;
  // Hidden, with what it holds let go.
  virtual void ReleaseObject(TAnimateObj& object) = 0;
  // Dragged from its middle when it may float.
  virtual void FloatObject(TAnimateObj& object) = 0;
  // Movies play their frames, dialogs their lines; other objects nothing.
  virtual void PlayObjectFrames(TAnimateObj& object, std::int32_t from, std::int32_t to) = 0;
  // The interface of a list object (and with listOnly false, of a dialog
  // object); null for no object or any other object.
  virtual TItemObject* ItemObject(TAnimateObj* object, bool listOnly) = 0;

  // What the texts of the object take, as a copy would copy them.
  virtual std::size_t ObjectTextSize(const TAnimateObj& object) const = 0;
  // A copy of the object added to the scene; null when it cannot be copied.
  virtual TAnimateObj* CloneObject(TAnimateObj& source) = 0;
  virtual void DeleteObject(TAnimateObj& object) = 0;
  // Drawing order, changed between frames; false when the scene holds as
  // many moves as it may queue and refuses this one.
  virtual bool MoveFront(TAnimateObj& object) = 0;
  virtual bool MoveBack(TAnimateObj& object) = 0;
  virtual bool MoveAbove(TAnimateObj& object, TAnimateObj* other) = 0;
  virtual bool MoveBelow(TAnimateObj& object, TAnimateObj* other) = 0;
  virtual TAnimateObj* FocusedObject() const = 0;
  // Null takes the focus from every object.
  virtual void SetFocusObject(TAnimateObj* object) = 0;
  // The object a dropped one lies on; null for none.
  virtual TAnimateObj* DropTargetOf(TAnimateObj& dropped) = 0;

  // Where the object stands, right and bottom its last column and row.
  virtual RECT ObjectRect(const TAnimateObj& object) const = 0;
  // Whether both objects show a pixel at one point; the walk stops, finding
  // nothing, when charge answers false for the pixels of a row.
  virtual bool ObjectsOverlap(const TAnimateObj& a, const TAnimateObj& b,
                              const std::function<bool(std::size_t pixels)>& charge) const = 0;
};

}  // namespace vxscene

// The parts of a scene the families of script commands and functions act
// on, one narrow interface a family: its objects, drawing on its frames and
// its pictures, its view, the cursors of the program showing it, and its
// sounds. A scene hands them to scripts through TScriptedScene::Libraries;
// each command and function row names the one its entry reaches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class TDibBaseObj;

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

// Drawing on the frame being made, with the scene's pen, and the scene's
// picture entries.
class TDrawingLibrary {
 public:
  virtual ~TDrawingLibrary() = default;

  virtual void GraphMoveTo(int x, int y) = 0;
  virtual void GraphLineTo(int x, int y) = 0;
  virtual void GraphBarTo(int x, int y) = 0;
  virtual void GraphSmoothLineTo(int x, int y) = 0;
  virtual void SetGraph(COLORREF color, int width) = 0;
  virtual void SetGraphOpacity(int percent) = 0;
  virtual void DrawPicture(TDibBaseObj& picture, int x, int y) = 0;
  // Picture entry index at the pen.
  virtual void DrawDib(int index) = 0;
  // The width of a text in the scene's font; 0 without one.
  virtual int TextWidth(const std::string& text) const = 0;

  virtual bool HasDibEntry(int index) const = 0;
  virtual void ReplaceDib(int index, std::unique_ptr<TDibBaseObj> picture) = 0;
};

// The view of the scene.
class TViewLibrary {
 public:
  virtual ~TViewLibrary() = default;

  virtual void ScrollBy(int dx, int dy) = 0;
  virtual void ScrollTo(int x, int y) = 0;
  virtual void FadeIn(int step, COLORREF color) = 0;
  virtual void FadeOut(int step, COLORREF color) = 0;
};

// The cursors of the program showing the scene.
class TCursorLibrary {
 public:
  virtual ~TCursorLibrary() = default;

  virtual void SetCursorVisible(bool visible) = 0;
  virtual bool CursorVisible() = 0;
  virtual int CursorCount() = 0;
  // The number of the added cursor, or -1.
  virtual int AddCursorFromDib(int index, int frames, int delay, int hotX, int hotY) = 0;
  virtual void ReplaceCursorFromDib(int cursor, int index, int frames, int delay, int hotX, int hotY) = 0;
};

// Sounds: the scene's entries by number or name (-1 for none), queued for
// an owner to start with the next frame or played at once with none.
class TSoundLibrary {
 public:
  virtual ~TSoundLibrary() = default;

  virtual int FindSound(const std::string& name) const = 0;
  virtual void QueueSound(TAnimateObj* owner, int index, std::int32_t tag) = 0;
  virtual void PlaySoundEntry(int index, bool loop) = 0;
  virtual void PlaySoundData(HGLOBAL wave, TAnimateObj* owner, std::int32_t tag) = 0;
  // Null stops every sound.
  virtual void StopSounds(TAnimateObj* owner) = 0;
  virtual void StopLooseSounds() = 0;
  // A wave file by its path, else by its name in the scene's data folder.
  virtual void PlayWaveFile(const std::string& path, bool loop) = 0;
};

}  // namespace vxscene

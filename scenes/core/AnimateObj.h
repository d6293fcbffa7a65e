// The base of every scene object: position, picture, visibility, collision
// level, the fourteen event-script slots, the common part of the object
// record, the standard mouse behaviour (press, click, drag and drop),
// pixel-accurate hit and collision tests and the drawing of a picture part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lists/LinkList.h"
#include "platform/base/WinTypes.h"
#include "scenes/core/HeldText.h"
#include "scenes/core/ObjectHandles.h"
#include "scenes/core/PropertyValue.h"
#include "scenes/core/SceneScripts.h"

class TDibBaseObj;

namespace vxscene {

class TDibAnimator;
class TPropTable;
class TSceneStream;

// Object type codes of scene files.
enum : BYTE {
  SOT_BACKGROUND = 0,
  SOT_DIBDRAW = 1,
  SOT_DIBFLOAT = 2,
  SOT_DIBFLOATSHADOW = 3,
  SOT_BUTTON = 25,
  SOT_MOVEBUTTON = 27,
  SOT_PARTICLE = 32,
  SOT_DIALOG = 35,
  SOT_GROUP = 36,
  SOT_DIBFONT = 40,
  SOT_EXTERNAL = 255,
};

// Collision masks. Found as directions of motion, reported as edges.
enum : int { kMoveLeft = 1, kMoveUp = 2, kMoveRight = 4, kMoveDown = 8 };
enum : int { kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 4, kEdgeBottom = 8 };
int EdgeMaskOf(int directionMask);

struct TPropEntry {
  std::string Name;
  int Code;
  bool operator==(const TPropEntry&) const = default;
};

class TAnimateObj : public TItemNode {
 public:
  TAnimateObj();
  ~TAnimateObj() override;

  std::string ParentName;
  std::string Name = "Noname";
  THeldText Info;
  std::int16_t Level = 0;
  BYTE Collision = 0;
  BYTE Active = 1;
  BYTE Container = 0;
  std::int16_t DibID = -1;
  BYTE Visible = 1;
  std::int16_t XPos = 0, YPos = 0;
  std::int16_t OriginX = 0, OriginY = 0;
  std::int16_t Width = 0, Height = 0;
  std::int16_t FlipX = 1, FlipY = 1;
  std::int16_t Opacity = 100;
  BYTE CanFloat = 0;
  BYTE Sensitive = 0;
  BYTE Pressed = 0;
  std::int32_t Tag = 0;
  BYTE Sounding = 0;
  std::int32_t Store1 = 0, Store2 = 0;
  BYTE EnableEndEvent = 1;
  BYTE EnableClickEvent = 1;
  BYTE EnableCollideEvent = 1;

  // A new object of the same class, holding a copy as CreateClone makes it.
  TAnimateObj* CreateClone() const;

  virtual void SetAnimator(TDibAnimator* scene) { Scene = scene; }
  virtual void MoveBy(int dx, int dy);
  virtual void PositionChanged(int oldX, int oldY, int newX, int newY);
  virtual void SetActive(bool active);
  virtual void SetVisible(bool visible);
  virtual void ScrollBy(int, int) {}
  virtual void DoSoundEnd(std::int32_t tag);
  virtual bool CollideRect(TAnimateObj& dropped, const RECT& rect);
  virtual bool IsUsingDib(const TAnimateObj* asker, int index) const;
  virtual TAnimateObj* FindByName(const std::string& name);
  virtual TAnimateObj* FindButton(std::int32_t id);
  virtual TAnimateObj* FindExternal(std::int32_t id);
  virtual void ReleaseResources();
  virtual void ClearEventScripts();
  virtual void LoadOld(TSceneStream& stream);
  virtual void LoadFromStream(TSceneStream& stream, std::int32_t version);
  virtual void SetProp(int code, std::int32_t number, const std::string& text);
  virtual TPropValue GetProp(int code) const;
  // What GetProp reads, when it is a number, into number; false, with
  // nothing read, when it reads as a text.
  bool GetNumber(int code, double& number) const;
  // The function GetNumber reads the property with: the same for every
  // object of the class, so a script reading it again and again asks once.
  // Null where GetNumber reads no row.
  TPropNumberReader NumberReader(int code) const;
  virtual void Step() {}
  virtual void DoCollide(int directionMask);
  virtual void Draw();
  virtual void DibIndexChanged(TDibBaseObj* dib, int index);
  virtual void DibAssigned(TDibBaseObj* dib, int index);
  virtual void Prepare();
  virtual void Refresh() {}
  virtual bool MouseMove(int x, int y);
  virtual bool MouseDown(int x, int y);
  // True when the click event ran.
  virtual bool MouseUp(int x, int y);
  virtual bool MouseWheel(int) { return false; }
  virtual void SetDib(int index, TDibBaseObj* dib);
  virtual void Focus();
  virtual bool HitTest(int x, int y) const;
  virtual bool PixelTest(int x, int y) const;
  // A rectangle (right and bottom exclusive), in the object's own
  // coordinates, outside which PixelTest is false: collision walks go no
  // further. A class with a PixelTest of its own says its area too.
  virtual RECT PixelArea() const;
  virtual void KeyDown(WORD) {}
  virtual void KeyPress(char) {}
  virtual bool UsesDibObject(const TDibBaseObj* dib) const { return dib != nullptr && dib == Dib; }
  virtual void ListProps(std::vector<TPropEntry>& list) const;
  virtual void FontChanged() {}
  virtual RECT GetRect() const;
  // The members of a group object; null for every other class.
  virtual TLinkList* Members() { return nullptr; }

  void SetXPos(int x);
  void SetYPos(int y);
  void SetPos(int x, int y);
  // Refuses itself and any name that would make the parents a cycle.
  void SetParent(const std::string& name);
  // Joins the parent's children unless that would make a cycle.
  bool JoinParent(TAnimateObj& parent);
  void HideAndRelease();
  void ShowCaret(int height);
  void StartFloat();
  bool IsInView() const;
  int CollisionTest(int dx, int dy);

  // Runs the script of an event slot, when there is one, through the scene.
  bool RunEvent(int code, int runnerCode);
  bool RunEvent(int code) { return RunEvent(code, code); }
  bool HasEvent(int code) const { return EventScript(code) != nullptr; }
  // The script of an event slot (1..kObjectEventCount); null when none.
  TScript* EventScript(int code) const;
  void SetEventScript(int code, TScriptPtr script);
  // The name under which the class presents its own event (event 10).
  const std::string& UserEventName() const { return userEventName_; }

  // The scene that owns the object; null before it joins one.
  TDibAnimator* OwnerScene() const { return Scene; }
  // The picture drawn (the scene's entry DibID); null when none is loaded.
  TDibBaseObj* Picture() const { return Dib; }
  // Shows the picture whole: takes it and, when there is one, its size.
  void TakePicture(TDibBaseObj* picture);
  // The scene object type code of the object's class.
  BYTE ObjectType() const { return TypeCode; }
  // 0 opaque, 1 keyed, 2 merged, 3 shadow, 4 merged opaque.
  BYTE DrawingMode() const { return DrawMode; }
  void SetDrawMode(BYTE mode) { DrawMode = mode; }
  // Scrolling and MoveBy leave a fixed object where it is.
  BYTE FixedFlag() const { return Fixed; }
  void SetFixed(BYTE fixed) { Fixed = fixed; }
  // The DIB cursor shown while the mouse is over the object.
  std::int16_t HoverCursor() const { return CursorIndex; }

  // The object's number in the handle table, by which scripts and the host
  // name it.
  std::uint32_t Handle() const { return handle_; }
  // The objects that name this one as Parent; they move and show or hide
  // with it.
  const std::vector<TObjRef>& Children() const { return children_; }
  // Drops the children, which the scene links anew as it starts.
  void ForgetChildren() { children_.clear(); }
  // The 1-based position in its list, given as the scene (or its group)
  // starts.
  int OrderNo() const { return orderNo_; }
  void SetOrderNo(int order) { orderNo_ = order; }
  // The group whose member list holds this object; null at the top level.
  TAnimateObj* Group() const { return group_; }
  void SetGroup(TAnimateObj* group) { group_ = group; }
  // The object whose member list holds this one: its group, else the scene.
  TLinkList* ContainerList() const;
  // Keeps keys while focused, as text objects do.
  bool TakesKeys() const { return takesKeys_ != 0; }
  void AcceptKeys() { takesKeys_ = 1; }
  // Whether a parent moved the object since this was last asked; asking
  // clears it. Moving objects skip the step after such a move.
  bool TakeParentMove();
  // The next collision test is skipped once (or no longer).
  void SkipNextCollision(bool skip = true) { skipCollision_ = skip; }
  // Called when the scene deletes the object, before it is freed.
  void SetDeleteHook(std::function<void(TAnimateObj&)> hook) { deleteHook_ = std::move(hook); }
  void RunDeleteHook();

 protected:
  // The classes of scene objects use these by name; others read them through
  // the accessors above and change them through its operations.
  TDibBaseObj* Dib = nullptr;  // shared with the scene's picture entry
  BYTE Fixed = 0;
  BYTE DrawMode = 1;  // 0 opaque, 1 keyed, 2 merged, 3 shadow, 4 merged opaque
  std::int16_t CursorIndex = 1;
  BYTE TypeCode = 0;
  TDibAnimator* Scene = nullptr;
  // Where a floating object is held while dragged, from its top-left.
  std::int32_t DragX = 0, DragY = 0;

  // The picture, read again from the scene when it was released; false when
  // there is none to draw.
  bool BindPicture();

  virtual TAnimateObj* NewOfSameClass() const { return new TAnimateObj(); }
  // The class's properties, which SetProp, GetProp and ListProps answer
  // from; a class with properties of its own makes its table over its base
  // class's (PropertyRows.h). The same table for every object of a class,
  // whatever its state: an object asks once.
  virtual const TPropTable& PropertyRows() const;
  virtual void CopyFrom(const TAnimateObj& source);
  // The top-left of the shown part of a loaded picture; false when there is
  // nothing to draw (no picture, no back buffer, an origin beyond it).
  bool ShownOrigin(int& originX, int& originY) const;
  // Draws width x Height of the shown part at (x, y) by DrawMode.
  void DrawPart(int x, int y, int width) const;
  // Draws a source rectangle of the picture at (x, y) by DrawMode, mirrored
  // as flipX and flipY say; nothing without a picture or a back buffer.
  void DrawSource(int x, int y, int sourceX, int sourceY, int width, int height, int flipX, int flipY) const;
  // The same for another picture of the object's (buttons, thumbs, frames).
  void DrawPicture(const TDibBaseObj* picture, int x, int y, int sourceX, int sourceY, int width, int height,
                   int flipX, int flipY) const;
  // The rows or columns of a size-long span, mirrored as PixelTest mirrors
  // when flip is negative, that show the picture's from..to (to exclusive).
  static std::pair<int, int> PictureSpan(int flip, int size, int from, int to);
  // No bound at all: for a PixelTest that reaches beyond the object.
  static RECT AnyPixel();
  // Whether the picture pixel at (lx, ly) is opaque for the keyed modes.
  bool PictureOpaqueAt(int lx, int ly) const;
  // Moves the objects attached by their Parent name along.
  void MoveChildren(int dx, int dy);
  // The common fields of the version 1/2 and 3/4 records.
  void ReadPlacement(TSceneStream& stream);
  void SetUserEventName(std::string name) { userEventName_ = std::move(name); }

 private:
  int TestAgainst(TLinkList& list, int dx, int dy);
  void LeaveParent();
  bool WouldBeCycle(TAnimateObj* parent) const;
  // PropertyRows, asked of the class once: scripts read properties in
  // loops, and an object keeps its class.
  const TPropTable& Rows() const {
    if (!rows_) rows_ = &PropertyRows();
    return *rows_;
  }

  const std::uint32_t handle_;
  std::vector<TObjRef> children_;
  std::int32_t orderNo_ = 0;
  BYTE takesKeys_ = 0;
  // Set when a parent moved it; floating objects skip their next step.
  BYTE movedByParent_ = 0;
  BYTE skipCollision_ = 0;
  std::function<void(TAnimateObj&)> deleteHook_;
  TAnimateObj* group_ = nullptr;
  std::array<TScriptPtr, kObjectEventCount + 1> events_;  // 1-based
  std::string userEventName_;
  mutable const TPropTable* rows_ = nullptr;
};

// Told of the pixels a collision walk is about to test, a row at a time;
// answering false ends the walk, which then finds nothing.
using TPixelCharge = std::function<bool(std::size_t pixels)>;

// Whether both objects, where they stand, show a pixel at one point. The
// walk covers no more than the overlap of their pixel areas, however large
// the objects are.
bool PixelsOverlap(const TAnimateObj& a, const TAnimateObj& b, const TPixelCharge& charge = {});

// Objects of a list in order, as scene objects.
template <typename F>
void ForEachObject(TLinkList& list, F&& f) {
  for (TItemNode* node = list.First; node;) {
    TItemNode* next = node->Next;
    f(*static_cast<TAnimateObj*>(node));
    node = next;
  }
}

}  // namespace vxscene

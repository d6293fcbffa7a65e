// The group object (type 36): holds scene objects as its members, in a list
// of its own that is also their drawing order. The scene treats the group as
// one object; the group passes drawing, stepping, mouse input and object
// queries on to its members and moves them with itself.
#pragma once

#include "scenes/core/AnimateObj.h"

namespace vxscene {

class TAniGroupObj final : public TAnimateObj {
 public:
  TAniGroupObj();

  TLinkList MemberList;

  // Joins a member at the end of the list (drawing on top).
  void AddMember(TAnimateObj* member);

  TLinkList* Members() override { return &MemberList; }
  void SetAnimator(TDibAnimator* scene) override;
  // The members move; the group's own position stays.
  void MoveBy(int dx, int dy) override;
  void PositionChanged(int oldX, int oldY, int newX, int newY) override;
  bool CollideRect(TAnimateObj& dropped, const RECT& rect) override;
  bool IsUsingDib(const TAnimateObj* asker, int index) const override;
  TAnimateObj* FindByName(const std::string& name) override;
  TAnimateObj* FindButton(std::int32_t id) override;
  TAnimateObj* FindExternal(std::int32_t id) override;
  void ReleaseResources() override;
  void ClearEventScripts() override;
  // A member that cannot be built fails the whole load: records carry no
  // length, so nothing after it could be read.
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void DibIndexChanged(TDibBaseObj* dib, int index) override;
  void DibAssigned(TDibBaseObj* dib, int index) override;
  void Prepare() override;
  bool MouseMove(int x, int y) override;
  bool MouseDown(int x, int y) override;
  bool MouseUp(int x, int y) override;
  bool MouseWheel(int delta) override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;
  bool UsesDibObject(const TDibBaseObj* dib) const override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TAniGroupObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  template <typename F>
  bool AnyMember(F&& f) const;
  template <typename F>
  bool FromFront(F&& f);
};

}  // namespace vxscene

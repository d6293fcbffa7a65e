// The process-wide registry of host-object handlers: one handler per object
// kind the editor keeps opaque. Every editor host control of the process
// routes the editor's object notifications to the handler of the object's
// kind, and falls back to its own events without one.
#pragma once

#include <memory>
#include <span>

#include "platform/base/WinTypes.h"
#include "platform/vcl/graphics/Graphics.h"
#include "ui/editwire/EditorMessages.h"

namespace vxhosts {

// The editor's records as they travel: the 200-byte object header, and the
// draw record (header, then the draw fields of EditorMessages.h). Obj is the
// handler's own 32-bit value for one object (a handle of its own table,
// never an address); the editor keeps it and hands it back.
using TObjectInfoBytes = std::span<BYTE, vxedit::objectinfo::kRecordSize>;
using TExObjMessageBytes = std::span<BYTE, vxedit::exobjmessage::kRecordSize>;
using TExObjDrawBytes = std::span<BYTE, vxedit::exobjdraw::kRecordSize>;

class TExternalObj {
 public:
  virtual ~TExternalObj() = default;

  // The object kind this handler serves.
  virtual WORD TypeCode() const = 0;
  // A new object for an editor whose host window is ownerWnd.
  virtual void CreateData(HWND ownerWnd, DWORD& obj, TObjectInfoBytes info, bool& accept) = 0;
  virtual void InitFrom(DWORD source, DWORD& dest, TObjectInfoBytes info) = 0;
  virtual void FreeData(DWORD obj) = 0;
  // buffer holds the object's stored bytes, info's data size of them.
  virtual void GetData(HWND editorWnd, const BYTE* buffer, TObjectInfoBytes info, DWORD& obj) = 0;
  // buffer takes info's data size of bytes.
  virtual void SetData(BYTE* buffer, DWORD obj, TObjectInfoBytes info) = 0;
  virtual void Draw(DWORD obj, TExObjDrawBytes drawData) = 0;
  virtual void Action(DWORD a, DWORD b, DWORD c, HWND editorWnd, TExObjDrawBytes record) = 0;
  // Nonzero when the object changed.
  virtual LONG Modify(DWORD obj, TExObjMessageBytes record) = 0;
  // Nonzero when handled.
  virtual LONG MouseDown(DWORD obj, TExObjMessageBytes record);
  virtual LONG MouseUp(DWORD obj, TExObjMessageBytes record);
};

// Appends the handler, which the registry then owns, and gives its kind; 0
// for none. A second handler of a kind is kept but never found.
WORD RegisterExternalObj(std::unique_ptr<TExternalObj> handler);
// The first handler of the kind; nil when none.
TExternalObj* FindExternalObj(WORD kind);
void FreeExternalObjs();

// The colours of the dialogs a handler opens: the control's own, set before
// it creates, modifies or takes a press on an object.
extern TColor HostBackColor;
extern TColor HostHighColor;
extern TColor HostShadColor;

}  // namespace vxhosts

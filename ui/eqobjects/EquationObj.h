// Equations in documents (kind 257): made and edited in the formula editor
// window, stored, laid out and drawn by the equation library. An object's
// value is the library's equation handle.
#pragma once

#include "ui/edithost/ExternalObjects.h"

namespace vxeqobjects {

class TEquationObj final : public vxhosts::TExternalObj {
 public:
  WORD TypeCode() const override;
  void CreateData(HWND ownerWnd, DWORD& obj, vxhosts::TObjectInfoBytes info, bool& accept) override;
  void InitFrom(DWORD, DWORD&, vxhosts::TObjectInfoBytes) override {}
  void FreeData(DWORD obj) override;
  void GetData(HWND editorWnd, const BYTE* buffer, vxhosts::TObjectInfoBytes info, DWORD& obj) override;
  void SetData(BYTE* buffer, DWORD obj, vxhosts::TObjectInfoBytes info) override;
  void Draw(DWORD obj, vxhosts::TExObjDrawBytes drawData) override;
  void Action(DWORD, DWORD, DWORD, HWND, vxhosts::TExObjDrawBytes) override {}
  LONG Modify(DWORD obj, vxhosts::TExObjMessageBytes record) override;
};

}  // namespace vxeqobjects

// Equation-list choices in documents (kind 258). An object's value is a
// handle of the selectors' table, never an address.
#pragma once

#include "ui/edithost/ExternalObjects.h"
#include "ui/eqobjects/EQListSelector.h"

namespace vxeqobjects {

class TEQListObj final : public vxhosts::TExternalObj {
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
  LONG MouseDown(DWORD obj, vxhosts::TExObjMessageBytes record) override;
};

// The selector behind an object's value; nil for a stale or made-up one.
TEQListSelector* FindSelector(DWORD obj);
// How many selectors live.
std::size_t SelectorCount();

}  // namespace vxeqobjects

// Host objects of the program's kinds for documents made by the tests:
// equation-list choices and an equation, placed as the editor stores them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/modules/Modules.h"
#include "testsupport/editor/EditorDocuments.h"
#include "testsupport/equations/FractionFormula.h"
#include "ui/edithost/EditorLibrary.h"
#include "ui/eqobjects/EqListData.h"
#include "ui/eqobjects/EquationLibrary.h"
#include "ui/eqobjects/EquationObjects.h"
#include "ui/eqobjects/ObjectHeader.h"

inline TPlacedObject PlacedObject(WORD kind, BYTE id, std::vector<BYTE> data) {
  TPlacedObject object;
  le::Put16(&object.Header[vxedit::objectinfo::kKindAt], kind);
  object.Header[vxedit::objectinfo::kIdAt] = id;
  le::Put32(&object.Header[vxedit::objectinfo::kDataSizeAt], DWORD(data.size()));
  object.Data = std::move(data);
  return object;
}

inline TPlacedObject ListObject(BYTE id, const vxeqobjects::TEqListData& data) {
  std::vector<BYTE> bytes(vxeqobjects::EqListDataSize(data));
  vxeqobjects::WriteEqListData(data, bytes.data());
  return PlacedObject(vxeqobjects::EXOBJ_KIND_EQLIST, id, std::move(bytes));
}

// The formula's stored bytes, made through the equation library beside the
// test.
inline TPlacedObject EquationObject(BYTE id) {
  const HMODULE library = LoadLibraryA(ProgramFolderPath(vxeqobjects::kEquationLibraryFile).c_str());
  const auto importFrom = reinterpret_cast<eqImportFromProc*>(GetProcAddress(library, "eqImportFrom"));
  const vxeqobjects::TEquationExports* eqs = vxeqobjects::EquationExports();
  const DWORD eq = eqs->CreateEquation();
  std::int32_t position = 1;
  importFrom(eq, kFractionFormula, &position);
  std::vector<BYTE> bytes(std::size_t(eqs->GetDataSize(eq)));
  eqs->SaveToBuffer(eq, bytes.data());
  eqs->FreeEquation(eq);
  return PlacedObject(vxeqobjects::kEquationKind, id, std::move(bytes));
}

// The editor and equation libraries lie beside the test, and the program's
// host objects are registered as at its start.
inline ::testing::AssertionResult EquationObjectsReady() {
  if (vxhosts::EditInstance() == 0)
    return ::testing::AssertionFailure() << "no editor library beside the test";
  if (vxeqobjects::EquationExports() == nullptr)
    return ::testing::AssertionFailure() << "no equation library beside the test";
  vxeqobjects::RegisterEquationObjects();
  return ::testing::AssertionSuccess();
}

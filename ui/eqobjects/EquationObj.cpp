#include "ui/eqobjects/EquationObj.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/windows/WinUser.h"
#include "ui/eqobjects/EquationLibrary.h"
#include "ui/eqobjects/ObjectHeader.h"

namespace vxeqobjects {

using namespace vxedit;

namespace {

constexpr char kEquationFace[] = "Palatino Linotype";
constexpr int kEquationPoints = 11;

void SetFormColors(const TEquationExports& eqs) {
  eqs.SetFormColors(ColorToRGB(vxhosts::HostBackColor), ColorToRGB(vxhosts::HostHighColor),
                    ColorToRGB(vxhosts::HostShadColor));
}

// A document draws its equations in one face, size and colour, which an
// equation read from its stored bytes takes. One made or changed in the
// formula editor takes them too: reading the document again, as an undo
// does, then draws it at the size it had.
TObjectSizes InDocumentFace(const TEquationExports& eqs, DWORD obj) {
  eqs.SetFontName(obj, kEquationFace);
  eqs.SetFontSize(obj, kEquationPoints);
  eqs.SetColor(obj, RGB(0, 0, 0));
  const HDC screen = GetDC(0);
  eqs.SetCanvas(obj, screen);
  eqs.Invalidate(obj);
  const TObjectSizes sizes{eqs.GetWidth(obj), eqs.GetBaseline(obj) + eqs.GetAboveHeight(obj) - 1,
                           eqs.GetBelowHeight(obj), DWORD(std::max(eqs.GetDataSize(obj), 0))};
  ReleaseDC(0, screen);
  return sizes;
}

}  // namespace

WORD TEquationObj::TypeCode() const { return kEquationKind; }

void TEquationObj::CreateData(HWND, DWORD& obj, vxhosts::TObjectInfoBytes info, bool& accept) {
  const TEquationExports* eqs = EquationExports();
  if (eqs == nullptr) return;
  SetFormColors(*eqs);
  DWORD equation = 0;
  if (eqs->CreateForEditor(&equation, info.data()) == 0) return;
  obj = equation;
  accept = true;
  WriteObjectHeader(info, kEquationKind, InDocumentFace(*eqs, equation));
}

void TEquationObj::FreeData(DWORD obj) {
  if (const TEquationExports* eqs = EquationExports()) eqs->FreeEquation(obj);
}

// The stored size is the equation's own: an older stored form is written
// back in the current one, whose size may differ.
void TEquationObj::GetData(HWND, const BYTE* buffer, vxhosts::TObjectInfoBytes info, DWORD& obj) {
  const TEquationExports* eqs = EquationExports();
  if (eqs == nullptr || buffer == nullptr) return;
  obj = eqs->CreateEquation();
  eqs->LoadFromBufferSized(obj, buffer, ObjectDataSize(info));
  WriteObjectHeader(info, kEquationKind, InDocumentFace(*eqs, obj));
}

// Never more than the buffer the editor made for the object.
void TEquationObj::SetData(BYTE* buffer, DWORD obj, vxhosts::TObjectInfoBytes info) {
  const TEquationExports* eqs = EquationExports();
  if (eqs == nullptr || buffer == nullptr) return;
  const std::int32_t size = eqs->GetDataSize(obj);
  if (size <= 0) return;
  std::vector<BYTE> saved(std::size_t(size), 0);
  eqs->SaveToBuffer(obj, saved.data());
  std::memcpy(buffer, saved.data(), std::min<std::size_t>(saved.size(), ObjectDataSize(info)));
}

void TEquationObj::Draw(DWORD obj, vxhosts::TExObjDrawBytes drawData) {
  const TEquationExports* eqs = EquationExports();
  if (eqs == nullptr) return;
  const auto field = [&](std::size_t at) { return std::int32_t(le::Get32(drawData.data() + at)); };
  eqs->SetCanvas(obj, HDC(field(exobjdraw::kDcAt)));
  eqs->SetBasePoint(obj, field(exobjdraw::kXAt), field(exobjdraw::kYAt) - eqs->GetBaseline(obj) + 1);
  eqs->Draw(obj);
}

LONG TEquationObj::Modify(DWORD obj, vxhosts::TExObjMessageBytes record) {
  const TEquationExports* eqs = EquationExports();
  if (eqs == nullptr) return 0;
  SetFormColors(*eqs);
  const LONG changed = eqs->ModifyFromEditor(obj, record.data());
  if (changed != 0)
    WriteObjectHeader(RecordHeader(record), kEquationKind,
                      InDocumentFace(*eqs, le::Get32(record.data() + exobjmessage::kHandleAt)));
  le::Put16(RecordHeader(record).data() + objectinfo::kKindAt, kEquationKind);
  return changed;
}

}  // namespace vxeqobjects

/*
 * Connects equation-list choices to the editor through handles: one table owns the selectors, and
 * an object's value is its selector's handle there. Creating and loading both end in AddSelector,
 * which measures the list and writes the object header from the result. Saving, drawing, editing
 * and clicking look the selector up first and do nothing for a handle the table does not know.
 * FreeData takes the selector out of the table.
 */
#include "ui/eqobjects/EQListObj.h"

#include "platform/base/ByteOrder.h"
#include "platform/base/HandleTable.h"
#include "ui/eqobjects/EQListFrm.h"
#include "ui/eqobjects/ObjectHeader.h"

namespace vxeqobjects {

using namespace vxedit;

namespace {

HandleTable<TEQListSelector>& Selectors() {
  static HandleTable<TEQListSelector> selectors;
  return selectors;
}

// The parts above and below the baseline must add up to LineHeight. With an ascent of 12 and a
// line height of 24 they are 16 and 8; the 4 is the frame padding over the text.
TObjectSizes SizesOf(const TEQListSelector& selector) {
  const RECT& rect = selector.Rect();
  return {rect.right - rect.left, selector.Ascent() + 4, selector.LineHeight() - selector.Ascent() - 4,
          EqListDataSize(selector.Data())};
}

// A new selector in the table, its header written.
DWORD AddSelector(HWND editorWnd, const TEqListData& data, vxhosts::TObjectInfoBytes info) {
  auto selector = std::make_unique<TEQListSelector>(editorWnd);
  selector->Assign(data);
  WriteObjectHeader(info, EXOBJ_KIND_EQLIST, SizesOf(*selector));
  return Selectors().Add(std::move(selector));
}

}  // namespace

TEQListSelector* FindSelector(DWORD obj) { return Selectors().Find(obj); }
std::size_t SelectorCount() { return Selectors().Count(); }

WORD TEQListObj::TypeCode() const { return EXOBJ_KIND_EQLIST; }

void TEQListObj::CreateData(HWND ownerWnd, DWORD& obj, vxhosts::TObjectInfoBytes info, bool& accept) {
  const std::optional<TEqListData> data = EditEqList(nullptr);
  if (!data) return;
  obj = AddSelector(ownerWnd, *data, info);
  accept = true;
}

void TEQListObj::FreeData(DWORD obj) { Selectors().Remove(obj); }

void TEQListObj::GetData(HWND editorWnd, const BYTE* buffer, vxhosts::TObjectInfoBytes info, DWORD& obj) {
  if (buffer == nullptr) return;
  const std::optional<TEqListData> data = ReadEqListData({buffer, ObjectDataSize(info)});
  // A refused block leaves obj and the header as the caller passed them.
  if (data) obj = AddSelector(editorWnd, *data, info);
}

void TEQListObj::SetData(BYTE* buffer, DWORD obj, vxhosts::TObjectInfoBytes info) {
  const TEQListSelector* selector = FindSelector(obj);
  if (selector == nullptr || buffer == nullptr) return;
  const TEqListData data = selector->Data();
  // The header's size is taken as the room in the buffer, so a larger list is not written at all
  // rather than cut in the middle of an entry.
  if (EqListDataSize(data) <= ObjectDataSize(info)) WriteEqListData(data, buffer);
}

void TEQListObj::Draw(DWORD obj, vxhosts::TExObjDrawBytes drawData) {
  TEQListSelector* selector = FindSelector(obj);
  if (selector == nullptr) return;
  const auto field = [&](std::size_t at) { return std::int32_t(le::Get32(drawData.data() + at)); };
  // Inverse of SizesOf: the top goes up by the ascent and the 4 of padding, which puts the entry's
  // baseline on the given y.
  selector->MoveTo(field(exobjdraw::kXAt), field(exobjdraw::kYAt) - selector->Ascent() - 4);
  selector->Draw(HDC(field(exobjdraw::kDcAt)));
}

LONG TEQListObj::Modify(DWORD obj, vxhosts::TExObjMessageBytes record) {
  TEQListSelector* selector = FindSelector(obj);
  if (selector == nullptr) return 0;
  const TEqListData start = selector->Data();
  const std::optional<TEqListData> data = EditEqList(&start);
  if (!data) return 0;
  // Reached on OK alone, so a cancelled dialog keeps the pupil's choice. Assign measures anew and
  // must come before the header, which takes its sizes from the selector.
  selector->Assign(*data);
  WriteObjectHeader(RecordHeader(record), EXOBJ_KIND_EQLIST, SizesOf(*selector));
  return 1;
}

LONG TEQListObj::MouseDown(DWORD obj, vxhosts::TExObjMessageBytes) {
  TEQListSelector* selector = FindSelector(obj);
  if (selector == nullptr) return 0;
  selector->Open();
  return 1;
}

}  // namespace vxeqobjects

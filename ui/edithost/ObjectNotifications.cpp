// How an editor host control answers the editor's host-object
// notifications: the handler registered for the object's kind, else the
// control's object events. Only the fields named in EditorMessages.h are
// read or written; a notification without its record answers 0.
#include <cstring>
#include <utility>

#include "platform/base/ByteOrder.h"
#include "platform/gdi/Gdi.h"
#include "ui/edithost/CustomFormatEditor.h"

namespace vxhosts {

using namespace vxedit;

namespace {

// The caller must name the size of the notification's own record, and lParam must not be 0, which
// ObjectNotification rules out before it runs a route.
template <std::size_t Size>
std::span<BYTE, Size> Record(LPARAM lParam) {
  return std::span<BYTE, Size>(reinterpret_cast<BYTE*>(lParam), Size);
}
// The object header lies inside the message record. The result is a view, so what a handler writes
// through it lands in the editor's record.
TObjectInfoBytes MessageInfo(TExObjMessageBytes record) {
  return record.subspan<exobjmessage::kInfoAt, objectinfo::kRecordSize>();
}
WORD KindOf(TObjectInfoBytes info) { return le::Get16(info.data() + objectinfo::kKindAt); }
DWORD Field(std::span<const BYTE> record, std::size_t at) { return le::Get32(record.data() + at); }

// Runs draw in the device context's saved state, so that a handler's
// selections and modes never reach the editor's drawing.
template <class Draw>
void InSavedState(HDC dc, Draw draw) {
  // SaveDC gives 0 when it fails; there is then no state to go back to and RestoreDC is skipped.
  const int saved = SaveDC(dc);
  draw();
  if (saved != 0) RestoreDC(dc, saved);
}

}  // namespace

bool TCustomFormatEditor::ObjectNotification(TMessage& message) {
  using TRoute = void (TCustomFormatEditor::*)(TMessage&);
  // Modify, mouse down and mouse up share one route, which tells them apart again by the message
  // number.
  static constexpr std::pair<UINT, TRoute> kRoutes[] = {
      {FEN_EXOBJCREATE, &TCustomFormatEditor::ExObjCreate},
      {FEN_EXOBJFREE, &TCustomFormatEditor::ExObjFree},
      {FEN_EXOBJGETDATA, &TCustomFormatEditor::ExObjGetData},
      {FEN_EXOBJSETDATA, &TCustomFormatEditor::ExObjSetData},
      {FEN_EXOBJDRAW, &TCustomFormatEditor::ExObjDraw},
      {FEN_EXOBJACTION, &TCustomFormatEditor::ExObjAction},
      {FEN_EXOBJINITFROM, &TCustomFormatEditor::ExObjInitFrom},
      {FEN_EXOBJMODIFY, &TCustomFormatEditor::ExObjAnswer},
      {FEN_EXOBJMOUSEDOWN, &TCustomFormatEditor::ExObjAnswer},
      {FEN_EXOBJMOUSEUP, &TCustomFormatEditor::ExObjAnswer},
  };
  for (const auto& [notification, route] : kRoutes) {
    if (notification != message.Msg) continue;
    // Cleared before the route runs, so a route that returns early answers 0. The message counts
    // as answered even without a record, and true keeps it from being handled further as something
    // else.
    message.Result = 0;
    if (message.LParam != 0) (this->*route)(message);
    return true;
  }
  return false;
}

// These colours are shared by the whole process, so they are set right before a handler call that
// needs them; another control may have put its own there since the last time.
void TCustomFormatEditor::SetHostColors() const {
  HostBackColor = BackColor();
  HostHighColor = HighColor();
  HostShadColor = ShadColor();
}

void TCustomFormatEditor::ExObjCreate(TMessage& message) {
  const auto record = Record<exobjmessage::kRecordSize>(message.LParam);
  const WORD kind = LOWORD(message.WParam);
  TExternalObj* handler = FindExternalObj(kind);
  DWORD obj = 0;
  bool accept = false;
  // The handler fills this zeroed local header, not the editor's record, so a refused creation
  // leaves the record as it was.
  std::array<BYTE, objectinfo::kRecordSize> info{};
  if (handler != nullptr) {
    SetHostColors();
    handler->CreateData(HWND(Field(record, exobjmessage::kWindowAt)), obj, info, accept);
  } else if (OnExObjCreate) {
    OnExObjCreate(this, kind, obj, info, accept);
  }
  if (!accept) return;
  le::Put32(record.data() + exobjmessage::kHandleAt, obj);
  std::memcpy(record.data() + exobjmessage::kInfoAt, info.data(), info.size());
  // Must follow the copy, which would overwrite it: the stored kind is the one the editor asked
  // for, whatever the handler left in that field.
  le::Put16(record.data() + exobjmessage::kInfoAt + objectinfo::kKindAt, kind);
  message.Result = 1;
}

// Here LParam points at the bare object header, not at a message record, and the object's value
// comes in WParam.
void TCustomFormatEditor::ExObjFree(TMessage& message) {
  const auto info = Record<objectinfo::kRecordSize>(message.LParam);
  const WORD kind = KindOf(info);
  const DWORD obj = DWORD(message.WParam);
  if (TExternalObj* handler = FindExternalObj(kind))
    handler->FreeData(obj);
  else if (OnExObjFree)
    OnExObjFree(this, obj, kind);
}

void TCustomFormatEditor::ExObjGetData(TMessage& message) {
  const auto record = Record<exobjmessage::kRecordSize>(message.LParam);
  const auto info = MessageInfo(record);
  const auto* buffer = reinterpret_cast<const BYTE*>(message.WParam);
  DWORD obj = 0;
  if (TExternalObj* handler = FindExternalObj(KindOf(info)))
    handler->GetData(Handle(), buffer, info, obj);
  else if (OnExObjGetData)
    OnExObjGetData(this, buffer, obj, info);
  else
    return;
  // Reached only when a handler or the event ran. The field then takes obj even if it is still 0;
  // with neither, the early return leaves the field alone.
  le::Put32(record.data() + exobjmessage::kHandleAt, obj);
}

void TCustomFormatEditor::ExObjSetData(TMessage& message) {
  const auto record = Record<exobjmessage::kRecordSize>(message.LParam);
  const auto info = MessageInfo(record);
  auto* buffer = reinterpret_cast<BYTE*>(message.WParam);
  // The reverse of ExObjGetData: the object's value is read from the record, and the buffer is the
  // output.
  const DWORD obj = Field(record, exobjmessage::kHandleAt);
  if (TExternalObj* handler = FindExternalObj(KindOf(info)))
    handler->SetData(buffer, obj, info);
  else if (OnExObjSetData)
    OnExObjSetData(this, buffer, obj, info);
}

void TCustomFormatEditor::ExObjDraw(TMessage& message) {
  const auto record = Record<exobjdraw::kRecordSize>(message.LParam);
  // The draw record begins with the object header, so its first bytes give the kind, while the
  // handler receives the whole record.
  const auto info = record.first<objectinfo::kRecordSize>();
  const DWORD obj = Field(record, exobjdraw::kHandleAt);
  const HDC dc = HDC(Field(record, exobjdraw::kDcAt));
  if (TExternalObj* handler = FindExternalObj(KindOf(info)))
    InSavedState(dc, [&] { handler->Draw(obj, record); });
  else if (OnExObjDraw)
    InSavedState(dc, [&] { OnExObjDraw(this, obj, record); });
}

void TCustomFormatEditor::ExObjAction(TMessage& message) {
  const auto record = Record<exobjdraw::kRecordSize>(message.LParam);
  const auto info = record.first<objectinfo::kRecordSize>();
  // The field that holds the device context when drawing is passed to a handler as a plain number
  // here; only the event takes it as an HDC.
  const DWORD argument = Field(record, exobjdraw::kDcAt);
  const DWORD x = Field(record, exobjdraw::kDrawXAt);
  const DWORD y = Field(record, exobjdraw::kDrawYAt);
  if (TExternalObj* handler = FindExternalObj(KindOf(info)))
    handler->Action(argument, x, y, Handle(), record);
  else if (OnExObjAction)
    OnExObjAction(this, HDC(argument), int(x), int(y), Handle(), record);
}

void TCustomFormatEditor::ExObjInitFrom(TMessage& message) {
  const auto record = Record<exobjmessage::kRecordSize>(message.LParam);
  const auto info = MessageInfo(record);
  // One field serves both ways: it holds the source object on entry and takes the new object
  // afterwards, so the source must be read before the call.
  const DWORD source = Field(record, exobjmessage::kHandleAt);
  DWORD dest = 0;
  if (TExternalObj* handler = FindExternalObj(KindOf(info)))
    handler->InitFrom(source, dest, info);
  else if (OnExObjInitFrom)
    OnExObjInitFrom(this, source, dest, info);
  else
    return;
  le::Put32(record.data() + exobjmessage::kHandleAt, dest);
}

// Modify, mouse down and mouse up: only a handler answers them.
void TCustomFormatEditor::ExObjAnswer(TMessage& message) {
  const auto record = Record<exobjmessage::kRecordSize>(message.LParam);
  TExternalObj* handler = FindExternalObj(KindOf(MessageInfo(record)));
  // The answer stays the 0 that ObjectNotification set.
  if (handler == nullptr) return;
  const DWORD obj = Field(record, exobjmessage::kHandleAt);
  switch (message.Msg) {
    case FEN_EXOBJMODIFY:
      SetHostColors();
      message.Result = handler->Modify(obj, record);
      break;
    case FEN_EXOBJMOUSEDOWN:
      SetHostColors();
      message.Result = handler->MouseDown(obj, record);
      break;
    // Only mouse up is left, as the route table sends just three messages here. It is the one of
    // them that does not set the host colours.
    default:
      message.Result = handler->MouseUp(obj, record);
      break;
  }
}

}  // namespace vxhosts

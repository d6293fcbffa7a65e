/*
 * Hands each operation on a host object to the editor window as a message with a packed record,
 * and reads the host's answer from that same record. CreateNew, LoadData and CopyFrom can obtain
 * the host's handle; a handle of 0 means that no host has taken the object, and then the bytes
 * kept in stored_ stand for it. Drawing, actions and mouse events send the handle along, and the
 * destructor gives it back.
 */
#include "editor/objects/ExternalObject.h"

#include <algorithm>
#include <cstring>

#include "platform/windows/WinUser.h"

namespace vxedit {

TExternalObj::~TExternalObj() {
  if (handle_ != 0) Notify(FEN_EXOBJFREE, handle_, PackedInfo());
}

// SendMessageW returns only after the window has handled the message, so records on the caller's
// stack can be filled by the host and read afterwards. Without a window the answer is 0, which
// callers take as not created, not handled or not changed.
LRESULT TExternalObj::Notify(UINT message, WPARAM wParam, const void* record) const {
  const HWND window = settings_.Window;
  return window == 0 ? 0 : SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(record));
}

// The id stays the object's own whatever the host wrote, because the U+0001 in the text finds its
// object by it.
void TExternalObj::TakeBack(const TExObjMessageRec& record) {
  const BYTE id = Info.Id;
  handle_ = ExObjMessageHandle(record);
  Info = ExObjMessageInfo(record);
  Info.Id = id;
  NaturalWidth = Info.Width;
  NaturalHeight = Info.Height;
}

bool TExternalObj::CreateNew(WORD kind) {
  Info.Kind = kind;
  // The host gets a header with default values apart from kind and id; size and data size come
  // from its answer.
  TObjectInfo zero;
  zero.Kind = kind;
  zero.Id = Info.Id;
  TExObjMessageRec record = MakeExObjMessage(0, zero, settings_.Window);
  if (Notify(FEN_EXOBJCREATE, kind, record.data()) == 0) return false;
  TakeBack(record);
  Info.Kind = kind;
  return true;
}

bool TExternalObj::LoadData(std::span<const BYTE> data) {
  stored_.assign(data.begin(), data.end());
  NaturalWidth = Info.Width;
  NaturalHeight = Info.Height;
  TExObjMessageRec record = MakeExObjMessage(0, Info);
  Notify(FEN_EXOBJGETDATA, reinterpret_cast<WPARAM>(stored_.data()), record.data());
  // A handle still 0 means that nobody took the data; the header then stays as it was and loading
  // succeeds all the same.
  if (ExObjMessageHandle(record) != 0) TakeBack(record);
  // What the host reads is stored as it was, whatever size it reports.
  Info.DataSize = DWORD(stored_.size());
  return true;
}

bool TExternalObj::CopyFrom(const TObjectItem& source) {
  TObjectItem::CopyFrom(source);
  // The cast is unchecked: the source must be a host object too.
  const auto& host = static_cast<const TExternalObj&>(source);
  stored_ = host.stored_;
  TExObjMessageRec record = MakeExObjMessage(host.handle_, host.Info);
  Notify(FEN_EXOBJINITFROM, 0, record.data());
  if (ExObjMessageHandle(record) != 0) TakeBack(record);
  return true;
}

TExObjDrawRec TExternalObj::DrawRecord(const TExObjDrawArgs& args) const {
  TExObjDrawArgs all = args;
  all.Handle = handle_;
  all.DrawX = DrawX;
  all.DrawY = DrawY;
  return MakeExObjDraw(Info, all);
}

void TExternalObj::Draw(HDC dc, int x, int y) {
  TObjectItem::Draw(dc, x, y);
  TExObjDrawRec record = DrawRecord({.DcOrArgument = dc,
                                     .X = x,
                                     .Y = y,
                                     .PictureMode = settings_.PictureMode,
                                     .Printing = BYTE(settings_.Printing)});
  Notify(FEN_EXOBJDRAW, 0, record.data());
}

void TExternalObj::DoAction(HDC dc) {
  TExObjDrawRec record = DrawRecord({.DcOrArgument = dc});
  Notify(FEN_EXOBJACTION, 0, record.data());
}

bool TExternalObj::Mouse(UINT message, int x, int y) {
  // MAKELONG keeps the low 16 bits of each coordinate: x 10 and y 20 travel as 20 * 65536 + 10 =
  // 1310730.
  TExObjMessageRec record = MakeExObjMessage(handle_, Info, settings_.Window, MAKELONG(x, y));
  return Notify(message, handle_, record.data()) != 0;
}

bool TExternalObj::MouseDown(int x, int y) {
  // The base class sees the click only when the host answers 0.
  return Mouse(FEN_EXOBJMOUSEDOWN, x, y) || TObjectItem::MouseDown(x, y);
}

bool TExternalObj::MouseUp(int x, int y) {
  return Mouse(FEN_EXOBJMOUSEUP, x, y) || TObjectItem::MouseUp(x, y);
}

bool TExternalObj::EditProperties() {
  if (!Drawn) return false;
  TExObjMessageRec record = MakeExObjMessage(handle_, Info);
  if (Notify(FEN_EXOBJMODIFY, handle_, record.data()) == 0) return false;
  TakeBack(record);
  return true;
}

std::size_t TExternalObj::DataBytes() const {
  if (Info.Linked) return 0;
  // With a handle the size last agreed with the host counts, which can differ from the bytes once
  // read.
  return handle_ != 0 ? Info.DataSize : stored_.size();
}

void TExternalObj::WriteData(BYTE* out) const {
  const std::size_t size = DataBytes();
  if (size == 0) return;
  // An object the host has just made has no stored bytes yet.
  if (!stored_.empty()) std::memcpy(out, stored_.data(), std::min(size, stored_.size()));
  if (handle_ == 0) return;
  TExObjMessageRec record = MakeExObjMessage(handle_, Info);
  // The host writes over the stored bytes copied above, so they remain if it does not answer. With
  // 100 stored bytes and a reported size of 140, 100 are copied and the host is handed the whole
  // buffer.
  Notify(FEN_EXOBJSETDATA, reinterpret_cast<WPARAM>(out), record.data());
}

}  // namespace vxedit

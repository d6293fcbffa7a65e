/*
 * Translates object headers and host records between structs and packed little-endian bytes, one
 * field at a time, so the layout does not depend on how the compiler pads a struct. The full
 * header and the generation-3 header share one reader for their common first part. Both host
 * records embed the full header, so a host sees the same layout as a stored document. The
 * functions check no buffer sizes: callers must pass records of full length.
 */
#include "editor/objects/ObjectInfo.h"

#include <algorithm>
#include <cstring>

#include "editor/model/StoredLengths.h"
#include "platform/base/ByteOrder.h"

namespace vxedit {

namespace {

constexpr std::size_t kIdAt = objectinfo::kIdAt;
// Fields follow one another without padding: the name's 129 bytes from 3 end at 132, where the
// width starts, so many fields are unaligned.
constexpr std::size_t kNameAt = 3;
constexpr std::size_t kWidthAt = objectinfo::kWidthAt;
constexpr std::size_t kHeightAt = objectinfo::kHeightAt;
constexpr std::size_t kDataSizeAt = objectinfo::kDataSizeAt;
constexpr std::size_t kLinkedAt = 140;
constexpr std::size_t kActiveAt = 141;
constexpr std::size_t kDescentAt = 143;
constexpr std::size_t kFloatingAt = 145;
constexpr std::size_t kTopAt = 146;
constexpr std::size_t kSideAt = 150;
constexpr std::size_t kKindParamAt = 151;
constexpr std::size_t kLeftDistanceAt = 155;
constexpr std::size_t kTopDistanceAt = 163;
constexpr std::size_t kRightDistanceAt = 171;
constexpr std::size_t kBottomDistanceAt = 179;
constexpr std::size_t kInFlowAt = 187;
constexpr std::size_t kAnchorAt = 188;

// Message and draw record fields.
constexpr std::size_t kMessageInfoAt = exobjmessage::kInfoAt;
// Follows the 4-byte handle and the 200-byte header, at 204.
constexpr std::size_t kMessageWindowAt = exobjmessage::kWindowAt;
constexpr std::size_t kMessagePointAt = exobjmessage::kPointAt;
constexpr std::size_t kDrawHandleAt = exobjdraw::kHandleAt;
constexpr std::size_t kDrawDcAt = exobjdraw::kDcAt;
constexpr std::size_t kDrawXAt = exobjdraw::kXAt;
constexpr std::size_t kDrawYAt = exobjdraw::kYAt;
constexpr std::size_t kDrawModeAt = exobjdraw::kModeAt;
constexpr std::size_t kDrawPrintingAt = exobjdraw::kPrintingAt;
constexpr std::size_t kDrawDrawXAt = exobjdraw::kDrawXAt;
constexpr std::size_t kDrawDrawYAt = exobjdraw::kDrawYAt;

// Kind to active state: the fields the generation-3 header shares.
void ReadFirstPart(const BYTE* record, TObjectInfo& info) {
  info.Kind = le::Get16(record);
  info.Id = record[kIdAt];
  std::memcpy(info.Name.data(), record + kNameAt, kObjectNameSize);
  // A stored name may fill all 129 bytes without a terminator; the last one is forced to 0,
  // leaving at most 128 characters.
  info.Name.back() = 0;
  info.Width = le::Get16(record + kWidthAt);
  info.Height = le::Get16(record + kHeightAt);
  info.DataSize = le::Get32(record + kDataSizeAt);
  info.Linked = record[kLinkedAt];
  info.ActiveState = le::Get16(record + kActiveAt);
}

// Layout adds both distances of a side to pixel sizes.
double StoredDistance(const BYTE* field) { return SoundLength(le::GetF64(field), kMaxDistancePoints); }

}  // namespace

std::string TObjectInfo::GetName() const {
  return std::string(Name.data(), strnlen(Name.data(), Name.size()));
}

void TObjectInfo::SetName(const std::string& name) {
  // Cleared first because the whole array is written to records: the rest of a longer old name
  // would otherwise be stored behind the new one. The copy stops one byte short, so the last 0
  // stays.
  Name.fill(0);
  std::memcpy(Name.data(), name.data(), std::min(name.size(), kObjectNameSize - 1));
}

TObjectInfo ReadObjectInfo(const BYTE* record) {
  TObjectInfo info;
  ReadFirstPart(record, info);
  info.Descent = le::Get16(record + kDescentAt);
  info.Floating = record[kFloatingAt];
  info.Top = le::GetI32(record + kTopAt);
  info.Side = record[kSideAt];
  info.KindParam = le::Get32(record + kKindParamAt);
  info.LeftDistance = StoredDistance(record + kLeftDistanceAt);
  info.TopDistance = StoredDistance(record + kTopDistanceAt);
  info.RightDistance = StoredDistance(record + kRightDistanceAt);
  info.BottomDistance = StoredDistance(record + kBottomDistanceAt);
  info.InFlow = record[kInFlowAt];
  info.Anchor = le::GetI32(record + kAnchorAt);
  return info;
}

void WriteObjectInfo(const TObjectInfo& info, BYTE* record) {
  // Bytes 192 to 199 belong to no field and are written as 0 by this.
  std::memset(record, 0, kObjectInfoSize);
  le::Put16(record, info.Kind);
  record[kIdAt] = info.Id;
  std::memcpy(record + kNameAt, info.Name.data(), kObjectNameSize);
  le::Put16(record + kWidthAt, info.Width);
  le::Put16(record + kHeightAt, info.Height);
  le::Put32(record + kDataSizeAt, info.DataSize);
  record[kLinkedAt] = info.Linked;
  le::Put16(record + kActiveAt, info.ActiveState);
  le::Put16(record + kDescentAt, info.Descent);
  record[kFloatingAt] = info.Floating;
  // The cast keeps the bit pattern: a top of -5 is stored as 0xFFFFFFFB and read back as -5.
  le::Put32(record + kTopAt, DWORD(info.Top));
  record[kSideAt] = info.Side;
  le::Put32(record + kKindParamAt, info.KindParam);
  le::PutF64(record + kLeftDistanceAt, info.LeftDistance);
  le::PutF64(record + kTopDistanceAt, info.TopDistance);
  le::PutF64(record + kRightDistanceAt, info.RightDistance);
  le::PutF64(record + kBottomDistanceAt, info.BottomDistance);
  record[kInFlowAt] = info.InFlow;
  le::Put32(record + kAnchorAt, DWORD(info.Anchor));
}

// The first part ends at byte 143, so the last four bytes of this header are not read. Fields
// beyond it keep their defaults, such as distances of 2 points and a place in the text flow.
TObjectInfo ReadObjectInfo147(const BYTE* record) {
  TObjectInfo info;
  ReadFirstPart(record, info);
  return info;
}

// This form has its own offsets, with the id first. The bytes 07 40 01 F0 00 10 00 00 00 give id
// 7, width 320, height 240 and 16 bytes of data.
TObjectInfo ReadObjectInfo9(const BYTE* record) {
  TObjectInfo info;
  info.Kind = OBJ_PICTURE;
  info.Id = record[0];
  info.Width = le::Get16(record + 1);
  info.Height = le::Get16(record + 3);
  info.DataSize = le::Get32(record + 5);
  return info;
}

TExObjMessageRec MakeExObjMessage(DWORD handle, const TObjectInfo& info, HWND window, LONG point) {
  TExObjMessageRec record{};
  le::Put32(record.data(), handle);
  WriteObjectInfo(info, record.data() + kMessageInfoAt);
  le::Put32(record.data() + kMessageWindowAt, DWORD(window));
  le::Put32(record.data() + kMessagePointAt, DWORD(point));
  return record;
}

DWORD ExObjMessageHandle(const TExObjMessageRec& record) { return le::Get32(record.data()); }

// Goes through the same reader as a stored header, so a name or distance written by the host gets
// the same treatment as one from a document.
TObjectInfo ExObjMessageInfo(const TExObjMessageRec& record) {
  return ReadObjectInfo(record.data() + kMessageInfoAt);
}

// Unlike the message record, this one starts with the header and has the handle behind it, at 200.
// Code that reads the handle from a message record therefore cannot be used on it.
TExObjDrawRec MakeExObjDraw(const TObjectInfo& info, const TExObjDrawArgs& args) {
  TExObjDrawRec record{};
  WriteObjectInfo(info, record.data());
  le::Put32(record.data() + kDrawHandleAt, args.Handle);
  le::Put32(record.data() + kDrawDcAt, args.DcOrArgument);
  le::Put32(record.data() + kDrawXAt, DWORD(args.X));
  le::Put32(record.data() + kDrawYAt, DWORD(args.Y));
  le::Put32(record.data() + kDrawModeAt, args.PictureMode);
  // A single byte at 220, which puts the two last drawn coordinates at the odd offsets 221 and 225
  // and makes the record 229 bytes long.
  record[kDrawPrintingAt] = args.Printing;
  le::Put32(record.data() + kDrawDrawXAt, DWORD(args.DrawX));
  le::Put32(record.data() + kDrawDrawYAt, DWORD(args.DrawY));
  return record;
}

}  // namespace vxedit

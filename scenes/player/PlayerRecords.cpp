/*
 * Packs records field by field at fixed offsets into byte arrays of fixed size, and unpacks them
 * again, so struct padding never reaches the bytes. Each writer starts from a zeroed array. Each
 * reader checks the pointer and the length before its first load, leaves the caller's record
 * untouched when it fails, and ignores bytes past the record's size.
 */
#include "scenes/player/PlayerRecords.h"

#include <cstring>

#include "platform/base/ByteOrder.h"

namespace vxscene {

using le::Get32;
using le::GetI16;
using le::GetI32;
using le::Put16;
using le::Put32;

std::array<BYTE, kHostObjectRecordSize> WriteHostObjectRecord(const THostObjectRecord& record) {
  std::array<BYTE, kHostObjectRecordSize> bytes{};
  bytes[0] = record.Kind;
  // A negative Id goes out as its two's complement, -1 as FF FF, and the signed read in
  // ReadHostObjectRecord brings the sign back.
  Put16(&bytes[1], std::uint16_t(record.Id));
  Put32(&bytes[3], record.Object);
  return bytes;
}

bool ReadHostObjectRecord(const BYTE* bytes, std::size_t size, THostObjectRecord& record) {
  if (!bytes || size < kHostObjectRecordSize) return false;
  record.Kind = bytes[0];
  record.Id = GetI16(&bytes[1]);
  record.Object = Get32(&bytes[3]);
  return true;
}

std::array<BYTE, kTrackRecordSize> WriteTrackRecord(const TTrackRecord& record) {
  std::array<BYTE, kTrackRecordSize> bytes{};
  Put32(&bytes[0], std::uint32_t(record.Rect.left));
  Put32(&bytes[4], std::uint32_t(record.Rect.top));
  Put32(&bytes[8], std::uint32_t(record.Rect.right));
  Put32(&bytes[12], std::uint32_t(record.Rect.bottom));
  // At most 255 bytes are copied into the zeroed array, so byte 271 stays 0 and the text is always
  // terminated: a text of 300 bytes is cut to its first 255.
  std::memcpy(&bytes[16], record.Text.data(), std::min(record.Text.size(), kTrackTextSize - 1));
  return bytes;
}

bool ReadTrackRecord(const BYTE* bytes, std::size_t size, TTrackRecord& record) {
  if (!bytes || size < kTrackRecordSize) return false;
  // The search stays within the 256 text bytes and comes before any field is set, so a record
  // without a NUL changes neither Rect nor Text.
  const void* nul = std::memchr(&bytes[16], 0, kTrackTextSize);
  if (!nul) return false;
  record.Rect = {GetI32(&bytes[0]), GetI32(&bytes[4]), GetI32(&bytes[8]), GetI32(&bytes[12])};
  record.Text.assign(reinterpret_cast<const char*>(&bytes[16]), static_cast<const BYTE*>(nul) - &bytes[16]);
  return true;
}

std::array<BYTE, kUserEventRecordSize> WriteUserEventRecord(const TUserEventRecord& record) {
  std::array<BYTE, kUserEventRecordSize> bytes{};
  for (int i = 0; i < 3; ++i) Put32(&bytes[4 * i], std::uint32_t(record.Values[i]));
  return bytes;
}

bool ReadUserEventRecord(const BYTE* bytes, std::size_t size, TUserEventRecord& record) {
  if (!bytes || size < kUserEventRecordSize) return false;
  for (int i = 0; i < 3; ++i) record.Values[i] = GetI32(&bytes[4 * i]);
  return true;
}

bool ReadCursorRecord(const BYTE* bytes, std::size_t size, TCursorRecord& record) {
  if (!bytes || size < kCursorRecordSize) return false;
  record.Item = GetI32(&bytes[0]);
  record.Picture = Get32(&bytes[4]);
  record.Frames = GetI32(&bytes[8]);
  record.Delay = GetI32(&bytes[12]);
  record.HotX = GetI32(&bytes[16]);
  record.HotY = GetI32(&bytes[20]);
  return true;
}

}  // namespace vxscene

// Records that cross the player protocol in memory, packed and
// little-endian. Each reader takes the bytes and their count and fails on
// a record that does not fit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

namespace vxscene {

// DAN_TASK and DAN_MOUSEEVENT: 0 kind u8, 1 object id i16, 3 object handle u32.
constexpr std::size_t kHostObjectRecordSize = 7;
struct THostObjectRecord {
  BYTE Kind = 0;
  std::int16_t Id = 0;
  std::uint32_t Object = 0;
  bool operator==(const THostObjectRecord&) const = default;
};
std::array<BYTE, kHostObjectRecordSize> WriteHostObjectRecord(const THostObjectRecord& record);
bool ReadHostObjectRecord(const BYTE* bytes, std::size_t size, THostObjectRecord& record);

// DAN_HOTTRACK and DAN_TRACK: 0 left, 4 top, 8 right, 12 bottom (i32), 16 the
// region's text, NUL-terminated, in 256 bytes.
constexpr std::size_t kTrackRecordSize = 272;
constexpr std::size_t kTrackTextSize = 256;
struct TTrackRecord {
  RECT Rect{};
  std::string Text;  // at most 255 bytes
};
std::array<BYTE, kTrackRecordSize> WriteTrackRecord(const TTrackRecord& record);
// Fails also when the text has no NUL within its 256 bytes.
bool ReadTrackRecord(const BYTE* bytes, std::size_t size, TTrackRecord& record);

// DAN_USEREVENT: the three 32-bit arguments of RaiseEvent at 0, 4 and 8.
constexpr std::size_t kUserEventRecordSize = 12;
struct TUserEventRecord {
  std::int32_t Values[3] = {};
};
std::array<BYTE, kUserEventRecordSize> WriteUserEventRecord(const TUserEventRecord& record);
bool ReadUserEventRecord(const BYTE* bytes, std::size_t size, TUserEventRecord& record);

// DAM_ADDCURSOR and DAM_ADDLIBCURSOR: 0 item number (1-based, the library
// form), 4 picture (the add form: a global memory block holding a packed
// 8-bit DIB, which the player takes over), 8 frame count, 12 delay, 16 hot
// spot x, 20 hot spot y, each 32 bits.
constexpr std::size_t kCursorRecordSize = 24;
struct TCursorRecord {
  std::int32_t Item = 0;
  HGLOBAL Picture = 0;
  std::int32_t Frames = 1, Delay = 1, HotX = 0, HotY = 0;
};
bool ReadCursorRecord(const BYTE* bytes, std::size_t size, TCursorRecord& record);

}  // namespace vxscene

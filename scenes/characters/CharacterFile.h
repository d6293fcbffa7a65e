// The character file: a 54-byte header, a directory of named gestures, and
// the gestures themselves, each a run of 8-bit frames with alpha and an
// optional wave. The header and directory are read once; a gesture is read
// from the open file when it is played. Every size, count and offset is
// checked against the file before it is used: a file or gesture that does
// not fit is refused as a whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/base/WinTypes.h"
#include "platform/files/ReadRefusal.h"

class TStream;

namespace vxscene {

constexpr char kCharacterSignature[] = "DibCharacter";
constexpr std::int32_t kCharacterVersion1 = 0x10000;
constexpr std::int32_t kCharacterVersion2 = 0x20000;
constexpr std::size_t kCharacterHeaderSize = 54;
constexpr std::size_t kDirectoryEntrySize = 21;
constexpr std::size_t kGestureNameSize = 16;
constexpr std::size_t kFrameHeadSize = 12;
constexpr char kRestPose[] = "RestPose";

struct TCharacterHeader {
  std::int32_t Version = kCharacterVersion1;
  std::int32_t FileSize = 0;
  std::int32_t FrameWidth = 0;
  std::int32_t FrameHeight = 0;
  std::uint16_t GestureCount = 0;
};

struct TDirectoryEntry {
  std::string Name;
  std::int32_t Offset = 0;
  BYTE Reversible = 0;
};

// The fields in front of a gesture's frames.
struct TGestureHead {
  BYTE LoopMode = 0;  // 0 once, 1 back and forth, 2 repeat
  std::string EntryName;
  std::string ExitName;
};

struct TFrameData {
  std::int32_t Duration = 1;  // ticks
  std::int32_t DX = 0, DY = 0;
  std::unique_ptr<TDibBaseObj> Dib;  // 8-bit, with its alpha plane when stored
};

struct TGestureData {
  TGestureHead Head;
  std::vector<TFrameData> Frames;  // at least one
  std::vector<BYTE> Wave;          // a wave file image, or empty
};

// The checks of the readers, in the order they run; the one that refused a
// file or a gesture is LastRefusal<TCharacterGuard>().
enum class TCharacterGuard {
  None,
  Cut,         // a field runs past the stored size, or the file ends first
  Signature,   // no character signature
  Version,     // a version no reader knows
  StoredSize,  // the stored size is not the file's size
  FrameSize,   // a frame width or height outside 1..32767
  Directory,   // more directory entries than the file holds
  Offset,      // a gesture inside the directory, or without room for its head
  FrameCount,  // a gesture of no frame, or of more frames than the file holds
  Picture,     // a frame that is no 8-bit DEX picture of exactly its stored size
};

// Header and directory from the start of the file; false when the
// signature, version, stored size (it must equal the real size), frame size
// or a directory entry is wrong.
bool ReadCharacterIndex(TStream& file, TCharacterHeader& header, std::vector<TDirectoryEntry>& directory);
// The head of the entry's gesture, or the whole gesture; false when it does
// not fit the file, counts no frame or holds a frame that is not an 8-bit
// DEX picture.
bool ReadGestureHead(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry,
                     TGestureHead& head);
bool ReadGesture(TStream& file, const TCharacterHeader& header, const TDirectoryEntry& entry,
                 TGestureData& gesture);

}  // namespace vxscene

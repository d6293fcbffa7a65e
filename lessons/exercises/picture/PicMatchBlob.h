// The picture matching blob ("WPNPM"): the fill-in picture and items, then
// the buttons the pupil drags onto the targets.
//
// On disk, little-endian. Header (22 bytes): 0 "WPNPM" and its NUL,
// 6 i32 total size, 10 i32 size of the DEX picture, 14 u16 item count,
// 16 u16 button count, 18 i32 0.
// Then the picture, the item records, then button records (16 + N + D
// bytes): 0 u16 N text bytes, 2 u32 D size of the button's own DEX picture
// (0: a text button), 6 u16 frame count of its picture strip, 8 i32 X,
// 12 i32 Y, 16 N bytes of UTF-16 text with its NUL, 16 + N the DEX picture.
// A reader finds the next record by the record's size as a 16-bit number,
// so no record may reach 65,536 bytes.
#pragma once

#include "lessons/exercises/picture/DexFillingBlob.h"

constexpr SIZE_T kPicMatcherHeaderSize = 22;
constexpr SIZE_T kPicMatchButtonHeadSize = 16;
constexpr SIZE_T kMaxButtonRecordSize = 0xFFFF;

struct TPicMatchButtonRecord {
  std::u16string Text;
  // A stored 0 reads as 2 for a picture button.
  WORD FrameCount = 0;
  POINT Position{};
  std::shared_ptr<TDibBaseObj> Picture;
};

struct TPicMatcherContent {
  std::unique_ptr<TDibBaseObj> Picture;
  std::vector<TDexFieldRecord> Items;
  std::vector<TPicMatchButtonRecord> Buttons;
};

// count button records at the cursor.
std::vector<TPicMatchButtonRecord> ReadPicMatchButtons(TBlobCursor& in, SIZE_T count);
// False when a record would reach 65,536 bytes or its picture cannot be written.
bool AppendPicMatchButtons(std::vector<BYTE>& bytes, const std::vector<TPicMatchButtonRecord>& buttons);

// content changes only on Ok; every read is bounded by size.
TBlobResult ReadPicMatcher(const BYTE* bytes, SIZE_T size, TPicMatcherContent& content);
// Empty without a picture or when a record cannot be stored.
std::vector<BYTE> WritePicMatcher(TDibBaseObj* picture, const std::vector<TDexFieldRecord>& items,
                                  const std::vector<TPicMatchButtonRecord>& buttons);

// The questions of the picture questioner, as its blob carries them after
// the buttons.
//
// On disk, little-endian. Header (14 bytes): 0 "WPNQ" (not checked on
// reading), 4 u16 question count, 6 u32 0, 10 u32 0. Then per question:
// 0 u16 T text bytes, 2 u16 A answer count, 4 i32 J JPEG bytes (0: none),
// 8 i32 and 12 i32 two values carried unchanged, 16 T bytes of UTF-16 text
// with its NUL, then A answers (u16 byte count B and B bytes of UTF-16 text
// with its NUL), then the J bytes of a JPEG file.
#pragma once

#include <string>
#include <vector>

#include "lessons/exercises/picture/DexFillingBlob.h"

constexpr SIZE_T kQuestionListHeaderSize = 14;
constexpr SIZE_T kQuestionHeadSize = 16;

struct TQuestionItem {
  std::u16string Question;
  std::vector<std::u16string> Answers;
  // The pupil's reply, set by whoever asks the question.
  std::u16string Reply;
  // The JPEG file as stored; empty when the question has no picture.
  std::vector<BYTE> Jpeg;
  LONG Value1 = 0;
  LONG Value2 = 0;

  // The reply matches one of the accepted answers (case, punctuation and
  // contractions aside).
  bool IsAnswered() const;
};

// The list at the cursor.
std::vector<TQuestionItem> ReadQuestionList(TBlobCursor& in);
// False when a text does not fit its 16-bit byte count.
bool AppendQuestionList(std::vector<BYTE>& bytes, const std::vector<TQuestionItem>& questions);

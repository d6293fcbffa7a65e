// A unit's record of "Lesson.odf", read once as the unit opens: the two
// caption lines the main window shows, the record lists of its sections and
// its spoken introduction.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "lessons/app/lesson/LessonLists.h"
#include "platform/base/GlobalMemory.h"

namespace lessons {

// A global block the record owns and frees.
class TOwnedBlock {
 public:
  TOwnedBlock() = default;
  explicit TOwnedBlock(HGLOBAL block) : block_(block) {}
  TOwnedBlock(TOwnedBlock&& other) noexcept : block_(std::exchange(other.block_, 0)) {}
  TOwnedBlock& operator=(TOwnedBlock&& other) = delete;
  ~TOwnedBlock() {
    if (block_ != 0) GlobalFree(block_);
  }
  HGLOBAL Get() const { return block_; }

 private:
  HGLOBAL block_ = 0;
};

struct TLessonRecord {
  std::int32_t Lesson = 0;
  std::string EnglishCaption;
  std::u16string VietnameseCaption;
  TLessonLists Lists;
  TOwnedBlock Sound;
};

// The record `lesson`, the current record of the lesson table.
TLessonRecord ReadLessonRecord(TODFFile& lessons, std::int32_t lesson, TMainData& data);

// The English and Vietnamese caption lines of lesson record `record`:
// units 1 to 10 carry their number, later records their titles alone.
std::string EnglishCaption(std::int32_t record, int unit, const std::string& title);
std::u16string VietnameseCaption(std::int32_t record, int unit, const std::u16string& title);

}  // namespace lessons

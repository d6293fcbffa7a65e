/*
 * Gathers the lesson table's current record into one value: captions, section lists and sound
 * block. Nothing here moves the table, so the caller must first go to the record it passes as
 * `lesson`.
 */
#include "lessons/app/lesson/LessonRecord.h"

#include <charconv>
#include <cstring>

#include "platform/base/TextEncodings.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

namespace {

constexpr std::int32_t kNumberedUnits = 10;

// The unit number of the UNIT field: 0 when empty or not a number.
int UnitNumber(const char* text) {
  if (text == nullptr) return 0;
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  // The whole text must be a number: "12" gives 12, while "12a" stops early and an empty text is
  // an error, so both give 0.
  return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

TLessonRecord ReadLessonRecord(TODFFile& lessons, std::int32_t lesson, TMainData& data) {
  const int unit = UnitNumber(lessons.FieldAsString("UNIT"));
  const char* title = lessons.FieldAsString("TITLE");
  // The sound block passes straight into a TOwnedBlock, which frees it with the record.
  return TLessonRecord{lesson, EnglishCaption(lesson, unit, title != nullptr ? title : ""),
                       VietnameseCaption(lesson, unit, lessons.FieldAsWideString("VIETNAMESE")),
                       ReadLessonLists(lessons, data), TOwnedBlock(lessons.GetMemoData("SOUND"))};
}

std::string EnglishCaption(std::int32_t record, int unit, const std::string& title) {
  // The record number decides, not the unit: record 3 of unit 3 titled "Home" reads "UNIT 3:
  // Home", record 11 just "Home".
  if (record > kNumberedUnits) return title;
  return "UNIT " + std::to_string(unit) + ":  " + title;
}

std::u16string VietnameseCaption(std::int32_t record, int unit, const std::u16string& title) {
  if (record > kNumberedUnits) return title;
  return u"Bài " + Utf8ToUtf16(std::to_string(unit)) + u":  " + title;
}

}  // namespace lessons

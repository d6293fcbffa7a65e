// The record lists of a lesson: its record of "Lesson.odf" names, in one
// text field per section, the records of the other tables that make the
// section.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TODFFile;
class TODFObj;

namespace lessons {

class TMainData;

using TRecordList = std::vector<std::int32_t>;

// The seven lesson parts, in the order of their buttons and list fields.
constexpr int kLessonParts = 7;
inline constexpr const char* kLessonPartFields[kLessonParts] = {"STARTED", "LIST_READ", "SPEAK", "LISTEN",
                                                                "READ",    "WRITE",     "FOCUS"};

struct TLessonLists {
  TRecordList Grammar;
  TRecordList Testing;
  TRecordList TestingListen;
  TRecordList GameWords;
  TRecordList WordForms;
  std::array<TRecordList, kLessonParts> Parts;
  TRecordList Relax;
};

// The lists of the lesson table's current record.
TLessonLists ReadLessonLists(TODFFile& lessons, TMainData& data);

// The record count of a table, opened for the question when it is not open;
// -1 when it cannot be opened. The table is left as it was.
std::int32_t RecordCountOf(TODFObj& table);
// The record numbers a list memo of the current record names that are
// records of target.
TRecordList ReadListField(TODFFile& file, const char* field, TODFObj& target);
bool ValidRecord(TODFFile& file, std::int32_t recNo);

}  // namespace lessons

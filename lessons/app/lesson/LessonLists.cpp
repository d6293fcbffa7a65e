/*
 * Turns the list fields of a lesson record into vectors of record numbers. ReadLessonLists pairs
 * each field with the table its numbers point into, and ReadListField copies the memo to a string
 * and parses it against that table's record count. The lesson table must already stand on the
 * wanted record.
 */
#include "lessons/app/lesson/LessonLists.h"

#include <algorithm>
#include <string>

#include "lessons/app/vocabulary/VocabularyItems.h"
#include "lessons/data/MainData.h"
#include "platform/base/GlobalMemory.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

TLessonLists ReadLessonLists(TODFFile& lessons, TMainData& data) {
  TLessonLists lists;
  lists.Grammar = ReadListField(lessons, "GRAMMAR", *data.odfGrammar);
  lists.Testing = ReadListField(lessons, "TESTING", *data.odfTesting);
  lists.TestingListen = ReadListField(lessons, "TESTINGLIS", *data.odfTestingListen);
  lists.GameWords = ReadListField(lessons, "VOCABULARY", *data.odfVoc);
  lists.WordForms = ReadListField(lessons, "WORDFORM", *data.odfWordForm);
  for (int i = 0; i < kLessonParts; ++i)
    lists.Parts[std::size_t(i)] = ReadListField(lessons, kLessonPartFields[i], *data.odfContent);
  lists.Relax = ReadListField(lessons, "RELAX", *data.odfContent);
  return lists;
}

std::int32_t RecordCountOf(TODFObj& table) {
  const bool wasActive = table.Active();
  table.SetActive(true);
  const std::int32_t count = table.Active() ? table.Table()->RecordCount() : -1;
  // Closes only what this call opened, so a caller still reading the table keeps it open.
  if (!wasActive) table.SetActive(false);
  return count;
}

TRecordList ReadListField(TODFFile& file, const char* field, TODFObj& target) {
  std::int32_t count = 0;
  const HGLOBAL block = file.GetMemoData(field, &count);
  if (block == 0) return {};
  // Clamps the count at both ends: -1 gives an empty text, and a count of 500 for a block of 64
  // bytes reads 64.
  const SIZE_T size = std::min<SIZE_T>(SIZE_T(std::max(count, 0)), GlobalSize(block));
  const std::string text(static_cast<const char*>(GlobalLock(block)), size);
  GlobalUnlock(block);
  GlobalFree(block);
  return ReadRecordList(text, RecordCountOf(target));
}

// Record numbers start at 1: in a table of 10 records, 1 and 10 pass while 0 and 11 fail.
bool ValidRecord(TODFFile& file, std::int32_t recNo) { return recNo >= 1 && recNo <= file.RecordCount(); }

}  // namespace lessons

/*
 * Opens, reads, changes and searches tables made byte by byte, and compares both what the table
 * object reports and what ends up in the file. Most tests start from a table of three fruits and
 * inspect the file directly or through a second open. One record is current at a time: changes
 * stay in it until a move, a flush or the closing of the table writes them, and appended records
 * wait in the same way. With an index attached, record numbers are positions in the index and no
 * longer places in the file. Stream openers passed to the constructor stand in for failing,
 * logging or refusing disks.
 */
#include "tabledb/files/ODFFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/RealFormats.h"
#include "platform/files/FileCalls.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFIndex.h"
#include "tabledb/files/OpenTables.h"
#include "tabledb/tests/FailingStream.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

// The six-byte real format holds values such as 1.5, 3 and 4.5 exactly, so the tests may compare
// them for equality.
TBytes RealBytes(double value) {
  TBytes bytes(6, 0);
  DoubleToReal48(value, bytes.data());
  return bytes;
}

// A record is 1 + 12 + 1 + 1 + 4 + 6 + 1 + 2 = 28 bytes, the first being the deleted flag. The
// names are deliberately out of order: by name the records are 2, 3, 1. Delta's low byte is -i and
// its high byte 0xFF, which gives -256, -1 and -2 for the three records.
TTableImage FruitImage() {
  TTableImage image({{"Name", ODF_FT_STRING, 12},
                     {"Kind", ODF_FT_CHAR, 1},
                     {"Qty", ODF_FT_BYTE, 1},
                     {"Count", ODF_FT_INTEGER, 4},
                     {"Price", ODF_FT_REAL, 6, 2},
                     {"Flag", ODF_FT_BOOLEAN, 1},
                     {"Delta", ODF_FT_SMALLINT, 2}});
  const char* names[] = {"cherry", "apple", "banana"};
  for (int i = 0; i < 3; ++i) {
    image.AddRecord()
        .SetString("Name", names[i])
        .SetBytes("Kind", {static_cast<BYTE>(names[i][0])})
        .SetBytes("Qty", {static_cast<BYTE>(i + 1)})
        .SetInteger("Count", (i + 1) * 10)
        .SetBytes("Price", RealBytes(1.5 * (i + 1)))
        .SetBytes("Flag", {static_cast<BYTE>(i == 1 ? 1 : 0)})
        .SetBytes("Delta", {static_cast<BYTE>(-i), 0xFF});
  }
  return image;
}

class ODFFileTest : public TTableFolder {
 protected:
  // Writes the file anew on each call, so a test can go back to the untouched table.
  std::string Fruit() { return Write("Fruit.odf", FruitImage().Bytes()); }
  static std::string NameOf(const TODFFile& table) { return table.FieldAsString("Name"); }
};

TEST_F(ODFFileTest, OpensATableBuiltFromTheLayout) {
  TODFFile table(Fruit().c_str(), fmOpenRead);
  ASSERT_EQ(table.OpenState(), ODF_OPEN_OK);
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(table.Fields().Count, 7);
  EXPECT_EQ(table.TableName(), "Fruit");
  EXPECT_EQ(table.MemoFileName().back(), 'm');
  EXPECT_EQ(NameOf(table), "cherry");
  // Field names are matched without regard to case. FieldAsByte gives the first byte of whatever
  // the field holds, while FieldAsString gives null for a field that is not text.
  EXPECT_EQ(table.FieldAsByte("qty"), 1);
  EXPECT_EQ(table.FieldAsByte("Name"), 'c');
  EXPECT_EQ(table.FieldAsString("Qty"), nullptr);
  EXPECT_EQ(table.FieldAsSmallint("Delta"), -256);
  EXPECT_EQ(table.FieldData("Missing"), nullptr);
  EXPECT_EQ(table.FindField("COUNT")->AsInteger(), 10);
  // Field positions count from 0, record numbers from 1.
  EXPECT_EQ(table.FieldIndex("Price"), 4);
  table.GotoRecord(3);
  EXPECT_EQ(table.RecNo(), 3);
  EXPECT_EQ(NameOf(table), "banana");
  EXPECT_EQ(table.FindField("Price")->AsReal(), 4.5L);
  // Numbers outside 1 to RecordCount are ignored, and the current record stays where it was.
  table.GotoRecord(4);
  table.GotoRecord(0);
  EXPECT_EQ(table.RecNo(), 3);
}

TEST_F(ODFFileTest, EmptyTableHasNoCurrentRecord) {
  TTableImage image({{"Name", ODF_FT_STRING, 8}});
  TODFFile table(Write("Empty.odf", image.Bytes()).c_str(), fmOpenReadWrite);
  ASSERT_EQ(table.OpenState(), ODF_OPEN_OK);
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_STREQ(table.FieldAsString("Name"), "");
  table.GotoRecord(1);
  EXPECT_EQ(table.RecNo(), 0);
  EXPECT_EQ(table.Find("1"), 0);
  // Even a formula that asks for record number 0, the value RecNo has here, finds nothing, as
  // there is no record to visit.
  EXPECT_EQ(table.Find("RECNO()=0"), 0);
}

TEST_F(ODFFileTest, UnreadableFilesGiveStateMinusOneAndTakeNoSlot) {
  // Each damaged copy changes one thing in a good file, so the guard that answers is the one for
  // that value. The header keeps its own size at 23, the record size at 25 and the field list from
  // 28; a field's place in the record is 12 bytes into its entry.
  const TBytes good = FruitImage().Bytes();
  TBytes badSignature = good;
  badSignature[3] = 'x';
  TBytes hugeHeader = good;
  le::Put16(hugeHeader.data() + 23, 60000);
  TBytes smallHeader = good;
  le::Put16(smallHeader.data() + 23, 20);
  TBytes zeroRecordSize = good;
  le::Put16(zeroRecordSize.data() + 25, 0);
  TBytes fieldOutside = good;
  // Bytes 27 to 38 would be needed, but a record ends at 27.
  le::Put32(fieldOutside.data() + 28 + 12, 27);  // Name at 27, 12 wide, in a 28-byte record
  TBytes fieldAtFlag = good;
  // Offset 0 of a record belongs to the deleted flag, so no field may start there.
  le::Put32(fieldAtFlag.data() + 28 + 12, 0);
  struct BadFile {
    const char* what;
    TBytes bytes;
    TODFGuard guard;
  };
  using enum TODFGuard;
  const BadFile files[] = {
      {"garbage", TBytes(200, 0xA5), Signature},
      {"empty", TBytes(), Header},
      {"truncated header", TBytes(good.begin(), good.begin() + 20), Header},
      {"truncated fields", TBytes(good.begin(), good.begin() + 60), HeaderSize},
      {"bad signature", badSignature, Signature},
      {"header beyond file", hugeHeader, HeaderSize},
      {"header below 28", smallHeader, HeaderSize},
      {"record size 0", zeroRecordSize, RecordSize},
      {"field outside record", fieldOutside, Field},
      {"field on deleted flag", fieldAtFlag, Field},
  };
  // Taken before the loop and compared while each refused table still exists: a failed open must
  // not hold a slot even for the life of its object.
  const std::int32_t freeSlot = FreeTableSlot();
  for (const auto& [what, bytes, guard] : files) {
    TODFFile table(Write("Bad.odf", bytes).c_str(), fmOpenReadWrite);
    EXPECT_EQ(table.OpenState(), ODF_OPEN_FAILED) << what;
    EXPECT_EQ(LastRefusal<TODFGuard>(), guard) << what;
    EXPECT_EQ(table.RecordCount(), 0) << what;
    EXPECT_EQ(FreeTableSlot(), freeSlot) << what;
    // The open was for writing, so this also shows that a refused file is left as it was.
    EXPECT_EQ(Read("Bad.odf"), bytes) << what;
  }
  TODFFile missing(PathOf("Missing.odf").c_str(), fmOpenRead);
  EXPECT_EQ(missing.OpenState(), ODF_OPEN_FAILED);
  EXPECT_EQ(LastRefusal<TODFGuard>(), Open);
  // The file is good; it is the exclusive sharing mode together with reading only that is refused.
  TODFFile exclusive(Fruit().c_str(), fmOpenRead | fmShareExclusive);
  EXPECT_EQ(exclusive.OpenState(), ODF_OPEN_FAILED);
  EXPECT_EQ(LastRefusal<TODFGuard>(), Sharing);
  // Longer than a folder entry holds.
  const std::string longName = PathOf(std::string(252, 'x') + ".odf");
  // 252 letters and the ending make 256 characters, one more than the 255 that common file systems
  // allow.
  TODFFile tooLong(longName.c_str(), fmOpenRead);
  EXPECT_EQ(tooLong.OpenState(), ODF_OPEN_FAILED);
  EXPECT_EQ(LastRefusal<TODFGuard>(), Name);
}

// A disk that fails under the header or the field list refuses the table as
// a file that cannot be read; one that fails only under the records leaves
// it open with its count, no record current and blank fields.
TEST_F(ODFFileTest, ADiskThatFailsUnderTheFile) {
  const TBytes good = FruitImage().Bytes();
  // The header size is also the offset of the first record. Failing from fields - 1 loses the last
  // byte of the field list, while failing from fields leaves header and list readable and loses
  // only the records.
  const std::int64_t fields = FruitImage().HeaderSize();
  struct Case {
    const char* what;
    std::function<std::unique_ptr<TStream>()> stream;
    std::int32_t state;
    TODFGuard guard;
    std::int32_t records;
  };
  const Case cases[] = {
      {"everywhere", [] { return std::make_unique<TFailingStream>(); }, ODF_OPEN_FAILED, TODFGuard::Open, 0},
      {"under the header", [&] { return std::make_unique<TFailingFrom>(good, 20); }, ODF_OPEN_FAILED,
       TODFGuard::Open, 0},
      {"under the fields", [&] { return std::make_unique<TFailingFrom>(good, fields - 1); }, ODF_OPEN_FAILED,
       TODFGuard::Open, 0},
      {"under the records", [&] { return std::make_unique<TFailingFrom>(good, fields); }, ODF_OPEN_OK,
       TODFGuard::Open, 3},
  };
  for (const Case& c : cases) {
    // The opener ignores the name and mode it gets; the real file is there only to give the table
    // a path.
    TODFFile table(Fruit().c_str(), fmOpenRead, [&](const std::string&, WORD) { return c.stream(); });
    EXPECT_EQ(table.OpenState(), c.state) << c.what;
    EXPECT_EQ(LastRefusal<TODFGuard>(), c.guard) << c.what;
    EXPECT_EQ(table.RecordCount(), c.records) << c.what;
    EXPECT_EQ(table.RecNo(), 0) << c.what;
    EXPECT_NO_THROW(table.GotoRecord(2)) << c.what;
    // The failed move leaves no physical record current, so a caller cannot take the number it
    // asked for as reached.
    EXPECT_EQ(table.PhysicalRecNo(), 0) << c.what;
    if (table.IsOpen()) {
      EXPECT_STREQ(table.FieldAsString("Name"), "") << c.what;
    }
  }
}

TEST_F(ODFFileTest, CountBeyondTheRecordsInTheFileIsTakenDown) {
  // The header claims 1000 records over a file with three. After the cut, 3 * 28 - 5 = 79 bytes
  // are left, which is two whole records, and the count follows the file.
  TBytes bytes = FruitImage().Bytes(false, 1000);
  bytes.resize(bytes.size() - 5);  // the third record is cut short
  TODFFile table(Write("Fruit.odf", bytes).c_str(), fmOpenRead);
  ASSERT_EQ(table.OpenState(), ODF_OPEN_OK);
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_TRUE(table.CutShort());
  table.GotoRecord(2);
  EXPECT_EQ(NameOf(table), "apple");
  TODFFile whole(Fruit().c_str(), fmOpenRead);
  EXPECT_FALSE(whole.CutShort());
}

TEST_F(ODFFileTest, MemoFieldsWithoutMemoFileGiveStateMinusTwo) {
  TTableImage image({{"Name", ODF_FT_STRING, 8}, {"Notes", ODF_FT_MEMO, 10}});
  image.AddRecord().SetString("Name", "x");
  const std::string name = Write("Notes.odf", image.Bytes());
  {
    TODFFile table(name.c_str(), fmOpenRead);
    EXPECT_EQ(table.OpenState(), ODF_OPEN_NO_MEMO);
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_EQ(table.FieldData("Name"), nullptr);
    // The table did not open fully, yet it holds slot 1 until it is destroyed, unlike a table in
    // the failed state. The number relies on no other table being open.
    EXPECT_EQ(OpenTable(1), &table);
  }
  EXPECT_EQ(OpenTable(1), nullptr);
  // Twelve zero bytes are enough of a memo file for the open to succeed; its content is not judged
  // at this point.
  Write("Notes.odm", TBytes(12, 0));
  TODFFile table(name.c_str(), fmOpenRead);
  EXPECT_EQ(table.OpenState(), ODF_OPEN_OK);
}

TEST_F(ODFFileTest, LegacySignatureIsConvertedWhenTheHeaderIsWritten) {
  TBytes legacy = FruitImage().Bytes(true);
  le::Put32(legacy.data() + 19, 3);
  const std::string name = Write("Old.odf", legacy);
  {
    TODFFile reading(name.c_str(), fmOpenRead);
    ASSERT_EQ(reading.OpenState(), ODF_OPEN_OK);
    // The header in memory carries the new signature even for a reading open, but the file keeps
    // its old bytes.
    EXPECT_STREQ(reading.Header().Signature, "Bremwick DBF");
  }
  EXPECT_EQ(Read("Old.odf"), legacy);
  { TODFFile writing(name.c_str(), fmOpenReadWrite); }
  const TBytes converted = Read("Old.odf");
  // Thirteen bytes take in the closing NUL. The deleted count at 13 and the two bytes at 17 are 0
  // after the conversion, the record count at 19 is kept, and everything from the field list on
  // stays as it was.
  EXPECT_EQ(std::memcmp(converted.data(), "Bremwick DBF", 13), 0);
  EXPECT_EQ(le::GetI32(converted.data() + 13), 0);
  EXPECT_EQ(le::Get16(converted.data() + 17), 0);
  EXPECT_EQ(le::GetI32(converted.data() + 19), 3);
  EXPECT_TRUE(std::equal(converted.begin() + 28, converted.end(), legacy.begin() + 28));
}

TEST_F(ODFFileTest, PostsChangedRecordsWhenMovingAndClosing) {
  const std::string name = Fruit();
  {
    TODFFile table(name.c_str(), fmOpenReadWrite);
    // There is no Flush here on purpose: the first change is written by the move to record 2, the
    // second by the destructor.
    table.FindField("Name")->SetString("cranberry");
    EXPECT_TRUE(table.GotoRecord(2));
    table.FindField("Count")->SetInteger(99);
  }
  TODFFile table(name.c_str(), fmOpenRead);
  EXPECT_EQ(NameOf(table), "cranberry");
  table.GotoRecord(2);
  EXPECT_EQ(table.FindField("Count")->AsInteger(), 99);
}

TEST_F(ODFFileTest, ReadOnlyTableKeepsChangesInMemoryOnly) {
  const std::string name = Fruit();
  const TBytes before = Read("Fruit.odf");
  {
    TODFFile table(name.c_str(), fmOpenRead);
    table.FindField("Name")->SetString("changed");
    // The move succeeds although the change is dropped. Only calls that would add a record report
    // failure on a read-only table.
    EXPECT_TRUE(table.GotoRecord(2));
    EXPECT_TRUE(table.Flush());
    EXPECT_FALSE(table.AppendBlank());
    EXPECT_FALSE(table.InsertBlank());
    EXPECT_EQ(table.RecordCount(), 3);
  }
  EXPECT_EQ(Read("Fruit.odf"), before);
}

TEST_F(ODFFileTest, GotoRecordToTheCurrentRecordDoesNotRereadIt) {
  const std::string name = Fruit();
  TODFFile table(name.c_str(), fmOpenRead);
  {
    // The second object writes its change when it goes out of scope, so the file differs from the
    // first object's buffer before the checks. ReadRecord goes to the file, where GotoRecord on
    // the same number does not.
    TODFFile writer(name.c_str(), fmOpenReadWrite);
    writer.FindField("Name")->SetString("other");
  }
  table.GotoRecord(1);
  EXPECT_EQ(NameOf(table), "cherry");
  table.ReadRecord(1);
  EXPECT_EQ(NameOf(table), "other");
}

TEST_F(ODFFileTest, DeletedFlagAndCount) {
  const std::string name = Fruit();
  {
    TODFFile table(name.c_str(), fmOpenReadWrite);
    EXPECT_FALSE(table.Deleted());
    table.SetDeleted(true);
    // Setting the flag again must not count the record twice.
    table.SetDeleted(true);
    EXPECT_TRUE(table.Deleted());
    EXPECT_EQ(table.Header().DeletedCount, 1);
    table.GotoRecord(3);
    table.SetDeleted(true);
    EXPECT_TRUE(table.Flush());
  }
  const TBytes bytes = Read("Fruit.odf");
  const int recordSize = FruitImage().RecordSize();
  const int headerSize = FruitImage().HeaderSize();
  // The deleted count in the file is 2, from records 1 and 3. The flag is the first byte of a
  // record, so the three flags lie one record size apart.
  EXPECT_EQ(le::GetI32(bytes.data() + 13), 2);
  EXPECT_EQ(bytes[headerSize], 1);
  EXPECT_EQ(bytes[headerSize + recordSize], 0);
  EXPECT_EQ(bytes[headerSize + 2 * recordSize], 1);
}

TEST_F(ODFFileTest, AppendBlankWritesAZeroRecordAndTheHeader) {
  const std::string name = Fruit();
  {
    TODFFile table(name.c_str(), fmOpenReadWrite);
    // The blank record becomes the current one, and its name is filled in afterwards; the change
    // goes out with the close.
    ASSERT_TRUE(table.AppendBlank());
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(table.RecordCount(), 4);
    table.FindField("Name")->SetString("damson");
  }
  const TBytes bytes = Read("Fruit.odf");
  EXPECT_EQ(le::GetI32(bytes.data() + 19), 4);
  EXPECT_EQ(bytes.size(), FruitImage().Bytes().size() + FruitImage().RecordSize());
  TODFFile table(name.c_str(), fmOpenRead);
  table.GotoRecord(4);
  EXPECT_EQ(NameOf(table), "damson");
}

// A file stream that logs where each write lands and how long it is.
class TWriteLog final : public TFileStream {
 public:
  // The log belongs to the caller and must outlive the stream, which keeps only the pointer.
  TWriteLog(const std::string& name, WORD mode, std::vector<std::pair<std::int64_t, std::int32_t>>* log)
      : TFileStream(name, mode), log_(log) {}
  std::int32_t Write(const void* buffer, std::int32_t count) override {
    // The position is taken before the write moves it, so the entry says where the bytes land.
    log_->emplace_back(Position(), count);
    return TFileStream::Write(buffer, count);
  }

 private:
  std::vector<std::pair<std::int64_t, std::int32_t>>* log_;
};

TEST_F(ODFFileTest, AppendsWaitAndGoOutAsOneWriteOfTheRecordsThenTheCount) {
  const std::string name = Fruit();
  std::vector<std::pair<std::int64_t, std::int32_t>> writes;
  // The writes list is declared before the table, so it is still there when the table closes and
  // may write through this stream.
  TODFFile table(name.c_str(), fmOpenReadWrite, [&](const std::string& file, WORD mode) {
    return std::make_unique<TWriteLog>(file, mode, &writes);
  });
  const char* names[] = {"damson", "elder", "fig"};
  for (const char* fruit : names) {
    ASSERT_TRUE(table.AppendBlank());
    table.FindField("Name")->SetString(fruit);
  }
  // Nothing has reached the file after three appends and two moves to new records.
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(Read("Fruit.odf"), FruitImage().Bytes());
  table.DurableFlush = false;
  ASSERT_TRUE(table.Flush());
  const int size = FruitImage().RecordSize();
  const std::int64_t fourth = std::int64_t(FruitImage().Bytes().size());
  // The count goes whole, in one write, after the records.
  const std::vector<std::pair<std::int64_t, std::int32_t>> expected = {{fourth, 3 * size}, {19, 4}};
  EXPECT_EQ(writes, expected);
  table.GotoRecord(5);
  EXPECT_EQ(NameOf(table), "elder");
}

TEST_F(ODFFileTest, AppendsAreWrittenBeforeTheTableReadsItsFile) {
  const std::string name = Fruit();
  TODFFile table(name.c_str(), fmOpenReadWrite);
  ASSERT_TRUE(table.AppendBlank());
  table.FindField("Name")->SetString("damson");
  ASSERT_TRUE(table.AppendBlank());
  // Record 4 is no longer current and has not been written, so the pending appends have to go out
  // first. The file's count is then 5.
  table.GotoRecord(4);
  EXPECT_EQ(NameOf(table), "damson");
  EXPECT_EQ(le::GetI32(Read("Fruit.odf").data() + 19), 5);
}

// In durable mode Flush forces the file to disk: a failing fsync fails it,
// where a plain Flush never asks for one. A table whose file was taken from
// its name has nowhere to write, durable or not.
TEST_F(ODFFileTest, DurableFlushForcesTheFileToDisk) {
  for (const bool durable : {true, false}) {
    const std::string name = Fruit();
    TODFFile table(name.c_str(), fmOpenReadWrite);
    EXPECT_TRUE(table.DurableFlush);
    table.DurableFlush = durable;
    ASSERT_TRUE(table.AppendBlank());
    ASSERT_TRUE(table.Flush());
    // Planned only after a successful flush, so that the fault meets the next one. The plain mode
    // does not sync and never uses the fault up.
    vxfile::PlanFileFault({vxfile::TFileStep::Sync, "Fruit.odf", 1, EIO});
    ASSERT_TRUE(table.AppendBlank());
    EXPECT_EQ(table.Flush(), !durable) << durable;
    // A fault still waiting would otherwise reach the next round of the loop, and the failure
    // checked below has to come from the removed file alone.
    vxfile::ClearFileFaults();
    std::filesystem::remove(name);
    // The append still succeeds, as it waits in memory; the flush is where the lost name is
    // noticed.
    ASSERT_TRUE(table.AppendBlank());
    EXPECT_FALSE(table.Flush()) << durable;
  }
}

TEST_F(ODFFileTest, InsertBlankOpensAGapAtTheCurrentRecord) {
  const std::string name = Fruit();
  {
    TODFFile table(name.c_str(), fmOpenReadWrite);
    table.GotoRecord(2);
    // Records from the current one on move one place down, and the blank takes the number 2. Apple
    // is then record 3, and banana record 4.
    ASSERT_TRUE(table.InsertBlank());
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_STREQ(table.FieldAsString("Name"), "");
    table.FindField("Name")->SetString("blank");
    table.GotoRecord(3);
    EXPECT_EQ(NameOf(table), "apple");
  }
  TODFFile table(name.c_str(), fmOpenRead);
  const char* expected[] = {"cherry", "blank", "apple", "banana"};
  for (int n = 1; n <= 4; ++n) {
    table.GotoRecord(n);
    EXPECT_EQ(NameOf(table), expected[n - 1]);
  }
}

TEST_F(ODFFileTest, InsertBlankKeepsAnAttachedIndexInStep) {
  const std::string name = Fruit();
  // An index lists physical record numbers in key order: apple is 2, banana 3, cherry 1.
  const std::string index = Write("Fruit.idx", IndexBytes("Name", {2, 3, 1}));
  {
    TODFFile table(name.c_str(), fmOpenReadWrite);
    table.SetIndex(index.c_str(), false);
    table.GotoRecord(2);  // banana, physical 3
    ASSERT_TRUE(table.InsertBlank());
    table.FindField("Name")->SetString("berry");
    EXPECT_EQ(table.RecordCount(), 4);
  }
  // The gap opens at physical record 3, so banana moves to 4 and its entry goes up with it. The
  // new entry 3 stands in front of it, at the position that was current: 2, 3, 4, 1.
  EXPECT_EQ(Read("Fruit.idx"), IndexBytes("Name", {2, 3, 4, 1}));
  TODFFile table(name.c_str(), fmOpenRead);
  table.SetIndex(index.c_str(), true);
  // The index keeps the place of the insert and does not sort: berry comes before banana.
  const char* expected[] = {"apple", "berry", "banana", "cherry"};
  for (int n = 1; n <= 4; ++n) {
    table.GotoRecord(n);
    EXPECT_EQ(NameOf(table), expected[n - 1]);
  }
}

TEST_F(ODFFileTest, InsertBlankFailsWhenTheIndexCannotBeWritten) {
  const std::string name = Fruit();
  const std::string index = Write("Fruit.idx", IndexBytes("Name", {2, 3, 1}));
  const TBytes before = Read("Fruit.odf");
  auto readOnlyIndex = [](const std::string& file, WORD mode) -> std::unique_ptr<TStream> {
    // The low two bits of the mode are the kind of access, and the rest is sharing. The index can
    // be opened for reading, so attaching it works and only the insert fails.
    if (file.find(".idx") != std::string::npos && (mode & 3) != fmOpenRead) return nullptr;
    return OpenFileStream(file, mode);
  };
  {
    TODFFile table(name.c_str(), fmOpenReadWrite, readOnlyIndex);
    table.SetIndex(index.c_str(), false);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_FALSE(table.InsertBlank());
    EXPECT_EQ(table.RecordCount(), 3);
  }
  // The failed insert must leave the table file as it was too, or records and index would no
  // longer agree.
  EXPECT_EQ(Read("Fruit.odf"), before);
}

TEST_F(ODFFileTest, ChangedAndChangedBackRecordIsNotWritten) {
  const std::string name = Fruit();
  // A stream that refuses every write shows whether a write was tried.
  auto noWrites = [](const std::string& file, WORD mode) -> std::unique_ptr<TStream> {
    struct TNoWrites : TFileStream {
      using TFileStream::TFileStream;
      std::int32_t Write(const void*, std::int32_t) override { return 0; }
    };
    try {
      return std::make_unique<TNoWrites>(file, mode);
    } catch (const EStreamError&) {
      // An opener reports a failure by returning null, so the constructor's exception is turned
      // into that here.
      return nullptr;
    }
  };
  TODFFile table(name.c_str(), fmOpenReadWrite, noWrites);
  table.FindField("Name")->SetString("x");
  // The record's bytes are again those that were read, so the move needs no write and succeeds on
  // a stream that would refuse one.
  table.FindField("Name")->SetString("cherry");
  EXPECT_TRUE(table.GotoRecord(2));
  table.FindField("Name")->SetString("y");
  // A change that cannot be written keeps its record current; moving on would lose it.
  EXPECT_FALSE(table.GotoRecord(3));
  EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(ODFFileTest, SeekBisectsThroughTheIndex) {
  const std::string name = Fruit();
  TODFFile table(name.c_str(), fmOpenRead);
  // Without an index there is no key order to bisect, and the search gives 0.
  EXPECT_EQ(table.Seek("apple"), 0);
  table.SetIndex(Write("Name.idx", IndexBytes("Name", {2, 3, 1})).c_str(), false);
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(NameOf(table), "apple");
  EXPECT_EQ(table.Seek("cherry"), 3);
  EXPECT_EQ(NameOf(table), "cherry");
  EXPECT_EQ(table.Seek("banana"), 2);
  EXPECT_EQ(table.Seek(""), 0);
  table.GotoRecord(1);
  // The search looks at banana in position 2, then at cherry in position 3, and stays on the last
  // record it looked at.
  EXPECT_EQ(table.Seek("blueberry"), 0);
  EXPECT_EQ(table.RecNo(), 3);

  std::vector<std::string> compared;
  table.OnStrComp = [&](TODFFile* sender, const char* st1, const char* st2, std::int32_t& result) {
    EXPECT_EQ(sender, &table);
    compared.push_back(st1);
    // The handler's result stands for the key compared with the text sought: -1 sends the search
    // to higher positions. The keys met are therefore banana and cherry.
    result = std::strcmp(st1, st2) == 0 ? 0 : -1;
  };
  EXPECT_EQ(table.Seek("cherry"), 3);
  EXPECT_EQ(compared, (std::vector<std::string>{"banana", "cherry"}));

  table.SetIndex(Write("Count.idx", IndexBytes("Count", {1, 2, 3})).c_str(), false);
  table.GotoRecord(2);
  // The key of this index is a number field, for which Seek gives 0 and does not move.
  EXPECT_EQ(table.Seek("10"), 0);
  EXPECT_EQ(table.RecNo(), 2);
}

// A search compares the key texts it read before without reading them
// again, until a table object writes to the files or an insert moves the
// records.
TEST_F(ODFFileTest, SeekReadsKeysAgainOnceTheTableIsWritten) {
  const std::string name = Fruit();
  const std::string index = Write("Fruit.idx", IndexBytes("Name", {2, 3, 1}));
  TODFFile table(name.c_str(), fmOpenReadWrite);
  table.SetIndex(index.c_str(), false);
  std::vector<std::string> compared;
  table.OnStrComp = [&](TODFFile*, const char* st1, const char* st2, std::int32_t& result) {
    // The handler is called for each comparison, whether or not the key text was read again, so
    // both rounds list the same keys.
    compared.push_back(st1);
    result = std::strcmp(st1, st2);
  };
  for (int search = 0; search < 2; ++search) {
    compared.clear();
    EXPECT_EQ(table.Seek("cherry"), 3) << search;
    EXPECT_EQ(NameOf(table), "cherry") << search;
    EXPECT_EQ(compared, (std::vector<std::string>{"banana", "cherry"})) << search;
  }
  table.GotoRecord(1);
  {
    TODFFile other(name.c_str(), fmOpenReadWrite);
    // This table has no index, so record 1 is the physical one, cherry, which the first table
    // knows as position 3.
    other.GotoRecord(1);  // cherry
    other.FindField("Name")->SetString("citrus");
    ASSERT_TRUE(other.Flush());
  }
  EXPECT_EQ(table.Seek("cherry"), 0);
  EXPECT_EQ(table.Seek("citrus"), 3);

  table.GotoRecord(2);  // banana
  ASSERT_TRUE(table.InsertBlank());
  table.FindField("Name")->SetString("berry");
  // Leaving record 2 writes berry before the search goes on. The positions are now apple, berry,
  // banana, citrus, so the search passes 2 and 3 to reach 4.
  EXPECT_EQ(table.Seek("citrus"), 4);
  // Berry is out of alphabetical order in front of banana, but position 2 is the first one looked
  // at, (1 + 4) / 2.
  EXPECT_EQ(table.Seek("berry"), 2);
  EXPECT_EQ(NameOf(table), "berry");
}

// A search that would leave the current record and come back to it ends
// on the record as the file holds it, as the moves of the search leave it.
TEST_F(ODFFileTest, SeekEndsOnTheRecordReadFromTheFile) {
  const std::string name = Fruit();
  TODFFile table(name.c_str(), fmOpenRead);
  table.SetIndex(Write("Name.idx", IndexBytes("Name", {2, 3, 1})).c_str(), true);
  EXPECT_EQ(table.Seek("apple"), 1);  // keeps banana's text
  table.GotoRecord(3);
  EXPECT_EQ(table.Seek("apple"), 1);  // keeps apple's
  // A read-only table keeps a change in memory until it moves.
  table.FindField("Name")->SetString("apricot");
  // The kept key text is apple, so the search matches although the record in memory says apricot.
  // It then reads the record again, unlike GotoRecord to the current number.
  EXPECT_EQ(table.Seek("apple"), 1);
  EXPECT_EQ(NameOf(table), "apple");
}

TEST_F(ODFFileTest, MissingIndexLeavesNoRecords) {
  TODFFile table(Fruit().c_str(), fmOpenRead);
  for (bool inMemory : {false, true}) {
    table.SetIndex(PathOf("None.idx").c_str(), inMemory);
    // With an index attached the count comes from the index: 0 when its file is missing, in either
    // mode, and 1 for the index below that lists only record 3.
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.Seek("apple"), 0);
  }
  table.SetIndex(Write("Name.idx", IndexBytes("Name", {3})).c_str(), true);
  EXPECT_EQ(table.RecordCount(), 1);
  EXPECT_EQ(NameOf(table), "banana");
}

TEST_F(ODFFileTest, FindVisitsRecordsUntilTheFormulaHolds) {
  TODFFile table(Fruit().c_str(), fmOpenRead);
  EXPECT_EQ(table.Find("Name='apple'"), 2);
  EXPECT_EQ(NameOf(table), "apple");
  // The search starts at the first record each time: it finds apple again although apple is
  // already current, with a count of 20.
  EXPECT_EQ(table.Find("Count>15"), 2);
  EXPECT_EQ(table.Find("Name='kiwi'"), 0);
  // A search without a match ends on the last record it visited, not where it began.
  EXPECT_EQ(table.RecNo(), 3);
  EXPECT_EQ(table.Find("Flag"), 0);
  // A boolean field alone is not taken as a condition. Apple's flag byte of 1 counts as -1 in a
  // comparison.
  EXPECT_EQ(table.Find("Flag=-1"), 2);
  EXPECT_EQ(table.Find("Name"), 0);
  // A formula that gives text does not hold for any record, and the search stops at the first one.
  // Malformed formulas give 0 as well.
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(table.Find("(Count"), 0);
  EXPECT_EQ(table.Find(")"), 0);
}

TEST_F(ODFFileTest, TheFortyFirstTableGetsAliasA0AndStillWorks) {
  const std::string name = Fruit();
  std::vector<std::unique_ptr<TODFFile>> tables;
  // Fills every slot. The aliases follow the slot numbers, so the test relies on no table being
  // left open before it.
  for (int i = 0; i < ODF_MAX_OPEN_TABLES; ++i) {
    tables.push_back(std::make_unique<TODFFile>(name.c_str(), fmOpenRead));
    EXPECT_EQ(tables.back()->AliasName, "A" + std::to_string(i + 1));
  }
  TODFFile extra(name.c_str(), fmOpenRead);
  EXPECT_EQ(extra.AliasName, "A0");
  EXPECT_EQ(extra.OpenState(), ODF_OPEN_OK);
  EXPECT_EQ(extra.Find("Name='banana'"), 3);
  // Element 4 holds slot 5. Destroying it makes that the free slot, though the extra table without
  // a slot is still open.
  tables[4].reset();
  EXPECT_EQ(FreeTableSlot(), 5);
}

}  // namespace

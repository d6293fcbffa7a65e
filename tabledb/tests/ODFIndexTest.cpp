/*
 * Checks how an index file, holding a key field name, a count and record numbers in key order, is
 * read, refused, extended and used to order a table. The fixture writes index bytes to files and
 * opens them in two variants, one reading through its stream and one loaded into memory. The same
 * expectations run over both, except where a failing stream makes them differ. Refusal reasons
 * come from LastRefusal, which belongs to no index object, so it must be asked before another
 * index is opened.
 */
#include "tabledb/files/ODFIndex.h"

#include <gtest/gtest.h>

#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/tests/FailingStream.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

class ODFIndexTest : public TTableFolder {
 protected:
  // Both indexes stand open on the same file at once, so a test that changes the file opens one
  // variant at a time instead.
  std::vector<std::unique_ptr<TODFIndex>> BothVariants(const std::string& name) {
    std::vector<std::unique_ptr<TODFIndex>> indexes;
    indexes.push_back(Variant(PathOf(name), false));
    indexes.push_back(Variant(PathOf(name), true));
    return indexes;
  }
  static std::unique_ptr<TODFIndex> Variant(const std::string& path, bool inMemory,
                                            TStreamOpener opener = OpenFileStream) {
    return inMemory ? TODFIndex::CreateInMemory(path, opener) : std::make_unique<TODFIndex>(path, opener);
  }
};

TEST_F(ODFIndexTest, EntriesAndSkipInBothVariants) {
  Write("Name.idx", IndexBytes("Name", {7, 2, 5}));
  for (auto& index : BothVariants("Name.idx")) {
    EXPECT_EQ(index->KeyField(), "Name");
    EXPECT_EQ(index->Count(), 3);
    EXPECT_TRUE(index->Writable());
    EXPECT_EQ(index->RecordOf(1), 7);
    EXPECT_EQ(index->RecordOf(2), 2);
    EXPECT_EQ(index->RecordOf(3), 5);
    // Entry positions count from 1, and a position outside 1 to Count gives -1.
    EXPECT_EQ(index->RecordOf(0), -1);
    EXPECT_EQ(index->RecordOf(4), -1);
    // Current counts from 0, unlike RecordOf. Skip stops at either end: 1 - 5 is held at 0 and
    // gives 7, then 0 + 3 is held at 2 and gives 5.
    index->Current = 1;
    EXPECT_EQ(index->Skip(-5), 7);
    EXPECT_EQ(index->Current, 0);
    EXPECT_EQ(index->Skip(3), 5);
    EXPECT_EQ(index->Current, 2);
  }
}

TEST_F(ODFIndexTest, TheInMemoryVariantKeepsNoFileOpen) {
  Write("Name.idx", IndexBytes("Name", {7, 2, 5}));
  auto index = TODFIndex::CreateInMemory(PathOf("Name.idx"));
  std::remove(PathOf("Name.idx").c_str());
  EXPECT_EQ(index->RecordOf(3), 5);
}

TEST_F(ODFIndexTest, UnreadableFilesGiveAnEmptyIndex) {
  const TBytes good = IndexBytes("Name", {7, 2, 5});
  TBytes negative = good;
  // Bytes 11 to 14 hold the count, low byte first, so the top bit of byte 14 makes it negative.
  negative[14] = 0x80;
  TBytes overCount = good;
  overCount[11] = 4;
  const std::vector<std::pair<std::string, TBytes>> files = {
      {"truncated header", TBytes(good.begin(), good.begin() + 14)},
      {"truncated entries", TBytes(good.begin(), good.end() - 1)},
      {"negative count", negative},
      {"count beyond the entries", overCount},
      {"garbage", TBytes(40, 0xFF)},
      {"empty", TBytes()},
  };
  for (const auto& [what, bytes] : files) {
    Write("Bad.idx", bytes);
    for (auto& index : BothVariants("Bad.idx")) {
      // A refused file leaves an index that can still be called: RecordOf gives -1, while Skip
      // gives 0.
      EXPECT_EQ(index->Count(), 0) << what;
      EXPECT_EQ(index->KeyField(), "") << what;
      EXPECT_EQ(index->RecordOf(1), -1) << what;
      EXPECT_EQ(index->Skip(1), 0) << what;
    }
    // Opening a damaged file must not repair or rewrite it.
    EXPECT_EQ(Read("Bad.idx"), bytes) << what;
  }
  for (auto& index : BothVariants("Missing.idx")) EXPECT_EQ(index->Count(), 0);
}

// Each unreadable index names the check that refused it, in both variants;
// a disk that fails under the entries only refuses each entry read.
TEST_F(ODFIndexTest, UnreadableFilesNameTheirCheck) {
  const TBytes good = IndexBytes("Name", {7, 2, 5});
  TBytes hugeCount = good;
  // The count becomes 0x7F000003, still positive but far more entries than the file holds.
  hugeCount[14] = 0x7F;
  using enum TODFIndexGuard;
  struct Case {
    const char* what;
    TBytes bytes;
    TODFIndexGuard guard;
  };
  const Case cases[] = {
      {"empty", TBytes(), Header},
      {"truncated header", TBytes(good.begin(), good.begin() + 14), Header},
      {"truncated entries", TBytes(good.begin(), good.end() - 1), Count},
      {"count beyond any file", hugeCount, Count},
      {"garbage", TBytes(40, 0xFF), Count},
  };
  for (const Case& c : cases) {
    Write("Bad.idx", c.bytes);
    for (bool inMemory : {false, true}) {
      const auto index = Variant(PathOf("Bad.idx"), inMemory);
      EXPECT_EQ(LastRefusal<TODFIndexGuard>(), c.guard) << c.what << " " << inMemory;
    }
  }
  TODFIndex missing(PathOf("Missing.idx"));
  EXPECT_EQ(LastRefusal<TODFIndexGuard>(), Open);
  auto failing = [](const std::string&, WORD) -> std::unique_ptr<TStream> {
    return std::make_unique<TFailingStream>();
  };
  for (bool inMemory : {false, true}) {
    const auto index = Variant("F.idx", inMemory, failing);
    EXPECT_EQ(LastRefusal<TODFIndexGuard>(), Open) << inMemory;
  }
  // The header reads well and everything from kIndexHeaderSize on fails. The lambda holds good by
  // reference, so good must outlive each index opened through it.
  auto entriesFail = [&](const std::string&, WORD) -> std::unique_ptr<TStream> {
    return std::make_unique<TFailingFrom>(good, kIndexHeaderSize);
  };
  TODFIndex cut("Cut.idx", entriesFail);
  // The refusal before this was Open, so None shows that a successful opening clears it.
  EXPECT_EQ(LastRefusal<TODFIndexGuard>(), None);
  EXPECT_EQ(cut.Count(), 3);
  // The stream variant took its count from the header alone, so the failure shows only when an
  // entry is read, and the count stays 3.
  EXPECT_EQ(cut.RecordOf(2), -1);
  EXPECT_EQ(LastRefusal<TODFIndexGuard>(), Open);
  EXPECT_EQ(cut.Entries(), std::nullopt);
  // Loading into memory needs the entries at once, so the same stream leaves the whole index
  // empty.
  const auto cutInMemory = Variant("Cut.idx", true, entriesFail);
  EXPECT_EQ(cutInMemory->Count(), 0);
  EXPECT_EQ(LastRefusal<TODFIndexGuard>(), Open);
}

TEST_F(ODFIndexTest, AFileThatCannotBeWrittenOpensForReading) {
  Write("Name.idx", IndexBytes("Name", {7, 2, 5}));
  auto readOnly = [](const std::string& file, WORD mode) -> std::unique_ptr<TStream> {
    // The low two bits of the mode hold the access; refusing all but reading makes the index fall
    // back to a read-only opening.
    if ((mode & 3) != fmOpenRead) return nullptr;
    return OpenFileStream(file, mode);
  };
  TODFIndex index(PathOf("Name.idx"), readOnly);
  EXPECT_FALSE(index.Writable());
  EXPECT_EQ(index.Count(), 3);
  EXPECT_EQ(index.RecordOf(1), 7);
  EXPECT_FALSE(index.InsertRecord(1, 1));
  EXPECT_EQ(index.Count(), 3);
}

TEST_F(ODFIndexTest, InsertRecordRenumbersAndAddsTheEntry) {
  Write("Name.idx", IndexBytes("Name", {7, 2, 5}));
  for (bool inMemory : {false, true}) {
    // The insert changes the file, so each variant starts from a fresh copy.
    Write("Name.idx", IndexBytes("Name", {7, 2, 5}));
    auto index = inMemory ? TODFIndex::CreateInMemory(PathOf("Name.idx"))
                          : std::make_unique<TODFIndex>(PathOf("Name.idx"));
    // Record 5 goes in at position 2. Numbers from 5 up move by one first, so 7, 2, 5 becomes 8,
    // 2, 6, and then 8, 5, 2, 6.
    ASSERT_TRUE(index->InsertRecord(2, 5));
    EXPECT_EQ(index->Count(), 4);
    EXPECT_EQ(index->RecordOf(1), 8);
    EXPECT_EQ(index->RecordOf(2), 5);
    EXPECT_EQ(index->RecordOf(3), 2);
    EXPECT_EQ(index->RecordOf(4), 6);
    // The in-memory variant must write the insert through to the file as well.
    EXPECT_EQ(Read("Name.idx"), IndexBytes("Name", {8, 5, 2, 6}));
    // With four entries, position 6 would leave a hole and is refused.
    EXPECT_FALSE(index->InsertRecord(6, 1));
  }
}

TEST_F(ODFIndexTest, AttachedIndexOrdersTheTable) {
  TTableImage image({{"Name", ODF_FT_STRING, 8}});
  for (int n = 1; n <= 7; ++n) image.AddRecord().SetString("Name", "r" + std::to_string(n));
  TODFFile table(Write("T.odf", image.Bytes()).c_str(), fmOpenRead);
  table.SetIndex(Write("T.idx", IndexBytes("Name", {7, 2, 5})).c_str(), false);
  // With an index attached the count is that of its entries, not the table's seven records.
  EXPECT_EQ(table.RecordCount(), 3);
  const char* expected[] = {"r7", "r2", "r5"};
  for (int n = 1; n <= 3; ++n) {
    table.GotoRecord(n);
    // The digits after the "r" are the physical record number.
    EXPECT_EQ(table.PhysicalRecNo(), std::atoi(expected[n - 1] + 1));
    EXPECT_STREQ(table.FieldAsString("Name"), expected[n - 1]);
  }
  // Entry 99 lies beyond the seven records: going to it gives physical number 0, and the field
  // still reads r1.
  table.SetIndex(Write("Out.idx", IndexBytes("Name", {1, 99})).c_str(), false);
  table.GotoRecord(2);
  EXPECT_EQ(table.PhysicalRecNo(), 0);
  EXPECT_STREQ(table.FieldAsString("Name"), "r1");
}

}  // namespace

// The key texts a search keeps by its levels: every key found whatever part
// of the search they cover, and none of them answering once another writer
// changed the table or its index.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "tabledb/files/KeyTexts.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

constexpr int kKeyWidth = 8;
// Three levels of texts of kKeyWidth characters (a stamp byte and a NUL
// each): the search reads the records of the levels below.
constexpr std::size_t kThreeLevels = 7 * (kKeyWidth + 2);

std::string KeyOf(const std::string& prefix, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%03d", prefix.c_str(), n);
  return text;
}

TEST(KeyTexts, KeepsTheUpperLevelsOfOneSearchAtOneGeneration) {
  TKeyTexts texts(kThreeLevels);
  EXPECT_EQ(texts.LevelsFor(1, kKeyWidth + 1), 1);
  EXPECT_EQ(texts.LevelsFor(7, kKeyWidth + 1), 3);
  EXPECT_EQ(texts.LevelsFor(1000, kKeyWidth + 1), 3);
  EXPECT_EQ(TKeyTexts().LevelsFor(10'000'000, 13), 22);
  texts.Keep(5, 100, 9, kKeyWidth + 1, "m");
  texts.Keep(8, 100, 9, kKeyWidth + 1, "below");
  texts.Keep(6, 100, 9, kKeyWidth + 1, "much too long");
  struct TCase {
    const char* what;
    std::uint64_t node;
    std::int32_t count;
    std::uint64_t generation;
    const char* found;
  } cases[] = {{"kept", 5, 100, 9, "m"},
               {"a node below the levels", 8, 100, 9, nullptr},
               {"a text longer than the field", 6, 100, 9, nullptr},
               {"another node", 4, 100, 9, nullptr},
               {"another count", 5, 101, 9, nullptr},
               {"another generation", 5, 100, 10, nullptr}};
  for (const TCase& c : cases) {
    const char* found = texts.Find(c.node, c.count, c.generation);
    EXPECT_STREQ(found == nullptr ? "(none)" : found, c.found == nullptr ? "(none)" : c.found) << c.what;
  }
  // A text kept at a later generation drops every earlier one.
  texts.Keep(4, 100, 10, kKeyWidth + 1, "d");
  EXPECT_EQ(texts.Find(5, 100, 10), nullptr);
  EXPECT_STREQ(texts.Find(4, 100, 10), "d");
  for (std::uint64_t generation = 11; generation < 600; ++generation)
    texts.Keep(1, 100, generation, kKeyWidth + 1, "a");
  EXPECT_EQ(texts.Find(4, 100, 599), nullptr);
  EXPECT_STREQ(texts.Find(1, 100, 599), "a");
  texts.Clear();
  EXPECT_EQ(texts.Find(1, 100, 599), nullptr);
}

class SeekLevelsTest : public TTableFolder {
 protected:
  // Keys prefix000, prefix002, ... (even numbers, so that odd ones fall
  // between), the records in a shuffled order, and the index in key order.
  std::vector<std::string> WriteTable(int records, const std::string& prefix, const std::string& table,
                                      const std::string& index) {
    std::vector<int> order(std::size_t(records), 0);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(unsigned(records)));
    TTableImage image({{"Key", ODF_FT_STRING, kKeyWidth}});
    std::vector<std::int32_t> entries(std::size_t(records), 0);
    for (int n = 0; n < records; ++n) {
      image.AddRecord().SetString("Key", KeyOf(prefix, 2 * order[std::size_t(n)]));
      entries[std::size_t(order[std::size_t(n)])] = n + 1;
    }
    Write(table, image.Bytes());
    Write(index, IndexBytes("Key", entries));
    std::vector<std::string> keys;
    for (int n = 0; n < records; ++n) keys.push_back(KeyOf(prefix, 2 * n));
    return keys;
  }

  // Every key is found at its place in key order, and reads its record;
  // every key between is not found. Twice: the second search through
  // the texts the first kept.
  static void ExpectEveryKey(TODFFile& table, const std::vector<std::string>& keys, const std::string& what) {
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t n = 0; n < keys.size(); ++n) {
        EXPECT_EQ(table.Seek(keys[n].c_str()), std::int32_t(n + 1)) << what << ", " << keys[n];
        EXPECT_STREQ(table.FieldAsString("Key"), keys[n].c_str()) << what;
        const std::string between = keys[n] + "x";
        EXPECT_EQ(table.Seek(between.c_str()), 0) << what << ", " << between;
      }
      EXPECT_EQ(table.Seek("0"), 0) << what;
    }
  }
};

// Sizes around the levels' boundaries (2^k - 1, 2^k, 2^k + 1 entries),
// with every level kept and with the last ones read from the records.
TEST_F(SeekLevelsTest, EveryKeyIsFoundAtSizesAroundTheLevels) {
  const int sizes[] = {1, 2, 3, 4, 6, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100};
  for (const int records : sizes) {
    const std::vector<std::string> keys = WriteTable(records, "k", "T.odf", "T.idx");
    for (const std::size_t budget : {TKeyTexts::kMaxBytes, kThreeLevels}) {
      for (const WORD mode : {fmOpenRead, fmOpenReadWrite}) {
        for (const bool inMemory : {false, true}) {
          TODFFile table(PathOf("T.odf").c_str(), mode);
          ASSERT_TRUE(table.SetIndex(PathOf("T.idx").c_str(), inMemory));
          table.Index()->KeyTexts = TKeyTexts(budget);
          ExpectEveryKey(table, keys,
                         std::to_string(records) + " records, budget " + std::to_string(budget) + ", mode " +
                             std::to_string(mode) + (inMemory ? ", in memory" : ""));
        }
      }
    }
  }
}

// A writer whose searches kept their texts finds what another process
// inserted, every old key at its new place, as soon as its next search.
TEST_F(SeekLevelsTest, AWriterFindsTheKeysAnotherProcessInserted) {
  for (const std::size_t budget : {TKeyTexts::kMaxBytes, kThreeLevels}) {
    std::vector<std::string> keys = WriteTable(40, "k", "T.odf", "T.idx");
    TODFFile table(PathOf("T.odf").c_str(), fmOpenReadWrite);
    ASSERT_TRUE(table.SetIndex(PathOf("T.idx").c_str(), true));
    table.Index()->KeyTexts = TKeyTexts(budget);
    ExpectEveryKey(table, keys, "before");
    // Each inserted before the key one after it.
    const std::vector<std::string> inserted = {KeyOf("k", 1), KeyOf("k", 39), KeyOf("k", 77)};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TODFFile other(PathOf("T.odf").c_str(), fmOpenReadWrite);
      bool done = other.SetIndex(PathOf("T.idx").c_str(), false);
      for (const std::string& key : inserted) {
        const std::string next = KeyOf("k", std::stoi(key.substr(1)) + 1);
        done = done && other.GotoRecord(other.Seek(next.c_str())) && other.InsertBlank();
        other.FindField("Key")->SetString(key.c_str());
        done = done && other.Flush();
      }
      ::_exit(done && other.Close() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    keys.insert(keys.end(), inserted.begin(), inserted.end());
    std::sort(keys.begin(), keys.end());
    ExpectEveryKey(table, keys, "after, budget " + std::to_string(budget));
  }
}

// Table and index put in place whole by another writer, with as many
// records and entries and the same sizes but other keys: a writer's next
// search answers from the new files only.
TEST_F(SeekLevelsTest, AWriterFindsOnlyTheKeysOfATableRewrittenWhole) {
  for (const bool inMemory : {false, true}) {
    const std::vector<std::string> old = WriteTable(50, "k", "T.odf", "T.idx");
    TODFFile table(PathOf("T.odf").c_str(), fmOpenReadWrite);
    ASSERT_TRUE(table.SetIndex(PathOf("T.idx").c_str(), inMemory));
    table.Index()->KeyTexts = TKeyTexts(kThreeLevels);
    ExpectEveryKey(table, old, "before");
    const std::vector<std::string> keys = WriteTable(50, "m", "New.odf", "New.idx");
    ASSERT_EQ(std::rename(PathOf("New.odf").c_str(), PathOf("T.odf").c_str()), 0);
    ASSERT_EQ(std::rename(PathOf("New.idx").c_str(), PathOf("T.idx").c_str()), 0);
    ExpectEveryKey(table, keys, inMemory ? "after, in memory" : "after");
    for (const std::string& key : old) EXPECT_EQ(table.Seek(key.c_str()), 0) << key;
  }
}

}  // namespace

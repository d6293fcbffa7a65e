// Writes cut short at every byte: the call reports failure and the table
// stays readable with every record written before it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/ByteOrder.h"
#include "platform/files/FileCalls.h"
#include "platform/files/Streams.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace {

// Writes go through until the budget is spent; the write that crosses it is
// cut there and every later one fails, as on a full disk or in a process
// that is killed at that point. A disk fills up only where a file grows: a
// write over bytes the file holds (a record, the header's count) goes whole
// or not at all, as one write inside a page does.
class TFailingStream final : public TFileStream {
 public:
  TFailingStream(const std::string& name, WORD mode, std::shared_ptr<std::int64_t> budget)
      : TFileStream(name, mode), budget_(std::move(budget)) {}

  std::int32_t Write(const void* buffer, std::int32_t count) override {
    auto allowed = static_cast<std::int32_t>(std::clamp<std::int64_t>(*budget_, 0, count));
    if (allowed < count && Position() + count <= Size()) allowed = 0;
    const std::int32_t written = allowed > 0 ? TFileStream::Write(buffer, allowed) : 0;
    *budget_ = written < count ? 0 : *budget_ - written;
    return written;
  }

 private:
  std::shared_ptr<std::int64_t> budget_;
};

TStreamOpener FailingOpener(std::shared_ptr<std::int64_t> budget) {
  return [budget](const std::string& name, WORD mode) -> std::unique_ptr<TStream> {
    try {
      return std::make_unique<TFailingStream>(name, mode, budget);
    } catch (const EStreamError&) {
      return nullptr;
    }
  };
}

constexpr std::int64_t kUnlimited = 1 << 30;

std::string Word(int n) { return "w" + std::to_string(n); }

// 255 records, so that an append carries the count from 255 into 256.
TTableImage WordsImage(int records = 255) {
  TTableImage image({{"Word", ODF_FT_STRING, 5}});
  for (int n = 1; n <= records; ++n) image.AddRecord().SetString("Word", Word(n));
  return image;
}

class SafeWriteTest : public TTableFolder {
 protected:
  // Runs Operation on a fresh copy of the table with the given budget; the
  // bytes it wrote, and whether it reported success.
  std::int64_t Run(const TTableImage& image, std::int64_t budgetBytes,
                   const std::function<bool(TODFFile&)>& operation, bool& succeeded) {
    const std::string name = Write("Words.odf", image.Bytes());
    auto budget = std::make_shared<std::int64_t>(budgetBytes);
    {
      TODFFile table(name.c_str(), fmOpenReadWrite, FailingOpener(budget));
      EXPECT_EQ(table.OpenState(), ODF_OPEN_OK);
      succeeded = operation(table);
      const std::int64_t used = budgetBytes - *budget;
      *budget = 0;  // nothing more reaches the file, the close included
      return used;
    }
  }

  // Every record that was there before is there, in its place.
  void ExpectRecordsIntact(int records, int skipped, const std::string& what) {
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenRead);
    ASSERT_EQ(table.OpenState(), ODF_OPEN_OK) << what;
    ASSERT_GE(table.RecordCount(), records) << what;
    for (int n = 1; n <= records; ++n) {
      if (n == skipped) continue;
      table.GotoRecord(n);
      ASSERT_STREQ(table.FieldAsString("Word"), Word(n).c_str()) << what << " record " << n;
    }
  }
};

TEST_F(SafeWriteTest, RecordWriteCutAtEveryByte) {
  auto post = [](TODFFile& table) {
    table.GotoRecord(2);
    table.FindField("Word")->SetString("new");
    return table.GotoRecord(3);
  };
  bool succeeded = false;
  const std::int64_t total = Run(WordsImage(3), kUnlimited, post, succeeded);
  ASSERT_TRUE(succeeded);
  ASSERT_EQ(total, WordsImage(3).RecordSize());
  for (std::int64_t budget = 0; budget < total; ++budget) {
    Run(WordsImage(3), budget, post, succeeded);
    EXPECT_FALSE(succeeded) << budget;
    ExpectRecordsIntact(3, 2, "post cut at " + std::to_string(budget));
  }
}

// Appends are collected and go out on Flush (or when a batch is full, or
// before a read, or on close) as one write of the records and then the count.
TEST_F(SafeWriteTest, AppendCutAtEveryByte) {
  auto append = [](TODFFile& table) { return table.AppendBlank() && table.Flush(); };
  bool succeeded = false;
  const std::int64_t total = Run(WordsImage(), kUnlimited, append, succeeded);
  ASSERT_TRUE(succeeded);
  ExpectRecordsIntact(255, 0, "append");
  EXPECT_EQ(le::GetI32(Read("Words.odf").data() + 19), 256);
  for (std::int64_t budget = 0; budget < total; ++budget) {
    Run(WordsImage(), budget, append, succeeded);
    EXPECT_FALSE(succeeded) << budget;
    ExpectRecordsIntact(255, 0, "append cut at " + std::to_string(budget));
  }
}

// The changed last record and the blank behind it go out in one write.
TEST_F(SafeWriteTest, AppendAfterChangingTheLastRecordCutAtEveryByte) {
  auto append = [](TODFFile& table) {
    table.GotoRecord(3);
    table.FindField("Word")->SetString("new");
    return table.AppendBlank() && table.Flush();
  };
  bool succeeded = false;
  const std::int64_t total = Run(WordsImage(3), kUnlimited, append, succeeded);
  ASSERT_TRUE(succeeded);
  {
    TODFFile table(PathOf("Words.odf").c_str(), fmOpenRead);
    ASSERT_EQ(table.RecordCount(), 4);
    table.GotoRecord(3);
    EXPECT_STREQ(table.FindField("Word")->AsString(), "new");
  }
  for (std::int64_t budget = 0; budget < total; ++budget) {
    Run(WordsImage(3), budget, append, succeeded);
    EXPECT_FALSE(succeeded) << budget;
    ExpectRecordsIntact(3, 3, "append after a change cut at " + std::to_string(budget));
  }
}

// A batch of filled records, written by Flush, by the read that follows it,
// or by the append that fills the batch: every record from before the batch
// survives a cut at any byte (in the full batch, at every byte of the count
// and at a hundred places in the records).
TEST_F(SafeWriteTest, BatchOfAppendsCutAtEveryByte) {
  const int fullBatch = int((64 * 1024 + WordsImage().RecordSize() - 1) / WordsImage().RecordSize());
  struct TCase {
    const char* name;
    int records;
    std::function<bool(TODFFile&)> finish;
  };
  const TCase cases[] = {
      {"flushed", 3, [](TODFFile& table) { return table.Flush(); }},
      {"read back", 3, [](TODFFile& table) { return table.GotoRecord(1); }},
      {"full batch", fullBatch, [](TODFFile&) { return true; }},
  };
  for (const TCase& c : cases) {
    auto append = [&](TODFFile& table) {
      for (int n = 1; n <= c.records; ++n) {
        if (!table.AppendBlank()) return false;
        table.FindField("Word")->SetString(Word(255 + n % 10).c_str());
      }
      return c.finish(table);
    };
    bool succeeded = false;
    const std::int64_t total = Run(WordsImage(), kUnlimited, append, succeeded);
    ASSERT_TRUE(succeeded) << c.name;
    ExpectRecordsIntact(255, 0, c.name);
    {
      TODFFile table(PathOf("Words.odf").c_str(), fmOpenRead);
      EXPECT_EQ(table.RecordCount(), 255 + c.records) << c.name;
      // A full batch went out while its last record was still being filled.
      const int filled = c.records == fullBatch ? c.records - 1 : c.records;
      table.GotoRecord(255 + filled);
      EXPECT_STREQ(table.FieldAsString("Word"), Word(255 + filled % 10).c_str()) << c.name;
    }
    const std::int64_t step = c.records == fullBatch ? total / 100 : 1;
    for (std::int64_t budget = 0; budget < total; budget += budget + 8 >= total ? 1 : step) {
      Run(WordsImage(), budget, append, succeeded);
      EXPECT_FALSE(succeeded) << c.name << " " << budget;
      ExpectRecordsIntact(255, 0, std::string(c.name) + " cut at " + std::to_string(budget));
    }
  }
}

// A process ended after any write of an append that carries the count from
// 255 into 256 leaves the count whole, old or new: the table opens with
// every record, and is not taken for one cut short.
TEST_F(SafeWriteTest, AnAppendEndedAfterAnyWriteLeavesTheCountWhole) {
  for (int nth = 1; nth <= 3; ++nth) {
    const std::string name = Write("Words.odf", WordsImage().Bytes());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TODFFile table(name.c_str(), fmOpenReadWrite);
      vxfile::PlanFileFault(
          {vxfile::TFileStep::Write, "Words.odf", nth, 0, vxfile::TFaultEffect::EndProcess});
      table.AppendBlank();
      table.FindField("Word")->SetString(Word(256).c_str());
      table.Flush();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    TODFFile table(name.c_str(), fmOpenRead);
    EXPECT_FALSE(table.CutShort()) << "ended at write " << nth;
    ExpectRecordsIntact(255, 0, "ended at write " + std::to_string(nth));
  }
}

// An insert writes new files beside the old ones; the writes are cut one
// after the other, half-way through (a disk filling up), until none is left
// to cut. Each cut insert reports failure and leaves the old files whole,
// table and index together, with nothing beside them.
TEST_F(SafeWriteTest, InsertCutAtEachWriteLeavesTheOldFilesWhole) {
  struct TCase {
    const char* name;
    TBytes index;  // none: the table has no index
    TBytes indexAfter;
  };
  const TCase cases[] = {
      {"without index", {}, {}},
      {"with index", IndexBytes("Word", {1, 2, 3}), IndexBytes("Word", {1, 2, 3, 4})},
  };
  for (const TCase& c : cases) {
    // Cuts write nth (none for 0); whether the insert said it was written
    // and whether the cut was made.
    auto insert = [&](int nth) {
      TODFFile table(Write("Words.odf", WordsImage(3).Bytes()).c_str(), fmOpenReadWrite);
      if (!c.index.empty()) table.SetIndex(Write("Words.idx", c.index).c_str(), false);
      table.GotoRecord(2);
      if (nth > 0)
        vxfile::PlanFileFault(
            {vxfile::TFileStep::Write, "Words.", nth, ENOSPC, vxfile::TFaultEffect::FailHalfway});
      const bool inserted = table.InsertBlank() && table.Close();
      const bool cut = vxfile::FiredFileFaults() != 0;
      vxfile::ClearFileFaults();
      return std::make_pair(inserted, cut);
    };
    auto files = [&] {
      return std::make_pair(Read("Words.odf"), c.index.empty() ? TBytes() : Read("Words.idx"));
    };
    ASSERT_TRUE(insert(0).first) << c.name;
    const auto after = files();
    const auto before = std::make_pair(WordsImage(3).Bytes(), c.index);
    ASSERT_NE(after, before) << c.name;
    ASSERT_EQ(after.second, c.indexAfter) << c.name;
    for (int nth = 1;; ++nth) {
      const auto [inserted, cut] = insert(nth);
      if (!cut) break;
      const std::string what = std::string(c.name) + " cut at write " + std::to_string(nth);
      EXPECT_FALSE(inserted) << what;
      EXPECT_EQ(files(), before) << what;
      EXPECT_EQ(LeftTemporaries(PathOf("")), std::vector<std::string>{}) << what;
    }
  }
}

}  // namespace

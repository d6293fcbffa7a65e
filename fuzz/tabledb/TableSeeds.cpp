// Tables, memo files and index files built by the table fixtures from the
// file layouts, with pictures and text from the project's writers.
#include "fuzz/FuzzTargets.h"
#include "fuzz/graphics/SeedJpegs.h"
#include "fuzz/graphics/SeedPictures.h"
#include "platform/base/ByteOrder.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/ODFFile.h"
#include "testsupport/tabledb/TableFixtures.h"

namespace vxfuzz {
namespace {

// The input of the table target: the two lengths, then the three files.
Bytes Files(const Bytes& table, const Bytes& memo, const Bytes& index) {
  Bytes bytes(8);
  le::Put32(bytes.data(), DWORD(table.size()));
  le::Put32(bytes.data() + 4, DWORD(memo.size()));
  for (const Bytes* part : {&table, &memo, &index}) bytes.insert(bytes.end(), part->begin(), part->end());
  return bytes;
}

// Memo values in a memo file, each in blocks of at most 40 data bytes.
class MemoFileImage final {
 public:
  // The memo field's reference to the new value.
  Bytes Add(BYTE kind, const Bytes& value) {
    const std::int32_t start = std::int32_t(bytes_.size());
    for (std::size_t at = 0; at < value.size(); at += kBlockData) {
      const std::size_t n = std::min(kBlockData, value.size() - at);
      const std::int32_t next = at + n < value.size() ? std::int32_t(bytes_.size() + n + 12) : 0;
      const Bytes block = MemoBlock(Bytes(value.begin() + at, value.begin() + at + n), next);
      bytes_.insert(bytes_.end(), block.begin(), block.end());
    }
    return MemoRefBytes(kind, start, std::int32_t(value.size()));
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kBlockData = 40;
  Bytes bytes_ = Bytes(16, 0);
};

Bytes WordsTable(bool legacy) {
  TTableImage table({{"Word", ODF_FT_STRING, 12},
                     {"Level", ODF_FT_INTEGER, 4},
                     {"Mark", ODF_FT_CHAR, 1},
                     {"Score", ODF_FT_REAL, 10, 2},
                     {"Wide", ODF_FT_WIDESTRING, 16},
                     {"Notes", ODF_FT_MEMO, 10},
                     {"Picture", ODF_FT_MEMO, 10}});
  MemoFileImage memo;
  const auto eight = Picture(8, 6, 3);
  const auto twentyFour = Picture(24, 5, 4);
  table.AddRecord().SetString("Word", "apple").SetInteger("Level", 3).SetString("Mark", "a");
  table.SetString("Score", "12.50").SetBytes("Wide", {'h', 0, 0xE0, 0x1E, 0, 0});
  table.SetBytes("Notes", memo.Add(ODF_MEMO_TEXT, TextBytes("An apple a day keeps the doctor away.")));
  table.SetBytes("Picture", memo.Add(ODF_MEMO_BITMAP, PackedDibOf(*eight)));
  table.AddRecord().SetString("Word", "banana").SetInteger("Level", -1).SetDeletedFlag(1);
  table.SetBytes("Picture", memo.Add(ODF_MEMO_JPEG, JpegOf(JpegKind::kBaseline)));
  table.AddRecord().SetString("Word", "cherry").SetInteger("Level", 7);
  table.SetBytes("Notes", memo.Add(ODF_MEMO_UNICODE, {'c', 0, 'h', 0, 0, 0}));
  table.SetBytes("Picture", memo.Add(ODF_MEMO_DEX, DexImage(*twentyFour, nullptr)));
  return Files(table.Bytes(legacy), memo.bytes(), IndexBytes("Word", {3, 1, 2}));
}

}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(Table)() { return {{"words.odf", WordsTable(false)}, {"words-legacy.odf", WordsTable(true)}}; }

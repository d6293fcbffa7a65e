// A table with its memo file and index file. The input starts with the
// table's length and the memo file's length (32 bits each); then come the
// table, the memo file and, in the rest, the index. Every record's fields
// are shown, memo values read as data, text and pictures, and the index
// walked.
#include <algorithm>
#include <memory>

#include "fuzz/FuzzTargets.h"
#include "graphics/dib/DibObj.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/Streams.h"
#include "tabledb/files/MemoFile.h"
#include "tabledb/files/MemoPictures.h"
#include "tabledb/files/ODFFile.h"
#include "tabledb/files/ODFIndex.h"

namespace {

constexpr std::int32_t kMaxRecords = 32;

std::size_t TakeLength(vxfuzz::Input& input) {
  std::uint32_t length = input.Word();
  return length | std::uint32_t(input.Word()) << 16;
}

void ReadMemo(TODFFile& table, const char* field) {
  std::int32_t count = 0;
  const HGLOBAL data = table.GetMemoData(field, &count);
  if (data != 0) GlobalFree(data);
  GetMemoText(table, field);
  std::unique_ptr<TDibBaseObj> picture(GetMemoDib(table, field));
}

void ShowRecords(TODFFile& table) {
  const std::int32_t records = std::min(table.RecordCount(), kMaxRecords);
  for (std::int32_t n = 1; n <= records; ++n) {
    table.GotoRecord(n);
    for (std::int32_t f = 0; f < table.Fields().Count; ++f) {
      const TStructItem& item = *table.Fields().Item(f);
      char text[kFieldTextSize] = {};
      FieldToText(item, text);
      FieldToVariant(item);
      if (item.Desc.FieldType == ODF_FT_MEMO) ReadMemo(table, item.Desc.Name);
      if (item.Desc.FieldType == ODF_FT_WIDESTRING) table.FieldAsWideString(item.Desc.Name);
    }
  }
}

// The index file read on its own, then walked and searched through the
// table it is attached to.
void WalkIndex(TODFFile& table, const std::string& path) {
  {
    TODFIndex index(path);
    index.KeyField();
    for (std::int32_t n = 0; n <= std::min(index.Count(), kMaxRecords) + 1; ++n) index.RecordOf(n);
    index.Skip(3);
    index.Skip(-5);
  }
  table.SetIndex(path.c_str(), false);
  const std::int32_t entries = std::min(table.RecordCount(), kMaxRecords);
  for (std::int32_t n = 1; n <= entries; ++n) table.GotoRecord(n);
  table.Seek("b");
}

}  // namespace

VX_FUZZ_TARGET(Table)(const std::uint8_t* data, std::size_t size) {
  vxfuzz::Input input(data, size);
  const std::size_t statedTable = TakeLength(input);
  const std::size_t statedMemo = TakeLength(input);
  const std::size_t tableLength = std::min(statedTable, input.RestSize());
  const std::size_t memoLength = std::min(statedMemo, input.RestSize() - tableLength);
  const std::uint8_t* table = input.Rest();
  const std::uint8_t* memo = table + tableLength;
  const std::uint8_t* index = memo + memoLength;
  const std::string tablePath = vxfuzz::WriteTempFile("words.odf", table, tableLength);
  vxfuzz::WriteTempFile("words.odm", memo, memoLength);
  const std::string indexPath =
      vxfuzz::WriteTempFile("words.idx", index, input.RestSize() - tableLength - memoLength);
  TODFFile file(tablePath.c_str(), fmOpenRead | fmShareDenyNone);
  if (!file.IsOpen()) return 0;
  ShowRecords(file);
  WalkIndex(file, indexPath);
  return 0;
}

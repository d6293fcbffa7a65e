/*
 * Checks that rows of items survive being written and read back in the stream, buffer, text and
 * file forms, and that damaged data is refused by the expected check. Helpers build a row, send it
 * through a form and list its stored fields for comparison. For damage, four readers are wrapped
 * behind one signature; the tests cut or flip their bytes one position at a time and compare the
 * last refusal with a function worked out from the byte layout. The refusal must be looked at
 * before the next read, which clears it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "equations/forms/EqByteForms.h"
#include "equations/forms/EqItemLists.h"
#include "equations/forms/EqTextForm.h"
#include "equations/items/EqKinds.h"
#include "equations/items/FractionItems.h"
#include "equations/items/OperatorItems.h"
#include "equations/items/ScriptItems.h"
#include "equations/items/SymbolItems.h"
#include "equations/items/TextItems.h"
#include "testsupport/equations/EqTestCanvas.h"
#include "testsupport/platform/FileFaults.h"

namespace vxeq {
namespace {

// Gives every stored field a value of its own, or records the values.
class FieldValues final : public EqFieldVisitor {
 public:
  explicit FieldValues(bool assign) : assign_(assign) {}
  void Byte(std::uint8_t& value) override {
    if (assign_) value = 1;
    values.push_back(std::to_string(value));
  }
  void Int(std::int32_t& value) override {
    // The number depends on how many fields came before, so two numbers stored in swapped order
    // show up: a first field gets 3, a second one 4.
    if (assign_) value = 3 + int(values.size());
    values.push_back(std::to_string(value));
  }
  void Text(char16_t* text) override {
    // Needs room for 4 units. The é lies outside ASCII, so the text form's ANSI conversion is
    // exercised as well.
    if (assign_) std::u16string(u"téx").copy(text, 3), text[3] = 0;
    values.push_back(std::string(text, text + 3));
  }
  std::vector<std::string> values;

 private:
  bool assign_;
};

std::vector<std::string> FieldsOf(TEquationItem& item) {
  FieldValues record(false);
  item.VisitFields(record);
  return record.values;
}

std::unique_ptr<TEquation> RowHolding(std::unique_ptr<TEquationItem> item) {
  auto row = std::make_unique<TEquation>();
  row->AppendRead(std::move(item));
  return row;
}

// A row of one item of a kind: its fields set, its colours, and one text
// item in each of its rows.
std::unique_ptr<TEquation> Sample(std::int32_t code) {
  auto item = CreateItemOfKind(code);
  FieldValues assign(true);
  item->VisitFields(assign);
  // The list reader calls this once an item's fields are in, so the sample goes through the same
  // step before its rows are filled.
  item->FieldsRead(EqForm::Stream);
  item->Color = RGB(1, 2, 3);
  item->TextColor = RGB(4, 5, 6);
  for (int r = 0; r < item->GetRowCount(); ++r) {
    auto text = std::make_unique<TSimpleExpr>();
    // Row 0 holds "a", row 1 "b" and so on, so rows that come back in another order are noticed.
    text->SetText(std::u16string(1, char16_t(u'a' + r)).c_str());
    item->GetRow(r)->AppendRead(std::move(text));
  }
  return RowHolding(std::move(item));
}

std::unique_ptr<TEquation> RoundTrip(TEquation& row, EqForm form) {
  auto back = std::make_unique<TEquation>();
  if (form == EqForm::Text) {
    // The list goes between the two marks, at position 2. With a list of n characters the text is
    // n + 2 long, and the import must leave pos on the closing mark, which is position n + 2.
    std::string text = "<>";
    int pos = 2;
    ExportTo(row, text, pos);
    pos = 2;
    EXPECT_TRUE(ImportFrom(*back, text, pos));
    EXPECT_EQ(pos, int(text.size()));
    return back;
  }
  EqBytes bytes;
  std::size_t pos = 0;
  if (form == EqForm::Stream) {
    WriteToStream(row, bytes);
    // The size the row reports without writing must equal the number of bytes written.
    EXPECT_EQ(bytes.size(), std::size_t(row.GetDataSize()));
    EXPECT_TRUE(ReadFromStream(*back, bytes, pos));
  } else {
    WriteToBuffer(row, bytes);
    EXPECT_EQ(bytes.size(), std::size_t(row.GetDataSize(EqForm::Buffer)));
    EXPECT_TRUE(ReadFromBuffer(*back, bytes, pos));
  }
  EXPECT_EQ(pos, bytes.size());
  return back;
}

// Every kind, in every form, comes back with its kind, colours, rows and
// stored fields.
TEST(EqStoredForms, EveryKindRoundTripsInEveryForm) {
  for (const EqKind& kind : EqKinds()) {
    for (const EqForm form : {EqForm::Stream, EqForm::Buffer, EqForm::Text}) {
      SCOPED_TRACE(std::string(kind.className) + " form " + std::to_string(int(form)));
      // Built anew for each form, because writing the buffer form sets the versions of the items
      // it writes.
      auto row = Sample(kind.code);
      auto back = RoundTrip(*row, form);
      ASSERT_EQ(back->GetCount(), 1);
      TEquationItem& original = *row->GetItem(0);
      TEquationItem& read = *back->GetItem(0);
      EXPECT_STREQ(read.ClassName(), kind.className);
      EXPECT_EQ(read.Color, RGB(1, 2, 3));
      EXPECT_EQ(read.TextColor, RGB(4, 5, 6));
      EXPECT_EQ(FieldsOf(read), FieldsOf(original));
      ASSERT_EQ(read.GetRowCount(), original.GetRowCount());
      for (int r = 0; r < read.GetRowCount(); ++r) {
        std::string text;
        read.GetRow(r)->GetTextTo(text);
        EXPECT_EQ(text, std::string(1, char('a' + r)));
      }
      // A new item's version is 0: the stream stores that 0, the text form stores no version, and
      // the buffer form's mark stands for EQ_VERSION.
      EXPECT_EQ(read.Version, form == EqForm::Buffer ? EQ_VERSION : 0);
    }
  }
}

// An integral's limit flags and count, however they were stored, come back
// from every form as they were read from the file's form.
TEST(EqStoredForms, IntegralLimitsReadBackFromEveryFormAsTheyWereRead) {
  const struct {
    std::uint8_t upper, lower;
    std::int32_t count;
  } kStored[] = {{2, 2, 1}, {1, 0, 1}, {1, 1, -1}, {1, 1, 0}, {0, 0, 3}};
  for (const auto& stored : kStored) {
    auto integral = CreateItemOfKind(4);
    auto& fields = dynamic_cast<TIntegral&>(*integral);
    fields.HasUpper = stored.upper;
    fields.HasLower = stored.lower;
    fields.LimitCount = stored.count;
    auto written = RowHolding(std::move(integral));
    // FieldsRead may settle the flags and count on a first read, so the comparison starts from the
    // row that was read and not from the values set above.
    auto read = RoundTrip(*written, EqForm::Stream);
    for (const EqForm form : {EqForm::Stream, EqForm::Buffer, EqForm::Text}) {
      SCOPED_TRACE(std::to_string(stored.upper) + " " + std::to_string(stored.lower) + " " +
                   std::to_string(stored.count) + " form " + std::to_string(int(form)));
      auto back = RoundTrip(*read, form);
      EXPECT_EQ(FieldsOf(*back->GetItem(0)), FieldsOf(*read->GetItem(0)));
    }
  }
}

TEST(EqStoredForms, BufferBytesAreFixed) {
  auto row = RowHolding(Text(u"a"));
  row->GetItem(0)->Color = 0x11;
  const EqBytes bytes = SaveToBuffer(*row);
  const EqBytes list(bytes.begin() + 136, bytes.end());
  // In order: count 1, kind 1, colour 0x11, text colour 0, the mark 0x00022710, a length of one
  // character, and 'a' as a 16-bit unit with no NUL. That is six words and 2 bytes, 26 in all.
  const EqBytes expected = {1, 0, 0, 0,    1,    0, 0, 0, 0x11, 0, 0, 0,   0,
                            0, 0, 0, 0x10, 0x27, 2, 0, 1, 0,    0, 0, 'a', 0};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Arial");
}

std::string TempPath(const char* name) { return testing::TempDir() + name; }

void WriteFile(const std::string& path, const EqBytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(EqFile, AnEmptyRowIsTheHeaderTheFontAndACount) {
  TEquation row;
  TEqFontID font = DefaultFontRecord();
  SetFontRecord(font, "Times New Roman", 14, true, false, false);
  row.SetFontID(font);
  const std::string path = TempPath("empty.eqf");
  ASSERT_TRUE(SaveToFile(row, path));
  const EqBytes bytes = EquationFileBytes(row);
  EXPECT_EQ(bytes.size(), 26u + 136u + 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "KRCEquation");
  // Bytes 12 to 15 hold the version 0x00020000 low byte first, so byte 14 alone is not zero.
  EXPECT_EQ(bytes[12] | bytes[13] << 8 | bytes[15] << 24, 0);
  EXPECT_EQ(bytes[14], 2);
  // The stored size at offset 18 is 26 + 136 + 4 = 166, which fits its low byte.
  EXPECT_EQ(bytes[18], 166);
  TEquation back;
  back.AppendRead(Text(u"x"));
  ASSERT_TRUE(LoadFromFile(back, path));
  EXPECT_EQ(back.GetCount(), 0);
  EXPECT_STREQ(back.FontID().Name, "Times New Roman");
  EXPECT_EQ(back.FontID().Size, 14);
  std::remove(path.c_str());
}

TEST(EqFile, AFailedSaveKeepsTheOldFile) {
  const std::filesystem::path folder = std::filesystem::path(TempPath("failed-saves"));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "X.eqf").string();
  TEquation empty;
  ASSERT_TRUE(SaveToFile(empty, path));
  auto row = RowHolding(Text(u"x"));
  ExpectEachFaultKeepsTheFile(path, [&] { return SaveToFile(*row, path); });
  std::filesystem::remove_all(folder);
}

// Refused files leave the row as it was and name the check that refused.
TEST(EqFile, DamagedFilesAreRefused) {
  auto row = RowHolding(Text(u"x"));
  const EqBytes good = EquationFileBytes(*row);
  EqBytes longer = good;
  longer.push_back(0);
  EqBytes shorter(good.begin(), good.end() - 1);
  // Exactly the 26 header bytes: the length check needs 27 and fires before the signature is
  // compared.
  EqBytes header(good.begin(), good.begin() + 26);
  EqBytes signature = good;
  signature[3] = 'X';
  // As long as the good file, so it passes the minimum length and fails at the signature, which is
  // compared before the stored size.
  EqBytes garbage(good.size(), 0xA5);
  using enum TEqReadGuard;
  const std::pair<const EqBytes*, TEqReadGuard> cases[] = {{&longer, StoredSize},
                                                           {&shorter, StoredSize},
                                                           {&header, FileSize},
                                                           {&signature, Signature},
                                                           {&garbage, Signature}};
  for (const auto& [bytes, guard] : cases) {
    TEquation target;
    target.AppendRead(Text(u"keep"));
    const std::string path = TempPath("damaged.eqf");
    WriteFile(path, *bytes);
    EXPECT_FALSE(LoadFromFile(target, path));
    EXPECT_EQ(LastRefusal<TEqReadGuard>(), guard);
    EXPECT_EQ(target.GetCount(), 1);
    std::remove(path.c_str());
  }
  TEquation target;
  EXPECT_FALSE(LoadFromFile(target, TempPath("missing.eqf")));
  EXPECT_EQ(LastRefusal<TEqReadGuard>(), Open);
  EXPECT_TRUE(LoadFromFileBytes(target, good));
  EXPECT_EQ(LastRefusal<TEqReadGuard>(), None);
  EXPECT_EQ(target.GetCount(), 1);
}

// A file whose header holds but whose font record does not is refused by
// the record's check, the row as it was.
TEST(EqFile, AFontRecordThatDoesNotHoldIsRefused) {
  const EqBytes good = EquationFileBytes(*RowHolding(Text(u"x")));
  EqBytes unterminated = good;
  // Starts right after the header, at the face name, and leaves no NUL in 129 bytes.
  std::memset(&unterminated[26], 'A', 129);
  EqBytes cut(good.begin(), good.begin() + 100);
  // The good file is 26 + 136 + 28 = 190 bytes, so its size field has zero upper bytes, and
  // changing the low one to 100 makes it match the cut. The header then passes, and 74 bytes
  // remain for a 136-byte font record.
  cut[18] = std::uint8_t(cut.size());
  for (const EqBytes& bytes : {unterminated, cut}) {
    TEquation target;
    target.AppendRead(Text(u"keep"));
    EXPECT_FALSE(LoadFromFileBytes(target, bytes));
    EXPECT_EQ(LastRefusal<TEqReadGuard>(), TEqReadGuard::FontRecord) << bytes.size();
    EXPECT_EQ(target.GetCount(), 1);
  }
}

// Host paths as content writes them, '\' and another letter case, name the
// file that is there.
TEST(EqFile, HostPathsFindTheFileInAnyLetterCase) {
  const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "eqpaths";
  std::filesystem::create_directories(root / "Data");
  auto row = RowHolding(Text(u"x"));
  ASSERT_TRUE(SaveToFile(*row, (root / "Data" / "X.eqf").string()));
  const std::string hostPath = root.string() + "\\data\\x.EQF";
  TEquation back;
  ASSERT_TRUE(LoadFromFile(back, hostPath));
  EXPECT_EQ(back.GetCount(), 1);
  // Saving through such a path writes over that file, not a new one.
  back.AppendRead(Text(u"y"));
  ASSERT_TRUE(SaveToFile(back, hostPath));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "Data"),
                          std::filesystem::directory_iterator()),
            1);
  // Read through the exact name, the two items prove that the save through the host path reached
  // this file.
  ASSERT_TRUE(LoadFromFile(*row, (root / "Data" / "X.eqf").string()));
  EXPECT_EQ(row->GetCount(), 2);
  std::filesystem::remove_all(root);
}

// The readers of one small row ("ab"), each answering whether it read and
// leaving its refusal behind.
using GuardedRead = std::function<bool(std::span<const std::uint8_t>)>;

struct ReaderCase {
  const char* form;
  EqBytes good;
  GuardedRead read;
};

// The stream list is six 4-byte words and "ab" with its NUL, 24 + 6 = 30 bytes. The buffer list
// drops the NUL and follows the font record, 136 + 24 + 4 = 164 bytes.
std::vector<ReaderCase> ReadersOfOneText() {
  auto row = RowHolding(Text(u"ab"));
  EqBytes list;
  WriteToStream(*row, list);
  std::string text;
  int pos = 1;
  ExportTo(*row, text, pos);
  auto readList = [](std::span<const std::uint8_t> data) {
    TEquation back;
    std::size_t at = 0;
    return ReadFromStream(back, data, at);
  };
  auto readText = [](std::span<const std::uint8_t> data) {
    TEquation back;
    int at = 1;
    return ImportFrom(back, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), at);
  };
  return {{"file", EquationFileBytes(*row),
           [](auto data) {
             TEquation back;
             return LoadFromFileBytes(back, data);
           }},
          {"buffer", SaveToBuffer(*row),
           [](auto data) {
             TEquation back;
             return LoadFromBuffer(back, data);
           }},
          {"stream", list, readList},
          {"text", EqBytes(text.begin(), text.end()), readText}};
}

// Which check refuses a cut at `length` bytes: the file's size checks come
// first; a list ends inside a number, or inside the text its length names.
TEqReadGuard CutGuard(const std::string& form, std::size_t length) {
  using enum TEqReadGuard;
  // A cut file keeps the size field of the whole one, so beyond 26 bytes it is the stored size
  // that disagrees.
  if (form == "file") return length <= 26 ? FileSize : StoredSize;
  // The list starts at 136 with six 4-byte words, so the text begins at 160. A cut inside the
  // mark, say at 154, leaves under 4 bytes: the item counts as version 1 and the read of its text
  // length stops as Ended.
  if (form == "buffer") return length < 136 ? FontRecord : length < 160 ? Ended : TextLength;
  if (form == "stream") return length < 24 ? Ended : TextLength;
  return Ended;
}

TEST(EqReaders, EveryCutIsRefusedByItsCheck) {
  for (const ReaderCase& reader : ReadersOfOneText()) {
    ASSERT_TRUE(reader.read(reader.good)) << reader.form;
    EXPECT_EQ(LastRefusal<TEqReadGuard>(), TEqReadGuard::None);
    for (std::size_t length = 0; length < reader.good.size(); ++length) {
      SCOPED_TRACE(testing::Message() << reader.form << " cut at " << length);
      EXPECT_FALSE(reader.read(std::span(reader.good.data(), length)));
      EXPECT_EQ(LastRefusal<TEqReadGuard>(), CutGuard(reader.form, length));
    }
  }
}

// Which check catches byte `at` turned over (xor 0xFF), field by field:
// signature and stored size of a file; the count (whose top byte makes it
// negative, an empty list), the kind, the text's length (in a buffer the
// mark too, which makes the item an old one whose third word is its
// text's length) and, in the text form, every length and number. Version,
// colours, the font record and the characters are not checked.
TEqReadGuard FlipGuard(const std::string& form, std::size_t at) {
  using enum TEqReadGuard;
  const auto in = [at](std::size_t from, std::size_t to) { return at >= from && at < to; };
  // Four one-digit number fields take 16 characters and the text's length 3 more, so characters
  // from offset 19 on are the text itself.
  if (form == "text") return at < 19 ? Field : None;
  // The item list follows a 26-byte header and the font record in a file, the font record alone in
  // a buffer, and nothing in a stream.
  std::size_t list = form == "file" ? 162 : form == "buffer" ? 136 : 0;
  if (form == "file" && at < list) return at < 12 ? Signature : in(18, 22) ? StoredSize : None;
  if (at < list) return None;
  // A turned low byte makes the count 1 into 254: the one item is read and the second finds no
  // data. Offset 3 is left out because a negative count makes the loop run zero times.
  if (in(list, list + 3)) return Ended;
  if (in(list + 4, list + 8)) return Kind;
  // The mark with its low byte turned is 0x000227EF, which is then read as an ANSI length far
  // beyond the 8 bytes left.
  if (form == "buffer" && in(list + 16, list + 24)) return TextLength;
  // The length 6 with its low byte turned is 249, more than the 6 bytes left.
  if (form != "buffer" && in(list + 20, list + 24)) return TextLength;
  return None;
}

TEST(EqReaders, EveryFlippedByteIsCaughtByItsFieldsCheck) {
  for (const ReaderCase& reader : ReadersOfOneText()) {
    for (std::size_t at = 0; at < reader.good.size(); ++at) {
      SCOPED_TRACE(testing::Message() << reader.form << " byte " << at);
      EqBytes damaged = reader.good;
      damaged[at] ^= 0xFF;
      const TEqReadGuard expected = FlipGuard(reader.form, at);
      EXPECT_EQ(reader.read(damaged), expected == TEqReadGuard::None);
      EXPECT_EQ(LastRefusal<TEqReadGuard>(), expected);
    }
  }
}

std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (const std::int32_t w : words)
    for (int s = 0; s < 32; s += 8) bytes.push_back(std::uint8_t(std::uint32_t(w) >> s));
  return bytes;
}

// Without the mark an item is version 1: its third word is its own, and a
// text is ANSI.
TEST(EqBuffer, ItemsWithoutTheMarkAreVersionOne) {
  // A superscript with one row of one text, to which a second item is added below. The 1 after the
  // superscript's colours is its row count, standing where a mark would be, and the final 4 is the
  // text's byte count with the NUL.
  EqBytes bytes = Words({2, EQK_SIMPLE_SUPER, 0, 0, 1, 1, EQK_SIMPLE_EXPR, 0, 0, 4});
  const EqBytes text = {0x80, 0xE9, 'z', 0};
  bytes.insert(bytes.end(), text.begin(), text.end());
  const EqBytes second = Words({EQK_SIMPLE_EXPR, 5, 6, EQ_BUFFER_MARK, 1, 'q'});
  // The 'q' was laid out as a 4-byte word, and dropping the last 2 bytes leaves one 16-bit unit.
  bytes.insert(bytes.end(), second.begin(), second.end() - 2);
  TEquation row;
  std::size_t pos = 0;
  ASSERT_TRUE(ReadFromBuffer(row, bytes, pos));
  EXPECT_EQ(pos, bytes.size());
  ASSERT_EQ(row.GetCount(), 2);
  EXPECT_EQ(row.GetItem(0)->Version, EQ_VERSION_1);
  auto* script = row.GetItem(0)->GetRow(0);
  ASSERT_EQ(script->GetCount(), 1);
  // Byte 0x80 comes back as the euro sign, so old text is read by a Windows code page and not as
  // Latin-1.
  EXPECT_EQ(std::u16string(static_cast<TSimpleExpr*>(script->GetItem(0))->GetText()), u"\u20ACéz");
  EXPECT_EQ(row.GetItem(1)->Version, EQ_VERSION);
  EXPECT_EQ(std::u16string(static_cast<TSimpleExpr*>(row.GetItem(1))->GetText()), u"q");
}

// Damaged lists stop where the damage is, keep the items read whole, and
// never read past the data.
TEST(EqReaders, DamagedListsStopAndKeepWhatWasRead) {
  auto two = std::make_unique<TEquation>();
  two->AppendRead(Text(u"a"));
  two->AppendRead(Text(u"b"));
  EqBytes good;
  WriteToStream(*two, good);
  // Offset of the second item's kind: 4 bytes of list count, 4 of the first item's kind, and the
  // rest of that item, 20 bytes for "a", which makes 28.
  const std::size_t first = 4 + 4 + std::size_t(two->GetItem(0)->GetDataSize());
  EqBytes unknown = good;
  unknown[first] = 33;
  EqBytes truncated(good.begin(), good.end() - 1);
  EqBytes count = good;
  // A count of 0x7FFFFFFF: both items are read and the third finds no data.
  count[0] = 0xFF, count[1] = 0xFF, count[2] = 0xFF, count[3] = 0x7F;
  using enum TEqReadGuard;
  const std::tuple<const EqBytes*, int, TEqReadGuard> cases[] = {
      {&unknown, 1, Kind}, {&truncated, 1, TextLength}, {&count, 2, Ended}};
  for (const auto& [bytes, kept, guard] : cases) {
    TEquation row;
    std::size_t pos = 0;
    EXPECT_FALSE(ReadFromStream(row, *bytes, pos));
    EXPECT_EQ(LastRefusal<TEqReadGuard>(), guard);
    EXPECT_EQ(row.GetCount(), kept);
    EXPECT_LE(pos, bytes->size());
  }
  // A huge row count is refused before any row is made for it.
  const EqBytes rows = Words({1, EQK_FRACTION, 0, 0, 0, 0x7FFFFFFF});
  TEquation row;
  std::size_t pos = 0;
  EXPECT_FALSE(ReadFromStream(row, rows, pos));
  EXPECT_EQ(LastRefusal<TEqReadGuard>(), RowCount);
  EXPECT_EQ(row.GetCount(), 0);
  // The first word is a positive count, and the second, 0x5A5A5A5A, is no known kind.
  const EqBytes garbage(64, 0x5A);
  pos = 0;
  EXPECT_FALSE(ReadFromBuffer(row, garbage, pos));
  EXPECT_EQ(LastRefusal<TEqReadGuard>(), Kind);
}

// Fractions nested 32 deep read; one more level is refused.
TEST(EqReaders, NestingIsBounded) {
  for (const int depth : {32, 33}) {
    auto row = std::make_unique<TEquation>();
    TEquation* inner = row.get();
    // The outer row is depth 0, so n nested fractions put the innermost list at depth n; 32 equals
    // kMaxListDepth and passes, 33 exceeds it.
    for (int level = 0; level < depth; ++level) {
      inner->AppendRead(std::make_unique<TFraction>());
      inner = inner->GetItem(0)->GetRow(0);
    }
    EqBytes bytes;
    WriteToBuffer(*row, bytes);
    TEquation back;
    std::size_t pos = 0;
    EXPECT_EQ(ReadFromBuffer(back, bytes, pos), depth == 32) << depth;
    EXPECT_EQ(LastRefusal<TEqReadGuard>(), depth == 32 ? TEqReadGuard::None : TEqReadGuard::Depth);
  }
}

TEST(EqTextForm, NumbersAreLengthPrefixed) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {5, "0015"}, {0, "0010"}, {-1, "002-1"}, {10000, "00510000"}, {-2147483647 - 1, "011-2147483648"}};
  for (const auto& [value, text] : cases) {
    std::string s = "ab";
    int pos = 2;
    WriteNumber(s, pos, value);
    EXPECT_EQ(s, std::string("a") + text + "b");
    EXPECT_EQ(pos, 2 + int(std::strlen(text)));
    pos = 2;
    // The 7 matches none of the cases, so a read that stored nothing is noticed; below, it shows
    // that a refused read leaves the value alone.
    std::int32_t read = 7;
    EXPECT_TRUE(ReadNumber(s, pos, read));
    EXPECT_EQ(read, value);
  }
  for (const char* bad : {"00x1", "0021", "002+1", "002a1", "0112147483648", "", "01"}) {
    int pos = 1;
    std::int32_t read = 7;
    EXPECT_FALSE(ReadNumber(bad, pos, read)) << bad;
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(read, 7);
  }
  std::string s;
  int pos = 1;
  WriteString(s, pos, "abc");
  EXPECT_EQ(s, "003abc");
}

std::string PlainText(const std::vector<std::unique_ptr<TEquationItem>>& items) {
  TEquation row;
  // The items are moved out through the const reference, so a list can be turned into text once.
  for (auto& item : const_cast<std::vector<std::unique_ptr<TEquationItem>>&>(items))
    row.AppendRead(std::move(item));
  std::string text;
  row.GetTextTo(text);
  return text;
}

template <typename Script>
std::unique_ptr<TEquationItem> Scripted(const char16_t* text) {
  auto script = std::make_unique<Script>();
  script->GetRow(0)->AppendRead(Text(text));
  return script;
}

TEST(EqPlainText, PrefixFormsOfScriptsAndFractions) {
  struct Case {
    std::vector<std::unique_ptr<TEquationItem>> items;
    const char* text;
  };
  std::vector<Case> cases;
  auto add = [&](const char* text, auto... items) {
    Case c{{}, text};
    (c.items.push_back(std::move(items)), ...);
    cases.push_back(std::move(c));
  };
  // A superscript takes the text before it as its base, written as a caret, then base and exponent
  // between tildes.
  add("^~x~2~", Text(u"x"), Scripted<TSimpleSuper>(u"2"));
  // After the digit 3 the superscript adds nothing to the plain text, and neither does the
  // subscript after a letter below.
  add("3", Text(u"3"), Scripted<TSimpleSuper>(u"2"));
  add("a", Text(u"a"), Scripted<TSimpleSub>(u"n"));
  add("^~(a+b)~2~", Text(u"(a+b)"), Scripted<TSimpleSuper>(u"2"));
  add("^~x+(~2~", Text(u"x+("), Scripted<TSimpleSuper>(u"2"));
  auto fraction = std::make_unique<TFraction>();
  fraction->GetRow(0)->AppendRead(Text(u"num"));
  fraction->GetRow(1)->AppendRead(Text(u"den"));
  add("/~num~den~", std::move(fraction));
  for (const Case& c : cases) EXPECT_EQ(PlainText(c.items), c.text);
}

// What is not stored comes back as a new item has it.
TEST(EqStoredForms, SymbolFacesAndTurnsAreNotStored) {
  auto special = std::make_unique<TSpecialChar>();
  // A face and an angle other than a new item's are set, so that getting Symbol and 180 back shows
  // they were not stored.
  special->SetFace("Wingdings");
  auto turned = std::make_unique<TSpecialCharEx>();
  turned->Angle = 90;
  TEquation row;
  row.AppendRead(std::move(special));
  row.AppendRead(std::move(turned));
  for (const EqForm form : {EqForm::Stream, EqForm::Buffer, EqForm::Text}) {
    auto back = RoundTrip(row, form);
    ASSERT_EQ(back->GetCount(), 2);
    EXPECT_STREQ(static_cast<TSpecialChar*>(back->GetItem(0))->GetFace(), "Symbol");
    EXPECT_EQ(static_cast<TSpecialCharEx*>(back->GetItem(1))->Angle, 180);
  }
}

}  // namespace
}  // namespace vxeq

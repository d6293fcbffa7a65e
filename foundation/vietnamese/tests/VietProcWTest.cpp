#include "foundation/vietnamese/VietProcW.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/vietnamese/VietCodeTables.h"
#include "foundation/vietnamese/VietProc.h"
#include "platform/base/ByteOrder.h"
#include "platform/modules/Resources.h"

namespace {

std::u16string Result(WCHAR prev, WCHAR key) {
  WCHAR out[9] = {u'?'};
  EXPECT_EQ(ComposeAccent(prev, key, nullptr, out), 0u);
  return out;
}

TEST(VietCodeTable, HoldsItsHeaderAndAnEntryForEachVietnameseLetter) {
  const TCharSetList& table = CodeTable();
  EXPECT_EQ(table.Name, "Vietnamese chars");
  EXPECT_EQ(table.Mode, 0);
  EXPECT_EQ(table.Keys, "123456789");
  EXPECT_EQ(table.Entries.size(), 134u);
  EXPECT_EQ(sizeof(TCharSetEntry), 36u);
}

TEST(VietCodeTable, IsAResourceOfTheModuleThatLinksIt) {
  const HRSRC code = FindResourceW(0, u"VCodeTab", u"KRDATA");
  ASSERT_NE(code, 0u);
  EXPECT_EQ(SizeofResource(0, code), kCodeTableSize);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(0, code)));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(le::Get16(bytes + 28), 10);  // n, the trigger keys with their NUL
  EXPECT_EQ(le::Get16(bytes + 40), 134);
  EXPECT_EQ(SizeofResource(0, FindResourceW(0, u"VCaseTab", u"KRDATA")), kCaseTableSize);
}

struct Sample {
  WCHAR prev;
  WCHAR key;
  WCHAR result;
};

constexpr Sample kSamples[] = {
    {u'a', u'1', 0x00e1},   {u'a', u'3', 0x1ea3},   {0x01a0, u'5', 0x1ee2}, {u'D', u'9', 0x0110},
    {u'd', u'9', 0x0111},   {u'u', u'7', 0x01b0},   {u'A', u'8', 0x0102},   {u'y', u'5', 0x1ef5},
    {0x0103, u'2', 0x1eb1}, {0x00c2, u'4', 0x1eaa}, {u'O', u'6', 0x00d4},
};

TEST(VietCodeTable, ComposesALetterAndADigit) {
  for (const Sample& sample : kSamples) {
    EXPECT_EQ(Result(sample.prev, sample.key), std::u16string(1, sample.result))
        << std::hex << int(sample.prev) << " " << char(sample.key);
  }
}

// A digit that makes no Vietnamese letter composes nothing, also where
// another language would mark the letter (a9, c7, n4, o8 ...).
TEST(VietCodeTable, NoEntryGivesAnEmptyResult) {
  const char16_t* const none[] = {u"x1", u"a0", u"á2", u"a9", u"Y9", u"a7", u"I6", u"u6",
                                  u"c7", u"N4", u"o8", u"E8", u"â6", u"ơ7", u"ă8", u"đ9"};
  for (const char16_t* keys : none) EXPECT_EQ(Result(keys[0], keys[1]), u"") << int(keys[0]) << char(keys[1]);
}

TEST(VietCodeTable, ListsLowerCaseLettersThenCapitals) {
  const auto& entries = CodeTable().Entries;
  EXPECT_EQ(std::u16string(entries[0].Keys), u"a1");
  EXPECT_EQ(std::u16string(entries[66].Keys), u"d9");
  EXPECT_EQ(std::u16string(entries[67].Keys), u"A1");
  EXPECT_EQ(std::u16string(entries[133].Keys), u"D9");
}

TEST(VietCodeTable, TriggerKeysAreTheDigits) {
  for (WORD key = u'1'; key <= u'9'; ++key) EXPECT_TRUE(IsAccentKey(key));
  EXPECT_FALSE(IsAccentKey(u'0'));
  EXPECT_FALSE(IsAccentKey(u'a'));
  EXPECT_FALSE(IsAccentKey(0));
  EXPECT_FALSE(IsAccentKey(0x0130));  // taken as 255
  EXPECT_FALSE(IsAccentKey(0x0131));
}

TEST(VietCaseTable, PairsTheLettersAndEveryResult) {
  const auto& pairs = CaseTable().Entries;
  ASSERT_EQ(pairs.size(), 106u);
  EXPECT_EQ(pairs[0].Lower, u'a');
  EXPECT_EQ(pairs[25].Upper, u'Z');
  // Every lower-case result of the code table has its pair.
  for (const TCharSetEntry& entry : CodeTable().Entries) {
    const WCHAR result = entry.Result[0];
    EXPECT_TRUE(IsWLower(result) || IsWUpper(result)) << std::hex << int(result);
  }
}

TEST(VietCaseTable, CasesOfTheDescription) {
  EXPECT_EQ(WUpCase(0x01b0), 0x01af);
  EXPECT_EQ(WLowCase(0x0178), 0x00ff);
  EXPECT_EQ(WUpCase(u'A'), u'A');
  EXPECT_EQ(WUpCase(0x1ea1), 0x1ea0);
  EXPECT_EQ(WLowCase(0x0152), 0x0153);
  EXPECT_TRUE(IsWLower(0x0111));
  EXPECT_TRUE(IsWUpper(0x0110));
  EXPECT_FALSE(IsWLower(0x0110));
  EXPECT_FALSE(IsWUpper(u'1'));
}

TEST(VietCaseTable, LowersAWholeString) {
  std::u16string text = u"TIẾNG VIỆT 9";
  EXPECT_EQ(StrWLower(text.data()), text.data());
  EXPECT_EQ(text, u"tiếng việt 9");
  EXPECT_EQ(StrWLower(nullptr), nullptr);
}

// The 8-bit byte of a UTF-16 letter in a set given by its map to UTF-16.
int EightBit(WCHAR c, WCHAR (*toUnicode)(BYTE)) {
  for (int b = 1; b < 256; ++b) {
    if (toUnicode(BYTE(b)) == c) return b;
  }
  return -1;
}

TEST(VietCodeTable, EveryEntryRoundTripsThroughAnEightBitSet) {
  const auto& entries = CodeTable().Entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TCharSetEntry& entry = entries[i];
    SCOPED_TRACE(testing::Message() << "entry " << i);
    const BYTE digit = BYTE(entry.Keys[1] - u'0');
    const WCHAR result = entry.Result[0];
    // The font code composes the same letter: the wide and the 8-bit fields agree.
    const int letter = EightBit(entry.Keys[0], VietUnicode);
    ASSERT_GT(letter, 0);
    const BYTE composed = VChar(digit, BYTE(letter));
    EXPECT_EQ(VietUnicode(composed), result);
    EXPECT_EQ(EightBit(result, VietUnicode), composed);
  }
}

// A code table file in the stored layout.
std::vector<BYTE> TableFile(WORD mode, const std::string& keys,
                            const std::vector<std::pair<std::u16string, std::u16string>>& entries) {
  std::vector<BYTE> bytes(26);
  const auto word = [&bytes](WORD w) {
    bytes.push_back(BYTE(w));
    bytes.push_back(BYTE(w >> 8));
  };
  std::copy_n("Test table", 10, bytes.begin());
  word(mode);
  word(WORD(keys.size() + 1));
  bytes.insert(bytes.end(), keys.begin(), keys.end());
  bytes.push_back(0);
  word(WORD(entries.size()));
  for (const auto& [sequence, result] : entries) {
    for (const std::u16string* field : {&sequence, &result}) {
      for (std::size_t i = 0; i < 9; ++i) word(i < field->size() ? (*field)[i] : 0);
    }
  }
  return bytes;
}

class AccentFile : public testing::Test {
 protected:
  void TearDown() override {
    std::remove(path_.c_str());
    LoadCodeTableResource();
  }
  const char* Write(const std::vector<BYTE>& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path_.c_str();
  }
  std::string path_ = testing::TempDir() + "accent-" + std::to_string(::getpid()) + ".tab";
};

TEST_F(AccentFile, ReplacesTheTableAndItsKeys) {
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(0, "5", {{u"x5", u"æ"}}))));
  EXPECT_EQ(CodeTable().Name, "Test table");
  EXPECT_FALSE(IsAccentKey(u'1'));
  EXPECT_TRUE(IsAccentKey(u'5'));
  EXPECT_EQ(Result(u'x', u'5'), u"æ");
  EXPECT_EQ(Result(u'a', u'1'), u"");
}

TEST_F(AccentFile, WordModeMatchesWholeWordsWhateverTheirCase) {
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(1, " ", {{u"viet", u"Việt"}, {u"nam", u"Nam"}}))));
  WCHAR out[9] = {u'?'};
  EXPECT_EQ(ComposeAccent(0, u' ', u"VIET", out), 1u);
  EXPECT_EQ(std::u16string(out), u"Việt");
  ComposeAccent(0, u' ', u"hanoi", out);
  EXPECT_EQ(std::u16string(out), u"");
}

TEST_F(AccentFile, OtherModesLeaveTheOutputAlone) {
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(2, "1", {{u"a1", u"b"}}))));
  WCHAR out[9] = {u'?', 0};
  EXPECT_EQ(ComposeAccent(u'a', u'1', u"a1", out), 2u);
  EXPECT_EQ(std::u16string(out), u"?");
}

TEST_F(AccentFile, ResultsWithoutANulEndAtTheirField) {
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(1, "1", {{u"w", u"123456789"}}))));
  WCHAR out[9];
  ComposeAccent(0, u'1', u"w", out);
  EXPECT_EQ(std::u16string(out), u"12345678");
}

// A cut names the part it falls in: the name, mode and key count, the keys,
// or the entries.
TEST_F(AccentFile, ATruncatedGarbageOrMissingFileLeavesAnEmptyTable) {
  std::vector<BYTE> whole = TableFile(0, "12", {{u"a1", u"b"}, {u"a2", u"c"}});
  const std::pair<std::size_t, TCodeTableGuard> cuts[] = {{0, TCodeTableGuard::Header},
                                                          {20, TCodeTableGuard::Header},
                                                          {31, TCodeTableGuard::Keys},
                                                          {whole.size() - 1, TCodeTableGuard::Entries}};
  for (const auto& [size, guard] : cuts) {
    ASSERT_TRUE(LoadAccentFile(Write(whole)));
    EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::None);
    EXPECT_FALSE(LoadAccentFile(Write(std::vector<BYTE>(whole.begin(), whole.begin() + size)))) << size;
    EXPECT_EQ(LastRefusal<TCodeTableGuard>(), guard) << size;
    EXPECT_TRUE(CodeTable().Entries.empty());
    EXPECT_FALSE(IsAccentKey(u'1'));
    EXPECT_EQ(Result(u'a', u'1'), u"");
  }
  std::vector<BYTE> garbage(200, 0xff);
  EXPECT_FALSE(LoadAccentFile(Write(garbage)));
  EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::Keys);
  EXPECT_FALSE(LoadAccentFile("/no/such/folder/table.tab"));
  EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::Open);
  EXPECT_FALSE(LoadAccentFile(nullptr));
  EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::Open);
  EXPECT_TRUE(CodeTable().Entries.empty());
}

TEST_F(AccentFile, MoreThan255KeysKeepTheFirst255) {
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(0, std::string(300, 'k') + "z", {}))));
  EXPECT_EQ(CodeTable().Keys.size(), 255u);
  EXPECT_FALSE(IsAccentKey(u'z'));
}

TEST(VietCodeTableResource, ReloadsTheBuiltInTable) {
  LoadCodeTableResource();
  LoadCaseTableResource();
  EXPECT_EQ(CodeTable().Entries.size(), 134u);
  EXPECT_EQ(CaseTable().Entries.size(), 106u);
}

}  // namespace

/*
 * Checks the wide code and case tables in three ways: against lists of what they hold, against the
 * 8-bit functions, which must compose the same letters, and after loading table files that the
 * tests write themselves. The code table is one shared object, so tests that load a file use a
 * fixture that reloads the built-in table afterwards. The others count on finding the built-in
 * table in place.
 */
#include "foundation/vietnamese/VietProcW.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vietnamese/VietCodeTables.h"
#include "foundation/vietnamese/VietProc.h"
#include "platform/base/ByteOrder.h"
#include "platform/modules/Resources.h"

namespace {

std::u16string Result(WCHAR prev, WCHAR key) {
  // The question mark makes an untouched buffer visible: an empty result only shows when
  // ComposeAccent has really written it.
  WCHAR out[9] = {u'?'};
  // Sequence mode works from prev and key alone, so the word may be null. The returned mode is
  // checked as well, since a table left in another mode would make each result below meaningless.
  EXPECT_EQ(ComposeAccent(prev, key, nullptr, out), 0u);
  return out;
}

TEST(VietCodeTable, HoldsItsHeaderAndOneHundredSixtyEntries) {
  const TCharSetList& table = CodeTable();
  EXPECT_EQ(table.Name, "Vietnamese chars");
  EXPECT_EQ(table.Mode, 0);
  EXPECT_EQ(table.Keys, "123456789");
  EXPECT_EQ(table.Entries.size(), 160u);
  EXPECT_EQ(sizeof(TCharSetEntry), 36u);
}

TEST(VietCodeTable, IsAResourceOfTheModuleThatLinksIt) {
  const HRSRC code = FindResourceW(0, u"VCodeTab", u"KRDATA");
  ASSERT_NE(code, 0u);
  EXPECT_EQ(SizeofResource(0, code), kCodeTableSize);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(0, code)));
  ASSERT_NE(bytes, nullptr);
  // The name takes 26 bytes and the mode 2, so the key count sits at 28. The ten key bytes start
  // at 30 and push the entry count to 40.
  EXPECT_EQ(le::Get16(bytes + 28), 10);  // n, the trigger keys with their NUL
  EXPECT_EQ(le::Get16(bytes + 40), 160);
  EXPECT_EQ(SizeofResource(0, FindResourceW(0, u"VCaseTab", u"KRDATA")), kCaseTableSize);
}

// Every entry in list order, as a letter, its digit and what they make:
// the Vietnamese letters small, then capital, then the letters of other
// languages small, then capital.
constexpr std::u16string_view kEntriesInOrder =
    u"a1á a2à a3ả a4ã a5ạ "
    u"ă1ắ ă2ằ ă3ẳ ă4ẵ ă5ặ "
    u"â1ấ â2ầ â3ẩ â4ẫ â5ậ "
    u"e1é e2è e3ẻ e4ẽ e5ẹ "
    u"ê1ế ê2ề ê3ể ê4ễ ê5ệ "
    u"i1í i2ì i3ỉ i4ĩ i5ị "
    u"o1ó o2ò o3ỏ o4õ o5ọ "
    u"ô1ố ô2ồ ô3ổ ô4ỗ ô5ộ "
    u"ơ1ớ ơ2ờ ơ3ở ơ4ỡ ơ5ợ "
    u"u1ú u2ù u3ủ u4ũ u5ụ "
    u"ư1ứ ư2ừ ư3ử ư4ữ ư5ự "
    u"y1ý y2ỳ y3ỷ y4ỹ y5ỵ "
    u"a6â e6ê o6ô a8ă o7ơ u7ư d9đ "
    u"A1Á A2À A3Ả A4Ã A5Ạ "
    u"Ă1Ắ Ă2Ằ Ă3Ẳ Ă4Ẵ Ă5Ặ "
    u"Â1Ấ Â2Ầ Â3Ẩ Â4Ẫ Â5Ậ "
    u"E1É E2È E3Ẻ E4Ẽ E5Ẹ "
    u"Ê1Ế Ê2Ề Ê3Ể Ê4Ễ Ê5Ệ "
    u"I1Í I2Ì I3Ỉ I4Ĩ I5Ị "
    u"O1Ó O2Ò O3Ỏ O4Õ O5Ọ "
    u"Ô1Ố Ô2Ồ Ô3Ổ Ô4Ỗ Ô5Ộ "
    u"Ơ1Ớ Ơ2Ờ Ơ3Ở Ơ4Ỡ Ơ5Ợ "
    u"U1Ú U2Ù U3Ủ U4Ũ U5Ụ "
    u"Ư1Ứ Ư2Ừ Ư3Ử Ư4Ữ Ư5Ự "
    u"Y1Ý Y2Ỳ Y3Ỷ Y4Ỹ Y5Ỵ "
    u"A6Â E6Ê O6Ô A8Ă O7Ơ U7Ư D9Đ "
    u"a9ä e9ë i9ï o9ö u9ü y9ÿ a7å i6î u6û c7ç n4ñ o8œ e8æ "
    u"A9Ä E9Ë I9Ï O9Ö U9Ü Y9Ÿ A7Å I6Î U6Û C7Ç N4Ñ O8Œ E8Æ ";

TEST(VietCodeTable, ListsItsEntriesInOrder) {
  const auto& entries = CodeTable().Entries;
  // Each entry takes four code units: letter, digit, result and a space. This needs precomposed
  // letters in the source; one written as a base with a combining mark would take two units and
  // shift all that follow.
  ASSERT_EQ(kEntriesInOrder.size(), 4 * entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::u16string_view expected = kEntriesInOrder.substr(4 * i, 3);
    EXPECT_EQ(std::u16string(entries[i].Keys), expected.substr(0, 2)) << "entry " << i;
    EXPECT_EQ(std::u16string(entries[i].Result), expected.substr(2)) << "entry " << i;
  }
}

// A sequence that no entry holds composes nothing: a letter that takes no
// mark, the digit 0, a second mark on a marked letter.
TEST(VietCodeTable, NoEntryGivesAnEmptyResult) {
  // A toned letter takes no second tone here, unlike in VChar, where tone 3 on the acute 0xbe
  // gives 0xc0.
  const char16_t* const none[] = {u"x1", u"b1", u"a0", u"á2", u"â6", u"ơ7", u"ă8", u"đ9", u"ä9", u"s7"};
  for (const char16_t* keys : none) EXPECT_EQ(Result(keys[0], keys[1]), u"") << int(keys[0]) << char(keys[1]);
}

TEST(VietCodeTable, TriggerKeysAreTheDigits) {
  for (WORD key = u'1'; key <= u'9'; ++key) EXPECT_TRUE(IsAccentKey(key));
  EXPECT_FALSE(IsAccentKey(u'0'));
  EXPECT_FALSE(IsAccentKey(u'a'));
  EXPECT_FALSE(IsAccentKey(0));
  EXPECT_FALSE(IsAccentKey(0x0130));  // taken as 255
  // The low byte of 0x0131 is 0x31, the character 1, so a key simply cut to a byte would pass as a
  // trigger.
  EXPECT_FALSE(IsAccentKey(0x0131));
}

TEST(VietCaseTable, PairsTheLettersAndEveryResult) {
  const auto& pairs = CaseTable().Entries;
  // 26 plain letters and 80 composed ones, half of the 160 results of the code table, as those
  // list each letter small and capital.
  ASSERT_EQ(pairs.size(), 106u);
  EXPECT_EQ(pairs[0].Lower, u'a');
  EXPECT_EQ(pairs[25].Upper, u'Z');
  // Every lower-case result of the code table has its pair.
  for (const TCharSetEntry& entry : CodeTable().Entries) {
    const WCHAR result = entry.Result[0];
    EXPECT_TRUE(IsWLower(result) || IsWUpper(result)) << std::hex << int(result);
  }
}

TEST(VietCaseTable, PairsBothWays) {
  EXPECT_EQ(WUpCase(0x1ea1), 0x1ea0);
  EXPECT_EQ(WLowCase(0x0152), 0x0153);
  EXPECT_TRUE(IsWLower(0x0111));
  EXPECT_TRUE(IsWUpper(0x0110));
  EXPECT_FALSE(IsWLower(0x0110));
  EXPECT_FALSE(IsWUpper(u'1'));
}

TEST(VietCaseTable, LowersAWholeString) {
  std::u16string text = u"TIẾNG VIỆT 9";
  // Each code unit is replaced by exactly one other, so the text keeps its length and the buffer
  // its place.
  EXPECT_EQ(StrWLower(text.data()), text.data());
  EXPECT_EQ(text, u"tiếng việt 9");
  EXPECT_EQ(StrWLower(nullptr), nullptr);
}

// The 8-bit byte of a UTF-16 letter in a set given by its map to UTF-16.
int EightBit(WCHAR c, WCHAR (*toUnicode)(BYTE)) {
  // Starts at 1, so that the terminating NUL is never taken for a letter. The first byte that maps
  // to the letter is returned, or -1 when there is none.
  for (int b = 1; b < 256; ++b) {
    if (toUnicode(BYTE(b)) == c) return b;
  }
  return -1;
}

WCHAR AnsiUnicode(BYTE c) {
  // Windows-1252 departs from Latin-1 between 0x80 and 0x9f. Of the letters there, the code table
  // makes only these three; its other non-Vietnamese results have the same value in both.
  switch (c) {
    case 0x8c:
      return 0x0152;
    case 0x9c:
      return 0x0153;
    case 0x9f:
      return 0x0178;
    default:
      return c;
  }
}

TEST(VietCodeTable, EveryEntryRoundTripsThroughAnEightBitSet) {
  const auto& entries = CodeTable().Entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TCharSetEntry& entry = entries[i];
    SCOPED_TRACE(testing::Message() << "entry " << i);
    const BYTE digit = BYTE(entry.Keys[1] - u'0');
    const WCHAR result = entry.Result[0];
    // The Vietnamese letters come first: 12 vowels with 5 tones and 7 marks make 67 small letters,
    // and as many capitals bring them to 134.
    if (i < 134) {
      // Vietnamese letters: the font code composes the same letter.
      const int letter = EightBit(entry.Keys[0], VietUnicode);
      ASSERT_GT(letter, 0);
      const BYTE composed = VChar(digit, BYTE(letter));
      EXPECT_EQ(VietUnicode(composed), result);
      // The way back must lead to the same byte, so no lower byte may map to the same letter.
      EXPECT_EQ(EightBit(result, VietUnicode), composed);
    } else {
      // The other letters live in Windows-1252, where the diaeresis is digit
      // 3 and the ring digit 8.
      const bool ring = digit == 7 && (entry.Keys[0] == u'a' || entry.Keys[0] == u'A');
      // The two sets number some marks differently: a9 becomes digit 3 and a7 digit 8. The letter
      // has to be tested for the ring, because c7 is the cedilla and stays digit 7.
      const BYTE ansiDigit = digit == 9 ? 3 : ring ? 8 : digit;
      const BYTE composed = IntChar(ansiDigit, BYTE(entry.Keys[0]));
      EXPECT_EQ(AnsiUnicode(composed), result);
      EXPECT_EQ(EightBit(result, AnsiUnicode), composed);
    }
  }
}

// A code table file in the stored layout.
std::vector<BYTE> TableFile(WORD mode, const std::string& keys,
                            const std::vector<std::pair<std::u16string, std::u16string>>& entries) {
  // The zero-filled name field also supplies the NUL after the ten characters copied into it.
  std::vector<BYTE> bytes(26);
  const auto word = [&bytes](WORD w) {
    // Words are stored low byte first.
    bytes.push_back(BYTE(w));
    bytes.push_back(BYTE(w >> 8));
  };
  std::copy_n("Test table", 10, bytes.begin());
  word(mode);
  // The stored count includes the NUL of the keys: "12" is counted as 3.
  word(WORD(keys.size() + 1));
  bytes.insert(bytes.end(), keys.begin(), keys.end());
  bytes.push_back(0);
  word(WORD(entries.size()));
  for (const auto& [sequence, result] : entries) {
    for (const std::u16string* field : {&sequence, &result}) {
      // Pads or cuts each field to 9 units, so an entry is always 36 bytes. A text of 9 characters
      // fills its field and leaves no NUL.
      for (std::size_t i = 0; i < 9; ++i) word(i < field->size() ? (*field)[i] : 0);
    }
  }
  return bytes;
}

class AccentFile : public testing::Test {
 protected:
  void TearDown() override {
    std::remove(path_.c_str());
    // Later tests expect the built-in table, whatever file was loaded here.
    LoadCodeTableResource();
  }
  const char* Write(const std::vector<BYTE>& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller loads it.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path_.c_str();
  }
  // The process number keeps test processes that run side by side from sharing a file.
  std::string path_ = testing::TempDir() + "accent-" + std::to_string(::getpid()) + ".tab";
};

// The cases the tables' description names, one a row.
TEST_F(AccentFile, CasesOfTheDescription) {
  // The row that loads a file has to stay last, since it swaps out the table on which the first
  // rows rely.
  const struct {
    const char* name;
    std::function<bool()> holds;
  } cases[] = {
      {"a then 1 gives U+00E1, mode 0", [] { return Result(u'a', u'1') == u"\u00e1"; }},
      {"x then 1 gives an empty text", [] { return Result(u'x', u'1').empty(); }},
      {"0x0031 is a trigger key", [] { return IsAccentKey(0x0031); }},
      {"0x0130 is taken as 255, no trigger key", [] { return !IsAccentKey(0x0130); }},
      {"WUpCase(U+01B0) is U+01AF", [] { return WUpCase(0x01b0) == 0x01af; }},
      {"WLowCase(U+0178) is U+00FF", [] { return WLowCase(0x0178) == 0x00ff; }},
      {"WUpCase(U+0041) is U+0041", [] { return WUpCase(0x0041) == 0x0041; }},
      {"a table of fewer trigger keys leaves only its own active",
       [this] {
         return LoadAccentFile(Write(TableFile(0, "57", {{u"x5", u"y"}}))) && !IsAccentKey(u'1') &&
                IsAccentKey(u'5') && IsAccentKey(u'7') && !IsAccentKey(u'9');
       }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds()) << c.name;
}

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
  // Word mode looks at the word and not at prev, which is 0 here. "VIET" finds the entry "viet",
  // and the result comes out in its stored case.
  EXPECT_EQ(ComposeAccent(0, u' ', u"VIET", out), 1u);
  EXPECT_EQ(std::u16string(out), u"Việt");
  ComposeAccent(0, u' ', u"hanoi", out);
  // The buffer still held the result of the call before, so this shows that a miss clears it.
  EXPECT_EQ(std::u16string(out), u"");
}

TEST_F(AccentFile, OtherModesLeaveTheOutputAlone) {
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(2, "1", {{u"a1", u"b"}}))));
  WCHAR out[9] = {u'?', 0};
  EXPECT_EQ(ComposeAccent(u'a', u'1', u"a1", out), 2u);
  EXPECT_EQ(std::u16string(out), u"?");
}

TEST_F(AccentFile, ResultsWithoutANulEndAtTheirField) {
  // Nine characters fill the result field completely. Only eight come out, because the ninth unit
  // of the buffer is needed for the NUL.
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(1, "1", {{u"w", u"123456789"}}))));
  WCHAR out[9];
  ComposeAccent(0, u'1', u"w", out);
  EXPECT_EQ(std::u16string(out), u"12345678");
}

// A cut names the part it falls in: the name, mode and key count, the keys,
// or the entries.
TEST_F(AccentFile, ATruncatedGarbageOrMissingFileLeavesAnEmptyTable) {
  std::vector<BYTE> whole = TableFile(0, "12", {{u"a1", u"b"}, {u"a2", u"c"}});
  // The header ends at byte 30, so sizes 0 and 20 fall inside it. Three key bytes and the entry
  // count reach to 35, which 31 misses. Two entries of 36 bytes make 107, and the last cut is one
  // byte short of that.
  const std::pair<std::size_t, TCodeTableGuard> cuts[] = {{0, TCodeTableGuard::Header},
                                                          {20, TCodeTableGuard::Header},
                                                          {31, TCodeTableGuard::Keys},
                                                          {whole.size() - 1, TCodeTableGuard::Entries}};
  for (const auto& [size, guard] : cuts) {
    // A good load opens each round, so the emptiness checked below comes from the refusal and not
    // from the round before.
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
  // Two bytes of 0xff give a key count of 65535, far past the 200 bytes of the file.
  EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::Keys);
  EXPECT_FALSE(LoadAccentFile("/no/such/folder/table.tab"));
  EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::Open);
  EXPECT_FALSE(LoadAccentFile(nullptr));
  EXPECT_EQ(LastRefusal<TCodeTableGuard>(), TCodeTableGuard::Open);
  EXPECT_TRUE(CodeTable().Entries.empty());
}

TEST_F(AccentFile, MoreThan255KeysKeepTheFirst255) {
  // The z is key 301 and falls away. The entry count must still be read behind all the stored
  // keys; taken after the first 255, it would be made of two k characters and the load would fail.
  ASSERT_TRUE(LoadAccentFile(Write(TableFile(0, std::string(300, 'k') + "z", {}))));
  EXPECT_EQ(CodeTable().Keys.size(), 255u);
  EXPECT_FALSE(IsAccentKey(u'z'));
}

TEST(VietCodeTableResource, ReloadsTheBuiltInTable) {
  LoadCodeTableResource();
  LoadCaseTableResource();
  // Reloading replaces the entries; appending them would double both counts.
  EXPECT_EQ(CodeTable().Entries.size(), 160u);
  EXPECT_EQ(CaseTable().Entries.size(), 106u);
}

}  // namespace

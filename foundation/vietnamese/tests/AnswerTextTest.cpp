// The answer comparison as one table of pairs, the contraction table in its
// order, and the number reader.
#include "foundation/vietnamese/AnswerText.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
  std::u16string a;
  std::u16string b;
  bool same;
};

TEST(AnswerText, SameAnswerText) {
  // Full stops, commas and brackets vanish without leaving a gap, while the hyphen stays and keeps
  // "well-known" apart from "well known". An empty text matches nothing, not even another empty
  // one. "\r\n" normalizes to empty, so it fails too.
  const Pair pairs[] = {
      {u"Yes, you're here.", u"yes you are here", true},
      {u"   can't   go  ", u"can not go", true},
      {u"Cannot", u"can't", true},
      {u"it\u2019s", u"it's", true},
      {u"\u201Cquoted\u201D", u"\"quoted\"", true},
      {u"(a)", u"a", true},
      {u"!a(b)c,d.e:f;g?h[i]", u"abcdefghi", true},
      {u"", u"", false},
      {u"", u"anything", false},
      {u"anything", u"", false},
      {u"well-known", u"well known", false},
      {u"a\tb", u"a b", true},
      {u"They visited many places\r\nin Ha Noi.", u"They visited many places in Ha Noi.", true},
      {u"They visited many places \r\n\r\n in\tHa Noi.\r\n", u"They visited many places in Ha Noi.", true},
      {u"places\nin", u"placesin", false},
      {u"\r\n", u"", false},
      {u"BẠN", u"bạn", true},
      {u"bạn", u"bản", false},
      {u"ĐI", u"đi", true},
      {u"John's", u"john is", true},
      {u"we'll", u"we shall", false},
      {u"we'll", u"we will", true},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(SameAnswerText(p.a, p.b), p.same) << std::string(p.a.begin(), p.a.end());
    // The comparison has to be symmetric, so each pair also runs with its sides swapped.
    EXPECT_EQ(SameAnswerText(p.b, p.a), p.same);
  }
}

TEST(AnswerText, AcceptedAnswersSplitAtBackslashes) {
  struct Case {
    std::u16string answers;
    std::vector<std::u16string> accepted;
  };
  // Each backslash separates two answers, so n of them give n + 1: the third text holds three and
  // yields four answers, two of them empty. A text without any is one answer, even when empty.
  const Case cases[] = {
      {u"went\\has gone", {u"went", u"has gone"}},
      {u"", {u""}},
      {u"a\\\\b\\", {u"a", u"", u"b", u""}},
      {u"\\", {u"", u""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceptedAnswers(c.answers), c.accepted) << std::string(c.answers.begin(), c.answers.end());
}

TEST(AnswerText, NormalizeAnswerTextInPlace) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  const Case cases[] = {
      {u"  a  b  ", u"a b"}, {u"\u2018x\u2019", u"'x'"}, {u"", u""},           {u"   ", u""},    {u"?!", u""},
      {u"\ta ", u"a"},       {u"a\r\n\r\nb", u"a b"},    {u"a.\r\nb", u"a b"}, {u"\r\n\t", u""},
  };
  for (const Case& c : cases) {
    std::u16string buffer = c.in;
    // The result overwrites the input and ends at a new NUL, while the string object keeps its old
    // size; reading through c_str() stops at that NUL.
    NormalizeAnswerText(buffer.data());
    EXPECT_EQ(std::u16string(buffer.c_str()), c.out);
  }
}

TEST(AnswerText, ContractionTableKeepsItsOrder) {
  ASSERT_EQ(ContractionTable.size(), 37u);
  EXPECT_EQ(std::u16string(ContractionTable[0].Contraction), u"i'm");
  // Index 8 is row 9. It offers "i shall", yet "i'll" expands to "i will" below, because the
  // earlier row is taken first.
  EXPECT_EQ(std::u16string(ContractionTable[8].Expansion), u"i shall");
  EXPECT_EQ(std::u16string(ContractionTable[33].Contraction), u"'s");
  EXPECT_EQ(std::u16string(ContractionTable[36].Contraction), u"cannot");
  // Rows 5, 9, 11 and 14 never apply: an earlier row (4, 8, 10, 13)
  // matches inside each of them first.
  const std::pair<int, int> shadowed[] = {{5, 4}, {9, 8}, {11, 10}, {14, 13}};
  // These rows count from 1, hence the - 1 on each index.
  for (const auto& [row, earlier] : shadowed) {
    const std::u16string contraction = ContractionTable[std::size_t(row - 1)].Contraction;
    EXPECT_NE(contraction.find(ContractionTable[std::size_t(earlier - 1)].Contraction), std::u16string::npos)
        << row;
  }
  EXPECT_EQ(ExpandContraction(u"we'll"), u"we will");
  EXPECT_EQ(ExpandContraction(u"she's"), u"she is");
  EXPECT_EQ(ExpandContraction(u"i'll"), u"i will");
  EXPECT_EQ(ExpandContraction(u"she'll"), u"she will");
  EXPECT_EQ(ExpandContraction(u"john's dog"), u"john is dog");
  EXPECT_EQ(ExpandContraction(u"no contraction"), u"no contraction");
  EXPECT_EQ(ExpandContractions(u"i'm sure they're here and it's late"),
            u"i am sure they are here and it is late");
}

TEST(AnswerText, WideStrToNumber) {
  struct Case {
    std::u16string text;
    std::int32_t number;
    std::u16string left;
  };
  // Trailing characters that are no digits are cut from the buffer, though one character stays
  // when there is no digit: "abc" leaves "a". Leading ones are skipped but kept, the minus sign
  // among them, so "-5" gives 5. A letter between digits, or a number beyond 32 bits, gives 0.
  const Case cases[] = {
      {u"abc12", 12, u"abc12"}, {u"12", 12, u"12"}, {u"12\n", 12, u"12"}, {u"1a2", 0, u"1a2"},
      {u"abc", 0, u"a"},        {u"", 0, u""},      {u"x7y", 7, u"x7"},   {u"99999999999", 0, u"99999999999"},
      {u"-5", 5, u"-5"},
  };
  for (const Case& c : cases) {
    std::u16string buffer = c.text;
    EXPECT_EQ(WideStrToNumber(buffer.data()), c.number) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(std::u16string(buffer.c_str()), c.left);
  }
}

}  // namespace

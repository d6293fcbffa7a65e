/*
 * Checks the way from script text to statement records and back. ParseScript makes the records,
 * ScriptToText writes them in one canonical spacing, and WriteScript and ReadScript carry them
 * through the bytes of a scene stream. The round trips parse a text, write it, parse the result
 * and compare the records as TStatementText, that is by code, target, two operands and comment,
 * leaving out whatever else a TMacroRec holds. Sizes are compared before records are indexed.
 */
#include <gtest/gtest.h>

#include <random>

#include "scenes/core/SceneStream.h"
#include "scenes/script/Statements.h"
#include "scenes/script/commands/CommandTable.h"

namespace vxscene::script {
namespace {

// Builds an expected record. Parts left out are empty strings and are compared too, so a case that
// omits an operand or the comment demands that the parser leave it empty.
TStatementText Text(std::uint16_t code, std::string target, std::string expr1 = "", std::string expr2 = "",
                    std::string comment = "") {
  return {code, std::move(target), std::move(expr1), std::move(expr2), std::move(comment)};
}

// Hands back an empty record after a failed expectation instead of indexing a list that may be
// empty, so the remaining cases of a table still run.
TStatementText Parsed(const std::string& line) {
  std::optional<TStatementList> script = ParseScript(line);
  EXPECT_TRUE(script && script->size() == 1) << line;
  if (!script || script->size() != 1) return {};
  return (*script)[0];
}

TEST(ParseScript, LinesBecomeRecords) {
  // Set and := give the same record. Blanks outside quotes vanish from operands, except in Case,
  // whose values stay as typed. NULL in any letter case gives an empty target, Var and Global put
  // the $ before a name that lacks it, and type words get a fixed spelling. A // starts the
  // comment even inside quotes, so "a//b" is cut after the a, and a comment keeps the blanks
  // before it.
  const std::pair<const char*, TStatementText> cases[] = {
      {"x := 5", Text(29, "x", "5")},
      {"Set Ball.XPos 100", Text(29, "Ball.XPos", "100")},
      {"Ball.XPos := 100", Text(29, "Ball.XPos", "100")},
      {"  Ball.XPos   :=  1 + 2  ", Text(29, "Ball.XPos", "1+2")},
      {"Show NULL", Text(1, "")},
      {"show null", Text(1, "")},
      {"Show", Text(1, "Show")},
      {"Var Count number", Text(60, "$Count", "Number")},
      {"Global $Name STRING", Text(61, "$Name", "String")},
      {"For $i = 1 to $n - 1", Text(24, "$i", "1", "$n-1")},
      {"If Ball.XPos > 3", Text(22, "", "Ball.XPos>3")},
      {"EndIf anything", Text(23, "")},
      {"SetXPos Ball 1 + 2, (3, 4)", Text(9, "Ball", "1+2", "(3,4)")},
      {"Set Ball.Info \"a  b\"", Text(29, "Ball.Info", "\"a  b\"")},
      {"Set Ball.Info \"a//b\"", Text(29, "Ball.Info", "\"a", "", "//b\"")},
      {"x := 1  // note", Text(29, "x", "1", "", "  // note")},
      {"// a comment", Text(0, "// a comment")},
      {"Case 1, 2,3", Text(57, "", "1, 2,3")},
      {"Select Ball.XPos", Text(56, "Ball.XPos")},
      {"Do Move 1, \"a b\"", Text(84, "Move", "1,\"a b\"")},
      {"Do Move", Text(84, "Move")},
      {"LoadScene \"next.dad\"", Text(88, "", "\"next.dad\"")},
      // An assignment sign inside a string literal makes no assignment.
      {"Set Ball.Info \"a:=b\"", Text(29, "Ball.Info", "\"a:=b\"")},
      {"Ball.Info := \"a:=b\"", Text(29, "Ball.Info", "\"a:=b\"")},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(Parsed(line), expected) << line;
}

TEST(ParseScript, ALineThatFailsRejectsTheWholeScript) {
  // For is stricter than Var: its variable must already carry the $, and the word between its
  // bounds must be a lower-case "to". Var needs a known type word, and an operand may not end in a
  // comma or leave a parenthesis unmatched.
  const char* lines[] = {
      "For $i = 1 TO 3",
      "For i = 1 to 3",
      "For $i 1 to 3",
      "Var Count",
      "Var Count integer",
      "Bogus x",
      "SetXPos Ball (1",
      "SetXPos Ball 1)",
      "SetXPos Ball 1,",
      "Do",
      "For",
  };
  for (const char* line : lines) {
    EXPECT_FALSE(ParseStatement(line)) << line;
    // The bad line stands between two good ones, so a parser that kept the lines before or after
    // it would be caught.
    EXPECT_FALSE(ParseScript(std::string("x := 1\r\n") + line + "\r\ny := 2")) << line;
  }
}

TEST(ParseScript, OperandsLongerThan255CharactersAreRefused) {
  // 255 is the last length that passes. The operand of the third text is 304 characters as typed
  // but only the three of "1+2" once its blanks are gone.
  EXPECT_TRUE(ParseScript("x := " + std::string(255, '1')));
  EXPECT_FALSE(ParseScript("x := " + std::string(256, '1')));
  // Blanks go before the length is counted.
  EXPECT_TRUE(ParseScript("x := 1" + std::string(300, ' ') + "+ 2"));
}

TEST(ParseScript, LineBreaksOfEveryKindAndEmptyLines) {
  // A lone CR, a lone LF and CR LF each end a line. Empty lines and lines of blanks make no
  // record, so c is the third record and not a later one.
  const std::optional<TStatementList> script = ParseScript("a := 1\rb := 2\n\r\n  \r\nc := 3\r\n");
  ASSERT_TRUE(script);
  ASSERT_EQ(script->size(), 3u);
  EXPECT_EQ((*script)[2].Target, "c");
}

// Shared by the two tests below. Its spacing is uneven in places, as in ">=10" and "*2", so the
// canonical text has something to change.
const char kSample[] =
    "// moves the ball\r\n"
    "Var $i Number\r\n"
    "For $i = 1 to 3 // three steps\r\n"
    "  If Ball.XPos>=10\r\n"
    "    Ball.XPos := -1 + Ball.XPos*2\r\n"
    "  Else\r\n"
    "    SetXPos Ball 1, 2\r\n"
    "  EndIf\r\n"
    "EndFor\r\n"
    "Select $i\r\n"
    "  Case 1,-2\r\n"
    "    Show NULL\r\n"
    "  Case 3, 4\r\n"
    "    Hide Ball\r\n"
    "  CaseElse\r\n"
    "    Do Move 1, \"a  b\"\r\n"
    "EndSelect\r\n"
    "Repeat\r\n"
    "  While $i<>3\r\n"
    "    $i := $i - 1\r\n"
    "  EndWhile\r\n"
    "Until $i=3\r\n"
    "Global $g String\r\n"
    "LoadScene \"a.dad\"";

TEST(ScriptToText, ReadsBackIntoTheSameRecords) {
  const std::optional<TStatementList> script = ParseScript(kSample);
  ASSERT_TRUE(script);
  const std::optional<TStatementList> again = ParseScript(ScriptToText(*script));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->size(), script->size());
  for (std::size_t i = 0; i < script->size(); ++i)
    EXPECT_EQ(static_cast<const TStatementText&>((*again)[i]),
              static_cast<const TStatementText&>((*script)[i]))
        << i;
}

TEST(ScriptToText, WritesTheCanonicalText) {
  const std::optional<TStatementList> script = ParseScript(kSample);
  ASSERT_TRUE(script);
  // Operators are spaced out one character at a time, so "<>" becomes "< >", which reads back the
  // same because blanks are dropped. SetXPos has two operands and gets ", " between them, while
  // the arguments of Do are a single operand whose comma stays tight.
  EXPECT_EQ(ScriptToText(*script),
            "// moves the ball\r\n"
            "Var $i Number\r\n"
            "For $i = 1 to 3 // three steps\r\n"
            "  If Ball.XPos >= 10\r\n"
            "    Ball.XPos := -1 + Ball.XPos * 2\r\n"
            "  Else\r\n"
            "    SetXPos Ball 1, 2\r\n"
            "  EndIf\r\n"
            "EndFor\r\n"
            "Select $i\r\n"
            "  Case 1,-2\r\n"
            "    Show NULL\r\n"
            "  Case 3, 4\r\n"
            "    Hide Ball\r\n"
            "  CaseElse\r\n"
            "    Do Move 1,\"a  b\"\r\n"
            "EndSelect\r\n"
            "Repeat\r\n"
            "  While $i < > 3\r\n"
            "    $i := $i - 1\r\n"
            "  EndWhile\r\n"
            "Until $i = 3\r\n"
            "Global $g String\r\n"
            "LoadScene \"a.dad\"");
}

// Case values are written as they stand, not re-spaced like other operands:
// blanks would change what they match ("1,-2" would become "1, - 2").
TEST(ScriptToText, CaseValuesAreNotRespaced) {
  const std::optional<TStatementList> script = ParseScript("Select $v\r\nCase 1,-2\r\nCase a-b\r\nEndSelect");
  ASSERT_TRUE(script);
  const std::string text = ScriptToText(*script);
  EXPECT_NE(text.find("Case 1,-2"), std::string::npos);
  EXPECT_NE(text.find("Case a-b"), std::string::npos);
}

TEST(ScriptToText, OperandsThatCouldReadBackAsSomethingElse) {
  // Dropping blanks turns "a: =b" into "a:=b", which holds an assignment sign, and spacing out
  // "a-to" would put a free-standing "to" ahead of the real one. The written form has to avoid
  // both readings.
  const char* texts[] = {"If a: =b",      "For $i = a-to to 3", "x := a: =b",  "Show T , 5",
                         "Set NULL 1, 2", "Set x 1, 2",         "Show \"a, b", "x := \"a//b\""};
  for (const char* text : texts) {
    const std::optional<TStatementList> script = ParseScript(text);
    ASSERT_TRUE(script) << text;
    const std::optional<TStatementList> again = ParseScript(ScriptToText(*script));
    ASSERT_TRUE(again && again->size() == 1) << text;
    EXPECT_EQ(static_cast<const TStatementText&>((*again)[0]),
              static_cast<const TStatementText&>((*script)[0]))
        << text;
  }
}

// The text must parse, because the result of ParseScript is dereferenced unchecked.
std::vector<std::uint8_t> Stream(std::uint8_t code, const std::string& text) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(WriteScript(bytes, code, *ParseScript(text)));
  return bytes;
}

TEST(ScriptStream, EventCodeLengthWithNulAndText) {
  const std::vector<std::uint8_t> bytes = Stream(32, "x := 1\r\nShow Ball");
  const std::string text = "x := 1\r\nShow Ball";
  // One byte of event code, two of length with the low byte first, then the text and its NUL. The
  // length counts the NUL: 17 characters give 18, and 21 bytes in all.
  ASSERT_EQ(bytes.size(), 3 + text.size() + 1);
  EXPECT_EQ(bytes[0], 32);
  EXPECT_EQ(bytes[1] + 256 * bytes[2], int(text.size() + 1));
  EXPECT_EQ(std::string(bytes.begin() + 3, bytes.end() - 1), text);
  EXPECT_EQ(bytes.back(), 0);

  TSceneStream stream(bytes.data(), bytes.size());
  // The event code has to be taken off first, since ReadScript begins at the length.
  EXPECT_EQ(stream.U8(), 32);
  const std::optional<TStatementList> read = ReadScript(stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), 2u);
  EXPECT_EQ(stream.Left(), 0u);
}

TEST(ScriptStream, EveryCutFailsCleanlyAndGarbageNeverCrashes) {
  const std::vector<std::uint8_t> bytes = Stream(1, "If 1\r\nx := 2\r\nEndIf");
  // Starts at 1 so that the event code can still be read. Even the longest cut lacks the closing
  // NUL and must throw.
  for (std::size_t size = 1; size < bytes.size(); ++size) {
    TSceneStream stream(bytes.data(), size);
    stream.U8();
    EXPECT_THROW(ReadScript(stream), ESceneFormat) << size;
  }
  std::vector<std::uint8_t> garbage = bytes;
  for (std::size_t i = 1; i < garbage.size(); ++i) {
    for (std::uint8_t value : {0x00, 0x0D, 0x22, 0x28, 0xFF}) {
      // Restored each time, so exactly one position is overwritten per try. A changed text may or
      // may not parse, but the only exception let through is ESceneFormat.
      garbage = bytes;
      garbage[i] = value;
      TSceneStream stream(garbage.data(), garbage.size());
      stream.U8();
      try {
        ReadScript(stream);
      } catch (const ESceneFormat&) {
      }
    }
  }
  // A text that does not parse reads as no script.
  const std::vector<std::uint8_t> bad = {1, 6, 0, 'B', 'o', 'g', 'u', 's', 0};
  TSceneStream stream(bad.data(), bad.size());
  stream.U8();
  // The length 6 covers five letters and the NUL, so the framing is right and only the text is
  // bad. That gives an empty result, not an exception.
  EXPECT_FALSE(ReadScript(stream));
}

// Lines built from the pieces scripts are made of: whatever parses must
// read back from its canonical text.
TEST(ParseScript, RandomLinesReadBackFromTheirText) {
  static const char* const kPieces[] = {"If ",     "For ",  "$i",   " = ",     " to ", "Set ", "x",
                                        " := ",    "Case ", "1,2",  "\"a b\"", "//c",  "(",    ")",
                                        ",",       " ",     "Var ", "Number",  "Do ",  "P",    "EndIf",
                                        "Select ", "-",     "+",    "NULL",    ":",    "=",    "Show "};
  // The fixed seed gives the same lines on every run, which keeps the count checked at the end
  // stable.
  std::mt19937 random(23);
  int parsed = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    const int count = 1 + int(random() % 8);
    for (int i = 0; i < count; ++i) line += kPieces[random() % std::size(kPieces)];
    const std::optional<TStatementList> script = ParseScript(line);
    if (!script || script->empty()) continue;
    ++parsed;
    const std::optional<TStatementList> again = ParseScript(ScriptToText(*script));
    ASSERT_TRUE(again && again->size() == script->size()) << line;
    // No piece holds a line break, so a line gives at most one record and the first is the whole
    // script.
    const TMacroRec& record = (*script)[0];
    // "to" as an operand of a For is the one text the written form cannot tell apart.
    if (record.Code == kCmdFor && record.Expr1.find("to") != std::string::npos) continue;
    EXPECT_EQ(static_cast<const TStatementText&>((*again)[0]), static_cast<const TStatementText&>(record))
        << line;
  }
  // Without this the test would also pass if the parser refused nearly every line.
  EXPECT_GT(parsed, 1000);
}

}  // namespace
}  // namespace vxscene::script

// Every kind's reader against its sample block cut at every length and
// with garbage in it: each gives what the bytes it got hold, no crash.
#include <gtest/gtest.h>

#include <functional>

#include "lessons/exercises/text/Arranger.h"
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/Matcher.h"
#include "lessons/exercises/text/MultiChecker.h"
#include "lessons/exercises/text/QAExercise.h"
#include "lessons/exercises/text/SentCheck.h"
#include "lessons/exercises/text/TextFillIn.h"
#include "platform/base/GlobalMemory.h"
#include "testsupport/lessons/ExerciseTexts.h"

namespace {

struct Reader {
  const char16_t* sample;
  std::function<std::size_t(const std::u16string&)> read;
};

const Reader kReaders[] = {
    {exercisetexts::kFillIn, [](const std::u16string& t) { return ParseFillText(t).size(); }},
    {exercisetexts::kSentCheck, [](const std::u16string& t) { return ParseSentences(t).size(); }},
    {exercisetexts::kQuestions, [](const std::u16string& t) { return ParseQuestions(t).size(); }},
    {exercisetexts::kArranger, [](const std::u16string& t) { return ParseArrangement(t).size(); }},
    {exercisetexts::kMatcher, [](const std::u16string& t) { return ParseMatches(t).Left.size(); }},
    {exercisetexts::kMultiCheck, [](const std::u16string& t) { return ParseMultiCheck(t).Items.size(); }},
};

TEST(ExerContentTest, BlocksCutAnywhereGiveTheTextTheyHold) {
  for (const Reader& reader : kReaders) {
    const std::u16string sample(reader.sample);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(sample.c_str());
    const std::size_t size = (sample.size() + 1) * sizeof(char16_t);
    for (std::size_t cut = 0; cut <= size; ++cut) {
      const std::u16string text = TakeBlockText(BytesBlock(bytes, cut));
      EXPECT_EQ(text, sample.substr(0, cut / 2));
      EXPECT_EQ(reader.read(text), reader.read(sample.substr(0, cut / 2)));
    }
    EXPECT_GT(reader.read(sample), 0u);
  }
}

// Garbage, NULs included, in blocks with and without their closing NUL: the
// text read is the garbage up to its first NUL or the block's end, and each
// reader makes no more items of it than it has characters.
TEST(ExerContentTest, GarbageIsReadWithoutHarm) {
  std::uint32_t state = 12345;
  for (const Reader& reader : kReaders) {
    std::u16string sample(reader.sample);
    for (int round = 0; round < 200; ++round) {
      state = state * 1103515245u + 12345u;
      sample[(state >> 8) % sample.size()] = char16_t(state >> 16);
      const std::u16string held = sample.substr(0, sample.find(u'\0'));
      EXPECT_EQ(TakeBlockText(BytesBlock(sample.data(), sample.size() * sizeof(char16_t))), held);
      const std::u16string text = TakeBlockText(TextBlock(sample));
      ASSERT_EQ(text, held);
      EXPECT_LE(reader.read(text), text.size() + 1);
    }
  }
}

TEST(ExerContentTest, NoBlockReadsEmpty) {
  EXPECT_EQ(TakeBlockText(0), u"");
  EXPECT_EQ(BlockText(HGLOBAL(0x7777)), u"");
}

}  // namespace

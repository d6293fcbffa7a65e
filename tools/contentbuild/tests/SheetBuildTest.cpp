/*
 * Builds sheets from text and reads the blobs back with the readers from the lesson and page code,
 * so that both sides are held to one format. Page, exercise, matcher and questioner sheets share
 * one line-based language, and the kind passed to BuildSheet decides which lines have a place.
 * Four tests look at what a good sheet of each kind holds. The others go through FaultOf, which
 * gives the message of the TSourceError or an empty string when the sheet was built.
 */
#include "tools/contentbuild/SheetBuild.h"

#include <gtest/gtest.h>

#include "lessons/exercises/picture/DexFillingBlob.h"
#include "lessons/exercises/picture/PicMatchBlob.h"
#include "lessons/exercises/picture/Questioner.h"
#include "tools/contentbuild/ContentSources.h"
#include "ui/hotrack/HotTrackPage.h"

namespace contentbuild {
namespace {

std::string FaultOf(TSheetKind kind, const std::string& text) {
  try {
    // The name is fixed, so the expected messages start with s.txt and a line. The blob is
    // dropped, and an exception of another type fails the calling test.
    BuildSheet(kind, text, "s.txt");
  } catch (const TSourceError& error) {
    return error.what();
  }
  return "";
}

TEST(SheetBuild, PageDrawsItsPictureAndKeepsItsRegions) {
  // Inside a text a doubled quote stands for one quote, so the name in the text line is drawn in
  // plain quotes.
  const auto blob = BuildSheet(TSheetKind::Page,
                               "# a page\n"
                               "size 120 80\n"
                               "background F4F8FC D8E6F6\n"
                               "heading 4 2 \"Getting started\"\n"
                               "text 4 30 110 \"Lan's pen pal \"\"Maryam\"\" is here.\"\n"
                               "frame 2 2 117 77\n"
                               "region 0 0 60 20 \"title\"\n"
                               "region 10 30 120 80 \"Maryam\"\n",
                               "s.txt");
  TDibTrackPage page;
  ASSERT_EQ(ReadDibTrackPage(blob.data(), blob.size(), page), TDibTrackResult::Ok);
  EXPECT_EQ(page.Picture->Width, 120);
  EXPECT_EQ(page.Picture->Height, 80);
  // The gradient's top, the frame, and the heading's navy ink.
  EXPECT_EQ(page.Picture->GetPixelEx(60, 0) & 0xFFFFFF, RGB(244, 248, 252));
  // The frame line ends at 77 and row 77 itself carries its ink, so a frame's bottom edge is part
  // of it. The mask drops the high byte before the comparison with RGB.
  EXPECT_EQ(page.Picture->GetPixelEx(60, 77) & 0xFFFFFF, RGB(20, 40, 110));
  int ink = 0;
  for (int x = 4; x < 120; ++x)
    for (int y = 2; y < 26; ++y) ink += (page.Picture->GetPixelEx(x, y) & 0xFFFFFF) == RGB(20, 40, 110);
  EXPECT_GT(ink, 20);
  ASSERT_EQ(page.Regions.size(), 2u);
  EXPECT_EQ(page.Regions[1].ID, "Maryam");
  // A region may reach the full width of the sheet: 120 is accepted although the last column of
  // pixels is 119.
  EXPECT_EQ(page.Regions[1].Rect.right, 120);
}

TEST(SheetBuild, ExerciseHoldsEveryFieldKind) {
  // In these C++ literals a doubled backslash is one in the sheet. The backslashes and backquotes
  // reach the reader unchanged; the builder does not split the choices. A closing center or right
  // becomes the field's flag, and without one the flags are 0.
  const auto blob = BuildSheet(TSheetKind::Exercise,
                               "size 300 200\n"
                               "font 14\n"
                               "edit 10 10 59 29 \"went\\has gone\" center\n"
                               "multiline 10 40 200 80 \"She is my pen pal.\" right\n"
                               "check 10 90 25 105 \"T2\"\n"
                               "check 40 90 55 105 \"F2\"\n"
                               "combo 10 120 110 140 \"is\\`are\\am\"\n"
                               "region 200 150 299 199 \"picture\"\n",
                               "s.txt");
  TDexFillingContent content;
  ASSERT_EQ(ReadDexFilling(blob.data(), blob.size(), content), TBlobResult::Ok);
  EXPECT_EQ(content.FontSize, 14);
  const struct {
    BYTE kind;
    RECT rect;
    LONG flags;
    std::u16string text;
  } expected[] = {
      {FIELD_KIND_EDIT, {10, 10, 59, 29}, FIELD_FLAG_CENTER, u"went\\has gone"},
      {FIELD_KIND_MULTILINE, {10, 40, 200, 80}, FIELD_FLAG_RIGHT, u"She is my pen pal."},
      {FIELD_KIND_CHECK, {10, 90, 25, 105}, 0, u"T2"},
      {FIELD_KIND_CHECK, {40, 90, 55, 105}, 0, u"F2"},
      {FIELD_KIND_COMBO, {10, 120, 110, 140}, 0, u"is\\`are\\am"},
      {FIELD_KIND_HOTREGION, {200, 150, 299, 199}, 0, u"picture"},
  };
  // Eight lines give six items: size and font describe the whole sheet. The items keep the order
  // of their lines, which lets one index serve both lists.
  ASSERT_EQ(content.Items.size(), std::size(expected));
  for (std::size_t i = 0; i < content.Items.size(); ++i) {
    const TDexFieldRecord& item = content.Items[i];
    EXPECT_EQ(item.Kind, expected[i].kind) << i;
    EXPECT_TRUE(EqualRect(&item.Rect, &expected[i].rect)) << i;
    EXPECT_EQ(item.Flags, expected[i].flags) << i;
    EXPECT_EQ(item.Text, expected[i].text) << i;
  }
}

TEST(SheetBuild, MatcherHoldsTargetsAndButtons) {
  // The buttons stand in another order than the targets, and each list keeps the order of its own
  // lines. Nothing is sorted or paired up by text.
  const auto blob = BuildSheet(TSheetKind::Matcher,
                               "size 300 200\n"
                               "target 10 10 89 34 \"jeans\"\n"
                               "target 10 50 89 74 \"shirt\"\n"
                               "button 150 10 \"shirt\"\n"
                               "button 150 50 \"jeans\"\n",
                               "s.txt");
  TPicMatcherContent content;
  ASSERT_EQ(ReadPicMatcher(blob.data(), blob.size(), content), TBlobResult::Ok);
  ASSERT_EQ(content.Items.size(), 2u);
  EXPECT_EQ(content.Items[1].Kind, FIELD_KIND_TARGET);
  ASSERT_EQ(content.Buttons.size(), 2u);
  EXPECT_EQ(content.Buttons[0].Text, u"shirt");
  EXPECT_EQ(content.Buttons[1].Position.y, 50);
  // A button line gives a place and a text, so no picture is attached.
  EXPECT_EQ(content.Buttons[1].Picture, nullptr);
}

TEST(SheetBuild, QuestionerHoldsItsStripButtonsAndQuestions) {
  const auto blob = BuildSheet(TSheetKind::Questioner,
                               "size 300 200\n"
                               "strip 24 24 3 3070C0\n"
                               "question \"Where does Lan live?\" \"In Ha Noi\" \"Ha Noi\"\n"
                               "question \"Who is her pen pal?\" \"Maryam\"\n"
                               "button 20 20 \"1\"\n"
                               "button 80 20 \"2\"\n"
                               "button 140 20 \"2\"\n",
                               "s.txt");
  TQuestionerContent content;
  ASSERT_EQ(ReadQuestioner(blob.data(), blob.size(), content), TBlobResult::Ok);
  ASSERT_NE(content.Strip, nullptr);
  // The strip holds its frames side by side: 3 frames of 24 pixels make 72.
  EXPECT_EQ(content.Strip->Width, 72);
  ASSERT_EQ(content.Buttons.size(), 3u);
  // A questioner button's text is the number of its question, counted from 1. Two buttons may
  // share a question, as the second and third do here.
  EXPECT_EQ(content.Buttons[2].Text, u"2");
  // The frame count comes from the strip line, as a button line has none.
  EXPECT_EQ(content.Buttons[2].FrameCount, 3);
  ASSERT_EQ(content.Questions.size(), 2u);
  // The first text of a question line is the question; those after it are its answers, in order.
  EXPECT_EQ(content.Questions[0].Answers, (std::vector<std::u16string>{u"In Ha Noi", u"Ha Noi"}));
}

TEST(SheetBuild, FaultsNameTheSheetAndLine) {
  const struct {
    TSheetKind kind;
    const char* text;
    const char* fault;
  } cases[] = {
      {TSheetKind::Page, "", "s.txt:1: the sheet has no size line"},
      {TSheetKind::Page, "heading 1 1 \"x\"\n", "s.txt:1: the size line comes first"},
      {TSheetKind::Page, "size 10 10\nsize 10 10\n", "s.txt:2: the size is given twice"},
      {TSheetKind::Page, "size 0 10\n", "s.txt:1: \"0\" is no number from 1 to 4096"},
      {TSheetKind::Page, "size 10 10\n\npaint 1 1\n", "s.txt:3: unknown line \"paint\""},
      {TSheetKind::Page, "size 10 10\nedit 1 1 5 5 \"a\"\n", "s.txt:2: \"edit\" has no place in this sheet"},
      {TSheetKind::Page, "size 10 10\nheading 1 1 \"open\n", "s.txt:2: a text lacks its closing quote"},
      {TSheetKind::Page, "size 10 10\nheading 1 1 x\n", "s.txt:2: expected: heading <x> <y> \"text\""},
      {TSheetKind::Page, "size 10 10\nbackground FFFFFF blue\n", "s.txt:2: \"blue\" is no RRGGBB colour"},
      {TSheetKind::Page, "size 10 10\nregion 1 1 11 5 \"a\"\n", "s.txt:2: \"11\" is no number from 0 to 10"},
      {TSheetKind::Page, "size 10 10\nregion 5 1 1 5 \"a\"\n", "s.txt:2: the rectangle is upside down"},
      {TSheetKind::Page, "size 10 10\nregion 1 1 5 5 \"ABCDEFGHIJKLMNOPQRSTUV\"\n",
       "s.txt:2: a region ID has at most 21 characters"},
      {TSheetKind::Exercise, "size 10 10\nedit 1 1 5 5 \"a\" left\n",
       "s.txt:2: \"left\" is neither center nor right"},
      {TSheetKind::Exercise, "size 10 10\ncheck 1 1 5 5\n",
       "s.txt:2: expected: <kind> <left> <top> <right> <bottom> \"text\""},
      {TSheetKind::Exercise, "size 10 10\ntarget 1 1 5 5 \"a\"\n",
       "s.txt:2: \"target\" has no place in this sheet"},
      {TSheetKind::Matcher, "size 10 10\nfont 12\n", "s.txt:2: \"font\" has no place in this sheet"},
      {TSheetKind::Questioner, "size 10 10\nquestion\n",
       "s.txt:2: expected: question \"text\" \"answer\"..."},
      {TSheetKind::Questioner, "size 10 10\nquestion \"a\" b\n",
       "s.txt:2: expected: question \"text\" \"answer\"..."},
      {TSheetKind::Questioner, "size 10 10\nquestion \"a\" \"b\"\nbutton 1 1 \"2\"\n",
       "s.txt:3: a questioner button names no question"},
      {TSheetKind::Questioner, "size 10 10\nquestion \"a\" \"b\"\nbutton 1 1 \"one\"\n",
       "s.txt:3: a questioner button names no question"},
      {TSheetKind::Questioner, "size 10 10\nquestion \"a\" \"b\"\nbutton 1 1 \"x55555555555555555555\"\n",
       "s.txt:3: a questioner button names no question"},
      {TSheetKind::Questioner, "size 10 10\nquestion \"a\" \"b\"\nbutton 1 1 \"100000000000\"\n",
       "s.txt:3: a questioner button names no question"},
      {TSheetKind::Questioner, "size 10 10\nstrip 8 8 2 FFFFFF\nstrip 8 8 2 FFFFFF\n",
       "s.txt:3: the strip is given twice"},
  };
  // The last button cases share one message: a number above the count of questions, a word, digits
  // behind a letter and a number too large for 32 bits all name no question.
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.kind, c.text), c.fault) << c.text;
}

// A chosen answer shows whole beside the drop-down's arrow button: the
// field is as wide as its longest choice needs in the sheet's font size,
// wherever the font line stands.
TEST(SheetBuild, DropDownsFitTheirLongestChoice) {
  // Both edges count towards the width, so a field from 10 to 60 is 60 - 10 + 1 = 51 pixels wide.
  // The backquote in front of a choice is no part of its text, as the message shows. In the third
  // case 251 pixels, enough at size 14, are too few because of the font line that comes after the
  // combo.
  const struct {
    const char* text;
    const char* fault;  // its start; empty: the sheet builds
  } cases[] = {
      {"font 14\ncombo 10 10 260 38 \"Tet\\`Mid-Autumn Festival\"\n", ""},
      {"font 14\ncombo 10 10 60 38 \"Tet\\`Mid-Autumn Festival\"\n",
       "s.txt:3: the drop-down is 51 pixels wide; \"Mid-Autumn Festival\" needs "},
      {"combo 10 10 260 38 \"`Mid-Autumn Festival\\Tet\"\nfont 40\n",
       "s.txt:2: the drop-down is 251 pixels wide; \"Mid-Autumn Festival\" needs "},
      {"font 14\ncombo 10 10 129 38 \"`Tet\\Easter\"\n", ""},
  };
  for (const auto& c : cases) {
    const std::string fault = FaultOf(TSheetKind::Exercise, std::string("size 400 100\n") + c.text);
    // Only the start is compared, because the message goes on with a width that depends on how the
    // font measures. substr stops at the end of a shorter fault, which then simply differs.
    EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << c.text;
    // An empty start matches any fault, so this is the line that demands a built sheet from the
    // cases without one.
    EXPECT_EQ(fault.empty(), *c.fault == 0) << c.text;
  }
}

TEST(SheetBuild, CutAndGarbageSheetsFailCleanly) {
  // The lines belong to different kinds of sheet: a page refuses edit, an exercise target and a
  // matcher font. The cuts therefore end both before and after a line that has no place, and in
  // the middle of numbers and quoted texts.
  const std::string sheet =
      "size 40 30\nbackground F4F8FC D8E6F6\nheading 1 1 \"H\"\ntext 1 10 30 \"a \"\"b\"\"\"\nfont 12\n"
      "edit 1 1 9 9 \"x\\y\" center\ncheck 1 12 8 19 \"T2\"\ntarget 10 10 20 20 \"t\"\nstrip 8 8 2 3070C0\n"
      "question \"q\" \"a\"\nbutton 2 2 \"1\"\n";
  std::string garbage;
  // A fixed pattern, so a failure repeats. As 73 is odd, the first 256 bytes take each value once,
  // quotes, NUL and line ends among them.
  for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<char>((i * 73 + 11) % 256));
  for (const std::string& text : {sheet, garbage}) {
    // The inclusive bound tries the empty sheet as well as the whole text.
    for (std::size_t length = 0; length <= text.size(); ++length) {
      const std::string cut = text.substr(0, length);
      // Either a blob or a TSourceError; nothing else may escape.
      for (TSheetKind kind :
           {TSheetKind::Page, TSheetKind::Exercise, TSheetKind::Matcher, TSheetKind::Questioner}) {
        const std::string fault = FaultOf(kind, cut);
        if (!fault.empty()) {
          // With start 0, rfind can match at the very beginning only, so this asks whether the
          // fault starts with the sheet's name.
          EXPECT_EQ(fault.rfind("s.txt:", 0), 0u) << fault;
        }
      }
    }
  }
  // The loop would also accept garbage that builds. This pins down that the whole of it is refused
  // as a page, and at its first line.
  EXPECT_EQ(FaultOf(TSheetKind::Page, garbage).rfind("s.txt:1: unknown line", 0), 0u);
}

}  // namespace
}  // namespace contentbuild

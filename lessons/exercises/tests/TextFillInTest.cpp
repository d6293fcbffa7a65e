// The text fill-in exercise: its markup, the blank widths of every fill
// mode, the fields and their keys, hints, scrolling by lines and the
// dotted blanks.
#include "foundation/widetext/UnicodeFunctions.h"
#include "lessons/exercises/fields/ExerciseCheck.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/text/ExerContent.h"
#include "lessons/exercises/text/TextFillIn.h"
#include "platform/stdctrls/common/WindowScrollBars.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// Checks the fill-in markup as a list of pieces, then the control that lays those pieces out as
// text and entry fields. The fixture fixes the font before loading, because widths, line height
// and field positions follow from it. The later tests reach the fields by a number counted from 1,
// type or tick in them, and read back the score, the focus and the painted pixels. Scrolling goes
// by whole lines and moves the fields along with the text.
TEST(FillTextTest, MarkupGivesPieces) {
  const auto pieces = ParseFillText(u"~1~[Hi] _you_ #went\\has gone# {x}(note)\r\tA`T`#open");
  // Each kind becomes one digit, so the whole sequence is compared at once: 0 for words, 1 for the
  // line break, 2 for the tab, 3 for ~1~, 4 for `T` and 5 for the answer between # signs.
  std::u16string kinds;
  for (const TFillPiece& piece : pieces) kinds += char16_t(u'0' + piece.Kind);
  // A blank after a formatting character is a word of its own, and an
  // opening # ends the word before it with one blank; the open blank at
  // the end is none.
  EXPECT_EQ(kinds, u"300000500012040");
  EXPECT_EQ(pieces[0].Text, u"1");
  EXPECT_TRUE(pieces[1].Bold);
  EXPECT_EQ(pieces[1].Text, u"Hi");
  EXPECT_TRUE(pieces[3].Italic);
  EXPECT_EQ(pieces[3].Text, u"you");
  EXPECT_EQ(pieces[5].Text, u" ");
  // The accepted answers stay together in one piece, still separated by the backslash.
  EXPECT_EQ(pieces[6].Text, u"went\\has gone");
  EXPECT_TRUE(pieces[8].Underline);
  EXPECT_TRUE(pieces[9].Explain);
  // Unlike the other markers, the parentheses remain part of the text.
  EXPECT_EQ(pieces[9].Text, u"(note)");
  EXPECT_EQ(pieces[13].Text, u"T");
}

TEST(FillTextTest, WordsAndAnswersOfAnyLength) {
  const std::u16string longWord(1500, u'w');
  const std::u16string longAnswer(1500, u'a');
  const auto pieces = ParseFillText(longWord + u" #" + longAnswer + u"#");
  // The piece in the middle is the single blank that the opening # adds, although the long word
  // already carries its own.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].Text, longWord + u" ");
  EXPECT_EQ(pieces[2].Text, longAnswer);
}

class TextFillInTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    fill = Place<TFillingControl>(form.get(), 0, 0, 300, 200);
    fill->Font()->SetName("VX Test Fixed");
    fill->Font()->SetHeight(-10);
    ShowForm();
  }
  void Load(const std::u16string& text, BYTE mode = 0) {
    // The mode goes in before the text, so that the blanks are laid out under it.
    fill->SetFillMode(mode);
    fill->LoadFromMemory(TextBlock(text));
    Pump();
  }
  int Width(const std::u16string& text) {
    TCanvas* canvas = fill->Canvas();
    // Without the control's font on the canvas, the text would be measured in whatever font was
    // selected there before.
    canvas->Font()->Assign(fill->Font());
    SIZE size{};
    UGetTextExtentPoint32W(canvas->Handle(), text.c_str(), int(text.size()), &size);
    return int(size.cx);
  }
  // The cast gives null when the field is of the other kind, so a test has to know which kind its
  // text and mode produce.
  TExerciseEdit* Edit(int n) { return dynamic_cast<TExerciseEdit*>(fill->Field(n)); }
  TExerciseCheck* Check(int n) { return dynamic_cast<TExerciseCheck*>(fill->Field(n)); }
  TFillingControl* fill = nullptr;
};

TEST_F(TextFillInTest, BlankWidthsOfEveryFillMode) {
  const std::u16string text = u"#ab#\r#abcdefghij\\x#";
  // A field is 8 pixels wider than its longest accepted answer. Here that is the ten letters, not
  // the "x" after the backslash.
  const int wide = Width(u"abcdefghij") + 8;
  struct Case {
    BYTE mode;
    int first, second;
  } cases[] = {{0, 50, wide}, {1, wide, wide}, {2, 80, 80}, {3, 10, 10}, {4, 8, 8}, {5, 10, 10}};
  for (const Case& c : cases) {
    // The added text supplies fields 3 and 4, which stand side by side on one line for the
    // distance check.
    Load(text + u" #x##x#", c.mode);
    ASSERT_EQ(fill->FieldCount(), 4);
    // Mode 0 sizes each field by its own answers but gives "ab" 50, mode 1 gives every field the
    // widest size, and mode 2 gives each 80. The higher modes are checked by the distance between
    // neighbours.
    if (c.mode <= 2) {
      EXPECT_EQ(fill->Field(1)->Width(), c.first) << int(c.mode);
      EXPECT_EQ(fill->Field(2)->Width(), c.second) << int(c.mode);
    } else {
      // Two blanks in a row: one blank width, 8 pixels, the blank drawn ahead.
      EXPECT_EQ(fill->Field(4)->Left() - fill->Field(3)->Left() - 8 - Width(u" "), c.second) << int(c.mode);
    }
  }
}

TEST_F(TextFillInTest, FieldsAreNamedAndTagged) {
  Load(u"She #went\\has gone# home. #is#");
  for (int n : {1, 2}) {
    EXPECT_EQ(fill->Field(n)->Name(), "EX" + std::to_string(n));
    EXPECT_EQ(fill->Field(n)->Tag(), n);
  }
  TEXTMETRICW metrics{};
  fill->Canvas()->Font()->Assign(fill->Font());
  GetTextMetricsW(fill->Canvas()->Handle(), &metrics);
  EXPECT_EQ(fill->LineHeight(), metrics.tmHeight + metrics.tmExternalLeading + 2);
  // The field is 2 pixels lower than its line, which leaves room below it for the dotted row.
  EXPECT_EQ(fill->Field(1)->Height(), fill->LineHeight() - 2);
}

TEST_F(TextFillInTest, AcceptedAnswersScore) {
  struct Case {
    const char16_t* typed;
    double score;
  } cases[] = {{u"has gone", 1}, {u"Went", 1}, {u"", 0}, {u"go", 0}};
  // Any of the accepted answers counts, and case is ignored. Each pass loads the text again, so
  // nothing typed or scored carries over.
  for (const Case& c : cases) {
    Load(u"She #went\\has gone# home.");
    Edit(1)->SetTextW(c.typed);
    EXPECT_DOUBLE_EQ(fill->Score(), c.score) << std::string(c.typed, c.typed + 0);
  }
  fill->ShowAnswer();
  // The last pass left "go" in the field, and showing the answer replaces it with the first
  // accepted one.
  EXPECT_EQ(Edit(1)->TextW(), u"went");
}

TEST_F(TextFillInTest, TickingOneOfAPairClearsTheOther) {
  Load(u"#X# or #-#", 4);
  ClickAt(Check(2), {8, 8});
  ClickAt(Check(1), {8, 8});
  EXPECT_EQ(Check(1)->Value(), cvTicked);
  EXPECT_EQ(Check(2)->Value(), cvEmpty);
  EXPECT_EQ(Check(1)->CorrectValue(), 1);
  EXPECT_EQ(Check(2)->CorrectValue(), 2);
  // The second field expects 2, which an empty box fulfils, so ticking the first alone makes both
  // right.
  EXPECT_DOUBLE_EQ(fill->Score(), 1.0);
}

TEST_F(TextFillInTest, WideBlankNearTheEndIsShortenedToFit) {
  // The column is 300 - 12 - 5 - 5 = 278 wide; a blank of 200 at x = 97
  // passes the edge by 19, less than a quarter of the column.
  const std::u16string answer(std::size_t((200 - 8) / Width(u"a")), u'a');
  Load(u"aaaaaaaaaaaaaa #" + answer + u"#");
  const int left = fill->LabelWidth() + 5;
  const int right = 300 - 5;
  // Top 0 shows that the field stayed on the first line instead of wrapping.
  ASSERT_EQ(fill->Field(1)->Top(), 0);
  // The column starts at 12 + 5 = 17, so the field begins at 17 + 97 = 114. Cut by 19 to 181, it
  // ends at 295, the right margin.
  EXPECT_EQ(fill->Field(1)->Left() + fill->Field(1)->Width(), right);
  EXPECT_GT(fill->Field(1)->Left(), left);
}

TEST_F(TextFillInTest, EnterInTheLastFieldGoesToTheFirst) {
  Load(u"#a# #b# #c#");
  Edit(3)->SetFocus();
  Pump();
  EXPECT_EQ(fill->CurrentField(), Edit(3));
  Press(VK_RETURN);
  EXPECT_TRUE(Edit(1)->Focused());
  // The wrap works both ways: up from the first field leads to the last.
  Press(VK_UP);
  EXPECT_TRUE(Edit(3)->Focused());
}

TEST_F(TextFillInTest, HintsStopAfterTheAnswersWereShown) {
  Load(u"#a# #b# #c#");
  Edit(1)->SetFocus();
  Pump();
  fill->RevealHint();
  EXPECT_EQ(Edit(1)->TextW(), u"a");
  // A hint fills the current field and moves the focus on, so the next hint would go to field 2.
  EXPECT_TRUE(Edit(2)->Focused());
  fill->ShowAnswer();
  fill->Restart();
  EXPECT_EQ(Edit(2)->TextW(), u"");
  // Restart empties the fields but does not bring the hints back, since the answers have already
  // been seen.
  fill->RevealHint();
  EXPECT_EQ(Edit(2)->TextW(), u"");
}

TEST_F(TextFillInTest, PageDownAfterPageUpReturnsToTheSameLine) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"line #x#\r";
  Load(text);
  TAdvScrollbar* bar = Place<TAdvScrollbar>(form.get(), 284, 0, 16, 200);
  fill->SetScrollbar(bar);
  fill->UpdateScrollbar();
  const int visible = 200 / fill->LineHeight();
  EXPECT_TRUE(bar->Visible());
  // The range counts lines, not pixels, and starts at 1: 40 lines with 16 visible would give
  // positions 1 to 25.
  EXPECT_EQ(bar->MaxRange(), fill->LineCount() - visible + 1);
  SendMessageW(fill->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  // The second page down keeps the later page up away from the top, where it could be cut short
  // and miss the starting line.
  SendMessageW(fill->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  const int top = fill->Origin();
  const int fieldTop = fill->Field(20)->Top();
  SendMessageW(fill->Handle(), WM_VSCROLL, SB_PAGEUP, 0);
  SendMessageW(fill->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(fill->Origin(), top);
  // The fields are windows of their own, so their positions are checked besides Origin.
  EXPECT_EQ(fill->Field(20)->Top(), fieldTop);
  for (WORD code : {SB_THUMBPOSITION, SB_THUMBTRACK}) {
    SendMessageW(fill->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(fill->Origin(), 0);
    SendMessageW(fill->Handle(), WM_VSCROLL, code, 5);
    // Position 5 puts four lines above the top, and Origin holds that as a negative pixel
    // distance.
    EXPECT_EQ(fill->Origin(), -4 * fill->LineHeight()) << code;
    EXPECT_EQ(bar->Position(), 5);
  }
  SendMessageW(fill->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(bar->Position(), bar->MaxRange());
}

TEST_F(TextFillInTest, BlanksAreDottedAndTheTextLaidOut) {
  Load(u"~1.~[Fill] in: She #went\\has gone# home _today_ (now).\r`Title`\r\tTab {under}");
  const TWinControl* field = fill->Field(1);
  const int y = field->Top() + fill->LineHeight() - 2;
  // The row just below the field: every second pixel in DotColor.
  for (int k = 0; k <= field->Width() / 2; ++k) {
    EXPECT_EQ(ShownAt(field->Left() + 2 * k, y), 0x3486BEu) << k;
    // The dots start at the field's left edge, and the last one may fall just past its width, so
    // the white pixel after it is not checked. A field 50 wide has dots at 0, 2 and so on up to
    // 50.
    if (k < field->Width() / 2) {
      EXPECT_EQ(ShownAt(field->Left() + 2 * k + 1, y), 0xFFFFFFu) << k;
    }
  }
  const ReferenceComparison result = CompareWithReference(*vxheadless::WindowPixels(form->Handle()),
                                                          "text-fill-in", testing::TempDir(), kTextEdges);
  // When the comparison reports that it wrote a picture, the test is skipped instead of passing.
  // Otherwise an empty failure text means a match.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

TEST_F(TextFillInTest, FieldsShowTheOwnersBackgroundBehindThem) {
  fill->OnDrawBackground = [](TPersistent*, TCanvas* canvas) {
    canvas->Brush()->SetColor(TColor(RGB(0, 200, 0)));
    canvas->FillRect({0, 0, 300, 200});
  };
  fill->SetOwnerDrawBackground(true);
  Load(u"She #went\\has gone# home.");
  const TWinControl* field = fill->Field(1);
  // The first pixel lies inside the empty field near its right edge, the second in the bare area
  // below the text, so both must show the handler's green.
  EXPECT_EQ(ShownAt(field->Left() + field->Width() - 2, field->Top() + 2), 0x00C800u);
  EXPECT_EQ(ShownAt(2, 150), 0x00C800u);
}

TEST_F(TextFillInTest, NoBlockGivesAnEmptyExercise) {
  fill->LoadFromMemory(0);
  EXPECT_EQ(fill->FieldCount(), 0);
  // Without fields the score has to be a plain 0, not the result of dividing by zero.
  EXPECT_DOUBLE_EQ(fill->Score(), 0.0);
}

}  // namespace

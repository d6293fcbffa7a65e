// The wide edit: Vietnamese typing through the keyboard library's hook,
// words, the text block, the clipboard, selection painting, and the
// composition state that caret moves end.
#include <fstream>
#include <string>
#include <vector>

#include "controls/std/Edit256.h"
#include "controls/wide/CustomEditW.h"
#include "foundation/vietnamese/VietProcW.h"
#include "platform/base/GlobalMemory.h"
#include "platform/text/Text.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/input/Caret.h"
#include "platform/windows/input/VirtualKeys.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

// Records the characters that reach it, with the low byte of their key data.
class RecordingEdit final : public TYEditW {
 public:
  using TYEditW::TYEditW;
  // One entry for each WM_CHAR in order of arrival, noted before TYEditW handles it, so a
  // character the edit then refuses is listed too.
  std::vector<std::pair<WPARAM, LPARAM>> chars;
  void Dispatch(TMessage& message) override {
    if (message.Msg == WM_CHAR) chars.emplace_back(message.WParam, message.LParam & 0xFF);
    TYEditW::Dispatch(message);
  }
};

// Holds the wide edit under test and a plain edit, which takes the focus away when needed and is
// the other side of the clipboard test.
class WideEditTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    edit = Place<RecordingEdit>(form.get(), 4, 4, 120, 20);
    plain = Place<TEdit256>(form.get(), 4, 40, 120, 20);
    ShowForm();
  }
  void Focus(TWinControl* control) {
    control->SetFocus();
    Pump();
  }
  // The modifier goes down before the key and up after it, and the messages are pumped only then.
  void PressWith(int modifier, int key) {
    vxheadless::KeyDown(modifier);
    vxheadless::PressKey(key);
    vxheadless::KeyUp(modifier);
    Pump();
  }
  // The form gives the first edit the focus when it shows: the accent
  // switch must be set before the edit takes the focus again.
  void FocusAccentEdit() {
    edit->SetEnableAccent(true);
    Focus(plain);
    Focus(edit);
  }
  void SetText(const std::u16string& text) { edit->SetTextW(text.c_str()); }
  // Shift+Right count times.
  void SelectRight(int count) {
    // Shift stays down for the whole run, so the selection keeps its fixed end where the caret
    // stood at the start.
    vxheadless::KeyDown(VK_SHIFT);
    for (int i = 0; i < count; ++i) Press(VK_RIGHT);
    vxheadless::KeyUp(VK_SHIFT);
    Pump();
  }
  // The metrics of the edit's font.
  TEXTMETRICW Metrics() const {
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(edit->Handle());
    // A fresh device context holds the system font, so the edit's font must be selected before
    // measuring. The old one is put back before the context is released.
    const HGDIOBJ old = SelectObject(dc, edit->Font()->Handle());
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit->Handle(), dc);
    return metrics;
  }
  RecordingEdit* edit = nullptr;
  TEdit256* plain = nullptr;
};

TEST_F(WideEditTest, FocusSwitchesTheHookAndDigitsComposeThroughIt) {
  FocusAccentEdit();
  Type("A1");
  EXPECT_EQ(edit->TextW(), u"á");
  ASSERT_EQ(edit->chars.size(), 2u);
  // The digit is the second character to arrive, and carries 255 in the low byte of its key data,
  // where a plain key press would hold its repeat count.
  EXPECT_EQ(edit->chars[1], std::make_pair(WPARAM('1'), LPARAM(255)));
  Type("A3");
  PressWith(VK_SHIFT, 'D');
  Type("9");
  PressWith(VK_SHIFT, '1');
  // The keys give á, then ả from A and 3, then Đ from Shift+D and 9. Shift+1 is an exclamation
  // mark and composes with nothing.
  EXPECT_EQ(edit->TextW(), u"áảĐ!");

  std::vector<WORD> plainKeys;
  // With the focus in the plain edit the hook must leave digits alone, so the 1 has to arrive
  // there both as a key and as text.
  plain->OnKeyDown = [&](TPersistent*, WORD& key, TShiftState) { plainKeys.push_back(key); };
  Focus(plain);
  Type("1");
  EXPECT_EQ(plain->Text(), "1");
  EXPECT_EQ(plainKeys, std::vector<WORD>{'1'}) << "the hook let the key through";
}

TEST_F(WideEditTest, KeypadDigitIsTypedAsADigit) {
  FocusAccentEdit();
  Type("A");
  // The keypad has key codes of its own, so its 1 is typed after the a and does not mark it.
  Press(VK_NUMPAD0 + 1);
  EXPECT_EQ(edit->TextW(), u"a1");
}

TEST_F(WideEditTest, ControlArrowsMoveByWords) {
  Focus(edit);
  SetText(u"ab cd");
  // Control stays down for all four presses. In "ab cd" the stops are 0, 3 where the second word
  // starts, and 5 at the end.
  vxheadless::KeyDown(VK_CONTROL);
  Press(VK_RIGHT);
  EXPECT_EQ(edit->SelStart(), 3);
  Press(VK_RIGHT);
  EXPECT_EQ(edit->SelStart(), 5);
  Press(VK_LEFT);
  EXPECT_EQ(edit->SelStart(), 3);
  Press(VK_LEFT);
  EXPECT_EQ(edit->SelStart(), 0);
  vxheadless::KeyUp(VK_CONTROL);
  Pump();
}

TEST_F(WideEditTest, TextBlockGrowsIn256ByteSteps) {
  struct Case {
    int length;
    SIZE_T size;
  };
  // The size goes up at 126 and at 254 characters, 128 apart, as 128 characters of two bytes make
  // 256. At 126 the text itself takes only 252 bytes and yet needs the second step, so the block
  // holds some room beyond it.
  for (const Case c : {Case{0, 256}, Case{125, 256}, Case{126, 512}, Case{253, 512}, Case{254, 768}}) {
    SetText(std::u16string(std::size_t(c.length), u'x'));
    EXPECT_EQ(edit->BlockSize(), c.size) << c.length;
    EXPECT_EQ(edit->GetTextLenW(), c.length);
  }
}

TEST_F(WideEditTest, PasteIsCutToTheFreeRoomAndCopiesRoundTripWithAPlainEdit) {
  Focus(edit);
  SetText(u"héllo");
  Press(VK_END);
  // With the caret at the end, Shift+Home selects the whole text, and Control+C below copies it.
  vxheadless::KeyDown(VK_SHIFT);
  Press(VK_HOME);
  vxheadless::KeyUp(VK_SHIFT);
  Pump();
  vxheadless::KeyDown(VK_CONTROL);
  Press('C');
  vxheadless::KeyUp(VK_CONTROL);
  Pump();
  plain->PasteFromClipboard();
  // The plain edit holds bytes, so é arrives as 0xE9, its Windows-1252 code.
  EXPECT_EQ(plain->Text(), "h\xE9llo");

  plain->SetText("12345");
  plain->SelectAll();
  plain->CopyToClipboard();
  SetText(u"ab");
  // Two of the five places are taken, so only "123" of "12345" goes in, and that counts as one
  // change. The second paste finds no room and leaves the text alone.
  edit->SetMaxLength(5);
  int changes = 0;
  edit->OnChange = [&](TPersistent*) { ++changes; };
  edit->SetSelStart(2);
  edit->Perform(WM_PASTE);
  EXPECT_EQ(edit->TextW(), u"ab123");
  EXPECT_EQ(changes, 1);
  edit->Perform(WM_PASTE);
  EXPECT_EQ(edit->TextW(), u"ab123");
}

TEST_F(WideEditTest, SelectionAndCaretLookLikeTheReference) {
  Focus(edit);
  SetText(u"selected text");
  edit->SetSelStart(4);
  SelectRight(4);
  // The selection runs from the first selected character to one past the last, so 4 to 8 covers
  // "cted".
  EXPECT_EQ(edit->SelFirst(), 4);
  EXPECT_EQ(edit->SelLast(), 8);
  const Surface* pixels = vxheadless::WindowPixels(form->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "wide-edit", testing::TempDir(), kTextEdges);
  // Skipping ends the test here, so the caret checks below run only when there was a picture to
  // compare with.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");

  // The caret stands after the last character, two pixels from the top.
  SetText(u"caret");
  Press(VK_END);
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.x, edit->Margin() + 5 * Metrics().tmAveCharWidth) << "the test face is fixed-width";
  EXPECT_EQ(caret.y, 2);
}

// A field lower than its font's line gives up the leading around the
// letters, not the letters: the tails below the line and the marks stacked
// over a capital show as whole as in a field as tall as the line.
TEST_F(WideEditTest, ALineTallerThanTheFieldKeepsItsLettersWhole) {
  auto field = Place<TYEditW>(form.get(), 4, 70, 60, 20);
  // Without a border each row of the field's height belongs to the text, so the heights below
  // compare directly with the line.
  field->SetBorderStyle(bsNone);
  field->Font()->SetName("Palatino Linotype");
  field->Font()->SetSize(14);
  // The canvas gets the field's font so that the metrics are those of the text it draws.
  field->Canvas()->SetFont(field->Font());
  TEXTMETRICW metrics{};
  GetTextMetricsW(field->Canvas()->Handle(), &metrics);
  const int line = metrics.tmHeight;
  // Gives the field a height and counts the pixels that differ from its background, read in the
  // last column of the top row.
  const auto inkShown = [&](int height) {
    field->SetBounds(4, 70, 60, height);
    Pump();
    // The text ends well before the field's last column.
    const std::uint32_t background = ShownAt(4 + 59, 70);
    int ink = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 60; ++x) ink += ShownAt(4 + x, 70 + y) != background;
    return ink;
  };
  // The first text reaches below the line of writing and the second stacks marks above it, so both
  // the bottom and the top of the line are tried.
  for (const char16_t* text : {u"gjpq", u"ẾỂ"}) {
    field->SetTextW(text);
    const int whole = inkShown(line + 8);
    EXPECT_GT(whole, 0);
    // The field is now 3 pixels lower than the line. An equal count means that only empty rows
    // were lost, since cut letters would leave fewer pixels.
    EXPECT_EQ(inkShown(line - 3), whole) << (text[0] == u'g' ? "the tails" : "the capitals' marks");
  }
}

TEST_F(WideEditTest, ChangeFiresForTypingAndDeleteButNotForSettingText) {
  int changes = 0;
  edit->OnChange = [&](TPersistent*) { ++changes; };
  SetText(u"ab");
  edit->InsertText(u"c");
  // Text set or inserted by the program does not fire OnChange. The c went in at the start, where
  // the caret stood.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(edit->TextW(), u"cab");
  Focus(edit);
  Press(VK_END);
  Press(VK_DELETE);
  EXPECT_EQ(changes, 1) << "delete at the end still reports a change";
  Press(VK_HOME);
  // There is nothing before the caret at the start, so backspace leaves the text as it is.
  Press(VK_BACK);
  EXPECT_EQ(edit->TextW(), u"cab");
  // The three letters already fill the limit, so the X is refused.
  edit->SetMaxLength(3);
  Type("X");
  EXPECT_EQ(edit->TextW(), u"cab");
}

// Characters arrive as UTF-16 and are stored as they come.
TEST_F(WideEditTest, CharactersAreStoredAsTheirUnicodeValues) {
  Focus(edit);
  // All three codes lie above 0xFF, so they would be lost if the edit passed them through single
  // bytes.
  for (WPARAM c : {WPARAM(0x20AC), WPARAM(0x0153), WPARAM(0x1EA1)}) edit->Perform(WM_CHAR, c, 1);
  EXPECT_EQ(edit->TextW(), u"\u20ACœạ");
}

TEST_F(WideEditTest, BackspaceDeletesAnActiveSelection) {
  Focus(edit);
  SetText(u"abcd");
  edit->SetSelStart(1);
  SelectRight(2);
  // One press removes the two selected letters and nothing more: the a before them stays, and the
  // caret ends where the selection began.
  Press(VK_BACK);
  EXPECT_EQ(edit->TextW(), u"ad");
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_FALSE(edit->SelectionActive());
}

// A letter typed before the caret moved is no longer being composed.
TEST_F(WideEditTest, CaretMovesEndTheComposition) {
  FocusAccentEdit();
  Type("BA");
  // The caret now stands between b and a, so the 1 is typed there and marks neither letter.
  Press(VK_LEFT);
  Type("1");
  EXPECT_EQ(edit->TextW(), u"b1a");
  SetText(u"");
  Type("A");
  edit->SetSelStart(0);
  Type("1");
  EXPECT_EQ(edit->TextW(), u"1a");
  SetText(u"");
  Type("A");
  // The click lands past the end of the text and puts the caret back behind the a. The place is
  // the same as before, yet the 1 no longer composes, because the click ended the composition.
  ClickAt(edit, {100, 10});
  Type("1");
  EXPECT_EQ(edit->TextW(), u"a1");
}

TEST_F(WideEditTest, LongTextScrollsOnlyWhenLeftAligned) {
  // A negative height asks for the size of the letters in pixels, without the leading.
  edit->Font()->SetHeight(-12);
  const TEXTMETRICW metrics = Metrics();
  Focus(edit);
  SetText(std::u16string(60, u'w'));
  Press(VK_END);
  POINT caret{};
  GetCaretPos(&caret);
  // After scrolling, the caret stands one average character width plus 8 pixels short of the right
  // edge, and not at the edge itself.
  EXPECT_EQ(caret.x, edit->ClientWidth() - (metrics.tmAveCharWidth + 8))
      << "ScrollStep from the right margin";
  edit->SetAlignment(TYEditAlignment::alRight);
  SetText(u"ww");
  Press(VK_END);
  GetCaretPos(&caret);
  // Right-aligned text ends 2 pixels before the edge, and the caret stands there.
  EXPECT_EQ(caret.x, edit->ClientWidth() - 2);
}

TEST_F(WideEditTest, DraggingTheMouseSelects) {
  SetText(u"abcdefgh");
  const int w = Metrics().tmAveCharWidth;
  // A click finds the first character whose right end reaches the point
  // (the margin counts as text).
  const POINT from = edit->ClientToScreen({edit->Margin() + w, 8});
  // The points lie one and five character widths past the margin, which gives a selection from 1
  // to 5, the letters "bcde". The mouse helpers take screen points.
  const POINT to = edit->ClientToScreen({edit->Margin() + 5 * w, 8});
  vxheadless::MoveMouse(from);
  vxheadless::PressButton(from);
  vxheadless::MoveMouse(to);
  vxheadless::ReleaseButton(to);
  Pump();
  EXPECT_TRUE(edit->Focused());
  ASSERT_TRUE(edit->SelectionActive());
  EXPECT_EQ(edit->SelFirst(), 1);
  EXPECT_EQ(edit->SelLast(), 5);
}

TEST_F(WideEditTest, ComposedLettersStopAtMaxLengthToo) {
  FocusAccentEdit();
  edit->SetMaxLength(1);
  Type("A1B");
  // The a fills the limit of one, so the 1 does not turn it into á and the B is refused.
  EXPECT_EQ(edit->TextW(), u"a");
}

// A word table: "ab" then 1 becomes "Z".
class WordTableTest : public WideEditTest {
 protected:
  // Writes a small table file and loads it before the edit takes the focus. The header is 26 bytes
  // that begin with "Words", with zeros after it.
  void SetUp() override {
    WideEditTest::SetUp();
    const std::string path = folder_.Path("words.tab");
    std::string bytes(26, '\0');
    bytes.replace(0, 5, "Words");
    // The literal is split because a 1 straight after \x00 would be read as part of the escape.
    // The length of 6 is given because the zeros inside would otherwise end the string.
    bytes += std::string(
        "\x01\x00\x02\x00"
        "1\0",
        6);
    bytes += std::string("\x01\x00", 2);
    std::string entry(36, '\0');
    // Letters are stored in two bytes, low byte first, so a, b and 1 sit at 0, 2 and 4. The letter
    // they turn into starts half way through the 36 bytes, at 18.
    entry[0] = 'a';
    entry[2] = 'b';
    entry[4] = '1';
    entry[18] = 'Z';
    bytes += entry;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is loaded. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_TRUE(LoadAccentFile(path.c_str()));
    FocusAccentEdit();
  }
  // The table is shared by the whole program and not held by the edit, so the usual one is loaded
  // again for the tests that follow.
  void TearDown() override {
    LoadCodeTableResource();
    WideEditTest::TearDown();
  }

  TTempFolder folder_{"word-table"};
};

TEST_F(WordTableTest, AWordComposesFromItsKeys) {
  Type("AB1");
  EXPECT_EQ(edit->TextW(), u"Z");
}

TEST_F(WordTableTest, SpacesAndCaretMovesStartANewWord) {
  Type("A");
  Press(VK_SPACE);
  // The space ended the word, so only b stands before the 1, and the table has no entry for that.
  Type("B1");
  EXPECT_EQ(edit->TextW(), u"a b1");
  SetText(u"");
  Type("AB");
  // The caret move drops the word typed so far, so the 1 goes in between the two letters as plain
  // text.
  Press(VK_LEFT);
  Type("1");
  EXPECT_EQ(edit->TextW(), u"a1b");
}

}  // namespace

// The answer fields: accepted answers, the choices of the drop-down, the
// clicks and marks of the check box, and the colours of the states.
#include <functional>

#include "lessons/exercises/fields/ExerciseCheck.h"

#include <functional>

#include "lessons/exercises/fields/ExerciseCombo.h"
#include "lessons/exercises/fields/ExerciseEdit.h"
#include "lessons/exercises/fields/ExerciseMultiline.h"
#include "platform/windows/backend/BackEnd.h"
#include "platform/windows/input/Caret.h"
#include "testsupport/foundation/AccentTyping.h"
#include "testsupport/platform/DibCanvas.h"
#include "testsupport/platform/KitTestSupport.h"

namespace {

// Each test starts with a fresh edit and a fresh drop-down on a shown form. The fixture keeps
// plain pointers to them and deletes neither.
class AnswerFieldsTest : public KitTest {
 protected:
  void SetUp() override {
    // Has to come first, as the fields are placed on the form right after it.
    KitTest::SetUp();
    edit = Place<TExerciseEdit>(form.get(), 4, 4, 120, 18);
    combo = Place<TExerciseCombo>(form.get(), 4, 30, 120, 18);
    ShowForm();
  }
  // Enters a text as the pupil's answer and marks it. Clear comes first because the check before
  // it left the field read-only.
  bool Typed(const std::u16string& text) {
    edit->Clear();
    edit->SetTextW(text.c_str());
    return edit->CheckAnswer();
  }
  TExerciseEdit* edit = nullptr;
  TExerciseCombo* combo = nullptr;
};

// A backslash separates the accepted answers. The table shows that case, closing punctuation,
// doubled spaces and contractions do not matter, while a Vietnamese tone does. The answer "a\\b\"
// has empty pieces between and after its separators, yet a blank reply to it is wrong; a blank is
// right only where the whole answer is empty.
TEST_F(AnswerFieldsTest, EditAcceptsAnyOfItsAnswersAndShowsTheFirst) {
  struct Case {
    std::u16string answer;
    std::u16string typed;
    bool right;
  };
  const Case cases[] = {
      {u"went\\has gone", u"Went.", true},
      {u"went\\has gone", u"has  gone", true},
      {u"went\\has gone", u"go", false},
      {u"went\\has gone", u"", false},
      {u"", u"", true},
      {u"", u"x", false},
      {u"a\\\\b\\", u"b", true},
      {u"a\\\\b\\", u" ", false},
      {u"bạn", u"BẠN!", true},
      {u"bạn", u"bản", false},
      {u"I'm here", u"i am here", true},
  };
  for (const Case& c : cases) {
    edit->SetAnswer(c.answer);
    EXPECT_EQ(Typed(c.typed), c.right) << std::string(c.typed.begin(), c.typed.end());
    EXPECT_TRUE(edit->ReadOnly());
    // There is no state of its own for a right answer: it stays asNormal, and only the read-only
    // flag tells that it was checked.
    EXPECT_EQ(edit->AnswerState(), c.right ? asNormal : asWrong);
  }
  edit->SetAnswer(u"went\\has gone");
  edit->Clear();
  EXPECT_FALSE(edit->ReadOnly());
  edit->ShowAnswer();
  EXPECT_EQ(edit->TextW(), u"went");
}

// Both fields take the same colours but close differently: the edit becomes read-only, the
// drop-down is disabled.
TEST_F(AnswerFieldsTest, StatesColourTheFields) {
  EXPECT_EQ(edit->Colors.NormalColor, TColor(PALETTERGB(0, 80, 148)));
  EXPECT_EQ(edit->Colors.AnswerColor, TColor(PALETTERGB(166, 0, 128)));
  EXPECT_EQ(edit->Colors.WrongColor, TColor(PALETTERGB(208, 0, 0)));
  struct Case {
    BYTE state;
    TColor color;
    bool readOnly;
    bool enabled;
  };
  const TAnswerColors colors;
  // asNormal comes last, so the fields must also find their way back from a closed state.
  for (const Case c :
       {Case{asAnswerShown, colors.AnswerColor, true, false}, Case{asWrong, colors.WrongColor, true, false},
        Case{asNormal, colors.NormalColor, false, true}}) {
    edit->SetAnswerState(c.state);
    EXPECT_EQ(edit->Font()->Color(), c.color);
    EXPECT_EQ(edit->ReadOnly(), c.readOnly);
    combo->SetAnswerState(c.state);
    EXPECT_EQ(combo->Font()->Color(), c.color);
    EXPECT_EQ(combo->Enabled(), c.enabled);
  }
}

// A backtick marks the right choice and is not part of its text. AnswerIndex counts from 1, with 0
// for no marked item, whereas ItemIndex counts from 0: "blue" is 2 in the one and 1 in the other.
TEST_F(AnswerFieldsTest, ComboTakesItsChoicesAndTheMarkedOne) {
  combo->SetItems(u"red\\`blue\\green");
  ASSERT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->Items()->Strings(1), u"blue");
  EXPECT_EQ(combo->AnswerIndex(), 2);
  combo->SetItemIndex(0);
  EXPECT_FALSE(combo->CheckAnswer());
  EXPECT_EQ(combo->AnswerState(), asWrong);
  EXPECT_FALSE(combo->Enabled());
  combo->Clear();
  combo->SetItemIndex(1);
  EXPECT_TRUE(combo->CheckAnswer());
  combo->Clear();
  combo->ShowAnswer();
  EXPECT_EQ(combo->ItemIndex(), 1);

  combo->SetItems(u"a\\\\b\\");
  EXPECT_EQ(combo->Items()->Count(), 4) << "empty items count";
  EXPECT_EQ(combo->AnswerIndex(), 0);
  combo->Clear();
  // The two ways of counting meet here: AnswerIndex 0 less one is -1, which is also the ItemIndex
  // of no choice. A bare comparison would call the empty field right.
  EXPECT_FALSE(combo->CheckAnswer()) << "without a marked item no choice is right, not even none";
  combo->ShowAnswer();
  EXPECT_EQ(combo->ItemIndex(), -1);
}

// The same three fields go through all the ways in turn, so each round starts from what the Clear
// of the round before left behind.
TEST_F(AnswerFieldsTest, ClearingReturnsEveryFieldToItsInitialOpenState) {
  auto check = Place<TExerciseCheck>(form.get(), 150, 4, 14, 14);
  check->SetCorrectValue(cvTicked);
  edit->SetAnswer(u"went");
  combo->SetItems(u"red\\`blue");
  // A null answer stands for showing the answers instead of giving and checking some.
  struct Way {
    const char* name;
    void (*answer)(TExerciseEdit*, TExerciseCombo*, TExerciseCheck*);
  };
  // The lambdas capture nothing, which lets them convert to plain function pointers; that is why
  // the fields come in as parameters.
  const Way ways[] = {
      {"answered right and checked",
       [](TExerciseEdit* e, TExerciseCombo* c, TExerciseCheck* k) {
         e->SetTextW(u"went");
         c->SetItemIndex(1);
         k->SetValue(cvTicked);
       }},
      {"answered wrong and checked",
       [](TExerciseEdit* e, TExerciseCombo* c, TExerciseCheck* k) {
         e->SetTextW(u"go");
         c->SetItemIndex(0);
         k->SetValue(cvCrossed);
       }},
      {"answer shown", nullptr},
  };
  for (const Way& way : ways) {
    if (way.answer != nullptr) {
      way.answer(edit, combo, check);
      edit->CheckAnswer();
      combo->CheckAnswer();
      check->CheckAnswer();
    } else {
      edit->ShowAnswer();
      combo->ShowAnswer();
      check->ShowAnswer();
    }
    edit->Clear();
    combo->Clear();
    check->Clear();
    EXPECT_FALSE(edit->ReadOnly()) << way.name;
    EXPECT_TRUE(combo->Enabled()) << way.name;
    EXPECT_EQ(combo->ItemIndex(), -1) << way.name;
    EXPECT_EQ(combo->AnswerState(), asNormal) << way.name;
    EXPECT_TRUE(check->Enabled()) << way.name;
    EXPECT_EQ(check->Value(), cvEmpty) << way.name;
  }
}

// Counts the wheel messages its fields pass up.
class WheelParent final : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<WPARAM> wheels;
  // Notes the wheel message and still passes it on, so the parent behaves as any other control.
  // Keeping the whole WParam lets a test compare direction and distance, not just the number of
  // messages.
  void Dispatch(TMessage& message) override {
    if (message.Msg == WM_MOUSEWHEEL) wheels.push_back(message.WParam);
    TCustomControl::Dispatch(message);
  }
};

// The drop-down's rows are as tall as its font, whatever font it is given.
TEST_F(AnswerFieldsTest, DropDownRowsHoldTheWholeFont) {
  combo->SetItems(u"very\\`very much\\a lot of");
  // A negative height asks Windows for that character height, without the internal leading, so a
  // row needs more than the bare number.
  for (int height : {-13, -19, -26}) {
    combo->Font()->SetHeight(height);
    combo->DropDown();
    Pump();
    // Measures with the canvas set to the same font. "Ay" has both a tall letter and a descender,
    // and the comparison leaves room for padding.
    combo->Canvas()->SetFont(combo->Font());
    EXPECT_GE(combo->ItemHeight(), combo->Canvas()->TextHeight("Ay")) << height;
    combo->CloseUp();
    Pump();
  }
}

TEST_F(AnswerFieldsTest, FieldsWantAllKeysIgnoreTabAndEnterAndPassTheWheelUp) {
  // The fields sit on this parent rather than on the form, so that the wheel messages they pass up
  // can be seen.
  auto parent = Place<WheelParent>(form.get(), 150, 4, 100, 100);
  auto field = Place<TExerciseEdit>(parent, 0, 0, 80, 18);
  auto choice = Place<TExerciseCombo>(parent, 0, 30, 80, 18);
  auto check = Place<TExerciseCheck>(parent, 0, 60, 14, 14);
  Pump();
  // Compares the whole reply, so any further flag from the standard control would fail the test
  // too.
  EXPECT_EQ(field->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS | DLGC_WANTALLKEYS));
  EXPECT_EQ(choice->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS | DLGC_WANTALLKEYS));
  // 9 is Tab and 13 is Enter. Both are sent as characters, and only the "a" after them may end up
  // in the text.
  field->Perform(WM_CHAR, 9, 1);
  field->Perform(WM_CHAR, 13, 1);
  field->Perform(WM_CHAR, 'a', 1);
  EXPECT_EQ(field->TextW(), u"a");
  field->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  // The wheel distance is the high word, read as a signed number: 65416 is 65536 - 120, thus one
  // notch the other way.
  choice->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 65416), 0);
  check->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  EXPECT_EQ(parent->wheels,
            (std::vector<WPARAM>{MAKEWPARAM(0, 120), MAKEWPARAM(0, 65416), MAKEWPARAM(0, 240)}));
}

// The memo holds 8-bit text while its answer is UTF-16, so one side must be converted before a
// comparison can succeed.
TEST_F(AnswerFieldsTest, MemoWidensItsVietnameseTextBeforeComparing) {
  auto memo = Place<TExerciseMultiline>(form.get(), 150, 4, 120, 60);
  Pump();
  // An 8-bit Vietnamese letter between two plain ones.
  const std::string ban = NarrowVietText(u"bạn");
  // One byte for each letter. This must hold before ban[1] is read as the accented one.
  ASSERT_EQ(ban.size(), 3u);
  EXPECT_GE(BYTE(ban[1]), 0x80);
  EXPECT_EQ(WidenVietText(ban), u"bạn");
  memo->SetAnswer(u"bạn\\bạn bè");
  memo->SetText(ban);
  EXPECT_TRUE(memo->CheckAnswer());
  EXPECT_TRUE(memo->ReadOnly());
  memo->Clear();
  memo->SetText(NarrowVietText(u"bản"));
  EXPECT_FALSE(memo->CheckAnswer()) << "another tone is another answer";
  EXPECT_EQ(memo->AnswerState(), asWrong);
  memo->Clear();
  memo->ShowAnswer();
  EXPECT_EQ(memo->Text(), ban);
  // After ShowAnswer the memo is expected to be open still, unlike after CheckAnswer above.
  EXPECT_FALSE(memo->ReadOnly());
  // A letter that the 8-bit code cannot hold turns into a question mark.
  EXPECT_EQ(NarrowVietText(u"\u4E00"), "?");
}

// The answer field of the picture exercises composes Vietnamese letters as
// every edit that composes does.
TEST_F(AnswerFieldsTest, EditComposesAsEveryEditThatComposes) {
  edit->SetEnableAccent(true);
  // The click gives the edit the focus, without which the key presses would not reach it.
  ClickAt(edit, {5, 5});
  for (const TAccentTyping& c : kAccentTypings) {
    // Each typing starts from an empty text with the caret at its beginning, so nothing carries
    // over from the one before.
    edit->SetTextW(u"");
    Press(VK_HOME);
    c.Press();
    Pump();
    EXPECT_EQ(edit->TextW(), c.text) << c.Keys();
  }
}

// A box of several lines invites Enter in the middle of a sentence: the
// line break is a space to the mark.
TEST_F(AnswerFieldsTest, MemoAnswerBrokenOverLinesIsRight) {
  auto memo = Place<TExerciseMultiline>(form.get(), 150, 4, 160, 60);
  Pump();
  memo->SetAnswer(u"They visited many places in Ha Noi.");
  ClickAt(memo, {5, 5});
  vxheadless::TypeCharacters(u"They visited many places");
  Press(VK_RETURN);
  vxheadless::TypeCharacters(u"in Ha Noi.");
  Pump();
  // Makes sure that the line break really is in the text; otherwise the check below could pass
  // without ever meeting one.
  ASSERT_EQ(memo->Text(), "They visited many places\r\nin Ha Noi.");
  EXPECT_TRUE(memo->CheckAnswer());
}

// A pupil's Vietnamese keyboard types letters beyond the US keys; both typed
// fields take each as the letter it is, the memo keeping it in its 8-bit code.
TEST_F(AnswerFieldsTest, VietnameseLettersOfTheKeyboardReachBothTypedFields) {
  auto memo = Place<TExerciseMultiline>(form.get(), 150, 4, 160, 60);
  Pump();
  const std::u16string letters = u"ơưếệợêâăđà";
  struct Case {
    TWinControl* field;
    // The two fields hand out their text in different forms, so each case brings its own way to
    // get it as UTF-16.
    std::function<std::u16string()> text;
  };
  const Case cases[] = {
      {edit, [&] { return edit->TextW(); }},
      {memo, [&] { return WidenVietText(memo->Text()); }},
  };
  for (const Case& c : cases) {
    ClickAt(c.field, {5, 5});
    // Key presses without Shift give small letters, so "VI" arrives as "vi". The characters typed
    // next keep their case, which makes "việT" in all.
    Type("VI");
    vxheadless::TypeCharacters(u"ệT " + letters);
    Pump();
    EXPECT_EQ(c.text(), u"việT " + letters) << c.field->ClassName();
  }
  // The capitals differ from the typed text on purpose: the mark has to see past them, with the
  // accented letters still intact.
  memo->SetAnswer(u"Việt " + letters);
  EXPECT_TRUE(memo->CheckAnswer());
}

// Whether the caret shows (nothing hidden over it), leaving it as it was.
bool CaretShown(HWND owner) {
  if (!ShowCaret(owner)) return true;
  HideCaret(owner);
  return false;
}

// A field that takes no typing shows no caret, while it keeps the focus and
// when it gets it back; an open field shows it again.
TEST_F(AnswerFieldsTest, CheckedFieldsShowNoCaret) {
  auto memo = Place<TExerciseMultiline>(form.get(), 150, 4, 160, 60);
  Pump();
  // The casts give both pointers one type, which the braced list needs.
  for (TWinControl* field : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(memo)}) {
    SCOPED_TRACE(field->ClassName());
    // The answer interface is reached from the control at run time; a field without it would end
    // the test with an exception.
    auto& answer = dynamic_cast<TAnswerField&>(*field);
    ClickAt(field, {5, 5});
    EXPECT_TRUE(CaretShown(field->Handle()));
    answer.CheckAnswer();
    EXPECT_FALSE(CaretShown(field->Handle()));
    // Sends the focus away and back, since a field that gets the focus anew could bring its caret
    // back with it.
    combo->SetFocus();
    field->SetFocus();
    Pump();
    EXPECT_FALSE(CaretShown(field->Handle()));
    answer.Clear();
    EXPECT_TRUE(CaretShown(field->Handle()));
    answer.SetAnswerState(asAnswerShown);
    EXPECT_FALSE(CaretShown(field->Handle()));
    answer.Clear();
  }
}

TEST_F(AnswerFieldsTest, MemoPaintsItsBackgroundThroughItsOwner) {
  auto memo = Place<TExerciseMultiline>(form.get(), 150, 4, 40, 30);
  Pump();
  DibCanvas canvas(40, 30);
  // The message carries the device context in WParam, and the reply 1 says that the background has
  // been erased.
  EXPECT_EQ(memo->Perform(WM_ERASEBKGND, WPARAM(canvas.dc())), 1);
  EXPECT_EQ(canvas.At(5, 5), 0xFFFFFFu);
  memo->OnDrawBackground = [&](TPersistent* sender, TCanvas* target) {
    EXPECT_EQ(sender, memo);
    // A TColor has red in its low byte, so 0x0000FF is red. The canvas reads pixels with red on
    // top, hence 0xFF0000 below.
    target->Brush()->SetColor(0x0000FF);
    target->FillRect({0, 0, 40, 30});
  };
  memo->Perform(WM_ERASEBKGND, WPARAM(canvas.dc()));
  EXPECT_EQ(canvas.At(5, 5), 0xFF0000u);
  // With a transparent text background the letters do not cover what the handler painted.
  EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
  EXPECT_EQ(memo->Perform(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS | DLGC_WANTALLKEYS));
}

// Two boxes side by side on a shown form: one to click, the other to see what that click does to
// its neighbour.
class CheckFieldTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    box = Place<TExerciseCheck>(form.get(), 10, 10, 14, 14);
    other = Place<TExerciseCheck>(form.get(), 40, 10, 14, 14);
    ShowForm();
  }
  // The middle of a 14 by 14 box.
  void Click(TExerciseCheck* check) { ClickAt(check, {7, 7}); }
  TExerciseCheck* box = nullptr;
  TExerciseCheck* other = nullptr;
};

// The hot frame goes however the pointer leaves the box.
TEST_F(CheckFieldTest, HotFrameGoesWhenThePointerLeaves) {
  auto edit = Place<TExerciseEdit>(form.get(), 80, 10, 100, 18);
  Pump();
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"to another field after a click",
       [&] {
         Click(box);
         MoveTo(edit, {5, 5});
       }},
      {"to the form after a click",
       [&] {
         Click(box);
         MoveTo(form.get(), {150, 150});
       }},
      {"off every window",
       [] {
         vxwin::QueueMouseLeave();
         Pump();
       }},
      {"off every window after a click",
       [&] {
         Click(box);
         vxwin::QueueMouseLeave();
         Pump();
       }},
  };
  for (const Case& c : cases) {
    MoveTo(box, {7, 7});
    // The box must be hot before the pointer leaves, or the check after it would prove nothing.
    ASSERT_TRUE(box->Hot()) << c.name;
    c.leave();
    EXPECT_FALSE(box->Hot()) << c.name;
    // No mouse capture may be left over from the click; it would keep sending the pointer's
    // messages to the box.
    EXPECT_EQ(GetCapture(), HWND(0)) << c.name;
  }
}

TEST_F(CheckFieldTest, PlainBoxCyclesAndTickBoxStaysTicked) {
  std::vector<int> values;
  for (int i = 0; i < 3; ++i) {
    Click(box);
    values.push_back(box->Value());
  }
  // A plain box goes from 1 to 2 and then back to 0, so three clicks come full circle.
  EXPECT_EQ(values, (std::vector<int>{1, 2, 0}));
  box->SetCheckStyle(1);
  // With style 1 the second click neither unticks the box nor moves it on to the next value.
  Click(box);
  Click(box);
  EXPECT_EQ(box->Value(), cvTicked);
  box->SetEnabled(false);
  // Disabling stops only clicks; the value can still be set from code, and the click after it must
  // leave it alone.
  box->SetValue(cvEmpty);
  Click(box);
  EXPECT_EQ(box->Value(), cvEmpty) << "a disabled box takes no clicks";
}

TEST_F(CheckFieldTest, PartnersAndNumberedGroupsUntickEachOther) {
  // Only box is given a partner, and clicking it is enough to empty the other.
  box->SetPartner(other);
  other->SetValue(cvTicked);
  Click(box);
  EXPECT_EQ(box->Value(), cvTicked);
  EXPECT_EQ(other->Value(), cvEmpty);

  // The partner is taken away so that what follows rests on the group number alone.
  box->SetPartner(nullptr);
  for (TExerciseCheck* check : {box, other}) {
    check->SetNumbered(true);
    check->SetGroupNumber(3);
    check->SetValue(cvEmpty);
  }
  Click(box);
  Click(other);
  EXPECT_EQ(box->Value(), cvEmpty);
  EXPECT_EQ(other->Value(), cvTicked);
  // Clicking the ticked box of a group empties it, so a group may end up with no tick at all.
  Click(other);
  EXPECT_EQ(other->Value(), cvEmpty);
}

TEST_F(CheckFieldTest, CheckingMarksTheBox) {
  struct Case {
    BYTE style;
    BYTE correct;
    BYTE value;
    bool right;
  };
  // Each row is style, correct value, value given and expected verdict. In style 1 a correct value
  // of 2 accepts 0 as well as 2, so a box left empty passes where no tick belongs; a correct value
  // of 0 accepts neither 0 nor 1.
  const Case cases[] = {
      {1, 2, 0, true},  {1, 2, 2, true},  {1, 2, 1, false}, {1, 1, 1, true},  {1, 1, 0, false},
      {1, 0, 0, false}, {1, 0, 1, false}, {0, 2, 2, true},  {0, 1, 2, false}, {2, 0, 0, true},
  };
  for (const Case& c : cases) {
    // The check of the row before has disabled the box and may have marked it wrong, so each row
    // starts by clearing it.
    box->Clear();
    box->SetCheckStyle(c.style);
    box->SetCorrectValue(c.correct);
    box->SetValue(c.value);
    EXPECT_EQ(box->CheckAnswer(), c.right) << int(c.style) << int(c.correct) << int(c.value);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->AnswerState(), c.right ? asNormal : asWrong);
  }
  box->Clear();
  box->SetCheckStyle(0);
  box->SetNumbered(true);
  box->SetCorrectValue(cvEmpty);
  box->SetValue(cvTicked);
  EXPECT_FALSE(box->CheckAnswer());
  // The check itself changes the value here, so the pupil's own tick can no longer be read from
  // the box.
  EXPECT_EQ(box->Value(), cvCrossed) << "a wrong numbered tick shows a cross";
  box->Clear();
  EXPECT_TRUE(box->Enabled());
  box->SetCorrectValue(cvTicked);
  box->ShowAnswer();
  EXPECT_EQ(box->Value(), cvTicked);
  EXPECT_FALSE(box->Enabled());
}

TEST_F(CheckFieldTest, WrongFrameAndMarksArePainted) {
  box->SetValue(cvCrossed);
  box->SetCorrectValue(cvTicked);
  box->CheckAnswer();
  Pump();
  // (10, 10) is the top left corner of the box on the form. 0xD00000 is the red of 208 that the
  // wrong colour has by default.
  EXPECT_EQ(ShownAt(10, 10), 0xD00000u) << "the wrong frame";
  // Counts the pixels of the cross over all 14 * 14 = 196 of the box. Its red, 0xC00000, differs
  // from the frame's, so the frame does not add to the count.
  int cross = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x) cross += ShownAt(10 + x, 10 + y) == 0xC00000u;
  EXPECT_EQ(cross, 40);
}

}  // namespace

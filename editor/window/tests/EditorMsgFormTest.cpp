/*
 * Checks the editor's message box, both as a form and through the function that shows it. The
 * modal tests choose the buttons, set a timer that presses a key or a button, and then enter
 * ShowModal, which returns the result to compare. Time is virtual, so the delays fix the order of
 * events without real waiting. The other tests set buttons and a message and read positions,
 * colours or pixels from the form directly.
 */
#include "editor/window/EditorMsgForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/scheme/ColorScheme.h"
#include "editor/window/EditorMessageBox.h"
#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/headless/ScreenDepth.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/ScreenshotCompare.h"

using namespace vxedit;

namespace {

class EditorMsgFormTest : public ::testing::Test {
 protected:
  // The headless platform and the virtual clock have to be in place before the form is made. The
  // list of shown boxes is shared, so it is emptied for the test that counts them.
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::ClearShownMessageBoxes();
    form = std::make_unique<TEditorMsgFrm>(nullptr);
  }
  void TearDown() override {
    // The form goes first, and its timers with it, so that pumping the remaining messages runs no
    // action on a dead form.
    form.reset();
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
  }
  // Runs action once, after milliseconds of virtual time, while the form is up.
  void After(UINT milliseconds, std::function<void()> action) {
    // The form owns the timer and frees it. The timer switches itself off before the action, so it
    // fires once even if the action runs for long. It has to be set before ShowModal, which does
    // not return until the box is answered.
    auto timer = new TTimer(form.get());
    timer->SetInterval(milliseconds);
    timer->SetOnTimer([timer, action](TPersistent*) {
      timer->SetEnabled(false);
      action();
    });
  }
  // Lists the visible buttons in their order from left to right on the form, whatever order the
  // bits were given in.
  std::vector<TPicButton*> ShownRow() const {
    std::vector<TPicButton*> row;
    for (TPicButton* b : {form->cmdOK, form->cmdYes, form->cmdNo, form->cmdRetry, form->cmdIgnore,
                          form->cmdAbort, form->cmdAll, form->cmdCancel})
      if (b->Visible()) row.push_back(b);
    return row;
  }
  std::unique_ptr<TEditorMsgFrm> form;
};

TEST_F(EditorMsgFormTest, EachButtonAnswersItsResult) {
  const struct {
    WORD bit;
    int result;
  } cases[] = {{EMB_YES, 6},   {EMB_NO, 7},    {EMB_OK, 1},     {EMB_CANCEL, 2},
               {EMB_ABORT, 3}, {EMB_RETRY, 4}, {EMB_IGNORE, 5}, {EMB_ALL, 8}};
  for (const auto& c : cases) {
    form->SetButtons(c.bit);
    ASSERT_EQ(ShownRow().size(), 1u);
    TPicButton* button = ShownRow()[0];
    After(50, [button] { button->Click(); });
    EXPECT_EQ(form->ShowModal(), c.result) << c.bit;
    // With a single button the first result is that button's own.
    EXPECT_EQ(form->FirstResult(), c.result) << c.bit;
  }
}

// Escape takes Cancel where there is one, as in the second and fourth rows, otherwise No or
// Ignore.
TEST_F(EditorMsgFormTest, EscapePressesNoCancelOrIgnore) {
  const struct {
    WORD buttons;
    int result;
  } cases[] = {{EMB_YES | EMB_NO, 7},
               {EMB_OK | EMB_CANCEL, 2},
               {EMB_ABORT | EMB_RETRY | EMB_IGNORE, 5},
               {EMB_YES | EMB_ALL | EMB_CANCEL, 2}};
  for (const auto& c : cases) {
    form->SetButtons(c.buttons);
    After(50, [] { vxheadless::PressKey(VK_ESCAPE); });
    // A way out if Escape does nothing: the box then ends with mrOk, a result no row expects, so
    // the test fails instead of hanging.
    After(500, [this] { form->SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), c.result) << c.buttons;
  }
}

// The box stays above the desktop's other windows, and the "&" letter of a
// button presses it, typed alone as with Alt.
TEST_F(EditorMsgFormTest, TheBoxIsTopmostAndTheAmpersandKeysPressTheirButtons) {
  const struct {
    WORD buttons;
    char16_t letter;
    bool alt;
    int result;
  } cases[] = {{EMB_YES | EMB_NO, u'n', false, 7},
               {EMB_YES | EMB_NO, u'y', false, 6},
               {EMB_YES | EMB_NO, u'N', true, 7},
               {EMB_ABORT | EMB_RETRY | EMB_IGNORE, u'r', false, 4},
               {EMB_YES | EMB_ALL | EMB_CANCEL, u'a', false, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.letter)) + (c.alt ? " with Alt" : ""));
    form->SetButtons(c.buttons);
    After(50, [this, c] {
      EXPECT_NE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
      // PressKey takes a key code, and the codes of the letter keys are the capitals, hence the
      // 'N' in that row. The other rows type a character, so theirs are small.
      if (c.alt) {
        vxheadless::KeyDown(VK_MENU);
        vxheadless::PressKey(c.letter);
        vxheadless::KeyUp(VK_MENU);
      } else {
        vxheadless::TypeCharacters(std::u16string(1, c.letter));
      }
    });
    After(500, [this] { form->SetModalResult(mrIgnore); });
    EXPECT_EQ(form->ShowModal(), c.result);
  }
}

TEST_F(EditorMsgFormTest, WithoutButtonsOnlyClosingAnswers) {
  form->SetButtons(0);
  EXPECT_TRUE(ShownRow().empty());
  EXPECT_EQ(form->FirstResult(), 2);
  // Return has no button to press and must leave the box open; closing it 50 milliseconds later
  // gives 2, the same result as Cancel.
  After(50, [] { vxheadless::PressKey(VK_RETURN); });
  After(100, [this] { form->Close(); });
  EXPECT_EQ(form->ShowModal(), 2);
}

TEST_F(EditorMsgFormTest, RowIsCentredInButtonOrder) {
  const struct {
    WORD buttons;
    std::vector<TPicButton * TEditorMsgFrm::*> order;
  } cases[] = {
      {EMB_YES | EMB_NO, {&TEditorMsgFrm::cmdYes, &TEditorMsgFrm::cmdNo}},
      {EMB_CANCEL | EMB_OK, {&TEditorMsgFrm::cmdOK, &TEditorMsgFrm::cmdCancel}},
      {0xFF,
       {&TEditorMsgFrm::cmdOK, &TEditorMsgFrm::cmdYes, &TEditorMsgFrm::cmdNo, &TEditorMsgFrm::cmdRetry,
        &TEditorMsgFrm::cmdIgnore, &TEditorMsgFrm::cmdAbort, &TEditorMsgFrm::cmdAll,
        &TEditorMsgFrm::cmdCancel}},
  };
  for (const auto& c : cases) {
    form->SetButtons(c.buttons);
    form->SetMessage(u"Save?");
    const std::vector<TPicButton*> row = ShownRow();
    ASSERT_EQ(row.size(), c.order.size());
    // Each button takes 84 pixels of the row, and the last gives back 4. Two buttons make 2 * 84 -
    // 4 = 164 and all eight 668, so the form must then be at least 668 + 56 = 724 wide.
    const int width = int(row.size()) * 84 - 4;
    int left = (form->ClientWidth() - width) / 2;
    for (auto member : c.order) {
      TPicButton* button = form.get()->*member;
      EXPECT_EQ(button->Left(), left) << c.buttons;
      EXPECT_EQ(button->Top(), form->PanMessage->Top() + form->PanMessage->Height() + 8);
      left += 84;
    }
    EXPECT_GE(form->ClientWidth(), width + 56);
  }
}

TEST_F(EditorMsgFormTest, PanelFollowsTheTextWithItsMinimum) {
  form->SetButtons(EMB_OK);
  form->SetMessage(u"Done");
  // The short text alone would need less, so these are the minimum sizes; the form adds 56 to the
  // panel's width, 150 + 56 = 206.
  EXPECT_EQ(form->PanMessage->Width(), 150);
  EXPECT_EQ(form->PanMessage->Height(), 32);
  EXPECT_EQ(form->ClientWidth(), 206);
  EXPECT_EQ(form->ClientHeight(), 76);
  EXPECT_EQ(form->IconCaption->Height(), 32);
  const std::u16string wide(120, u'W');
  form->SetMessage(wide + u"\r\n" + wide);
  EXPECT_GT(form->PanMessage->Width(), 500) << "one line per text line";
  EXPECT_GT(form->PanMessage->Height(), 32);
  EXPECT_EQ(form->ClientWidth(), form->PanMessage->Width() + 56);
}

TEST_F(EditorMsgFormTest, TheBoxStandsOverItsOwnerAndStaysOnTheScreen) {
  form->SetMessage(u"Find has searched to the end of document!");
  const int width = form->Width(), height = form->Height();
  TForm owner(nullptr);
  const struct {
    RECT owner;
    // The first owner has its middle at 500, 350, so the box starts at (1000 - width) / 2, with
    // 1000 = 300 + 700. The other two owners sit in corners of the screen, where centring would
    // push the box over the edge and it is held inside instead.
    POINT place;
  } kCases[] = {
      {{300, 200, 700, 500}, {(1000 - width) / 2, (700 - height) / 2}},
      {{0, 0, 100, 60}, {0, 0}},
      {{Screen->Width() - 50, Screen->Height() - 40, Screen->Width(), Screen->Height()},
       {Screen->Width() - width, Screen->Height() - height}},
  };
  for (const auto& c : kCases) {
    owner.SetBounds(c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top);
    form->StandOver(owner.Handle());
    EXPECT_EQ(form->Left(), c.place.x) << c.owner.left;
    EXPECT_EQ(form->Top(), c.place.y) << c.owner.left;
  }
  form->StandOver(0);
  EXPECT_EQ(form->Left(), (Screen->Width() - width) / 2) << "without an owner, the screen's middle";
  EXPECT_EQ(form->Top(), (Screen->Height() - height) / 2);
}

TEST_F(EditorMsgFormTest, TakesTheCurrentSchemeAndFewColoursDropTheGlyphs) {
  SetCurrentColors(0, TColor(0x405060), TColor(0x8090A0), TColor(0x203040));
  // The box reads depth and scheme while it is being built, so each round makes a new one. At 8
  // bits it falls back to the system colours and has no glyphs. 32 comes last, so that depth is
  // the one left set.
  for (int bits : {8, 32}) {
    vxheadless::SetScreenBitsPerPixel(bits);
    TEditorMsgFrm box(nullptr);
    const TBitmap* glyph = box.cmdOK->Glyph();
    EXPECT_EQ(glyph == nullptr || glyph->Empty(), bits == 8) << bits;
    EXPECT_EQ(box.cmdOK->HotTrack(), bits != 8) << bits;
    EXPECT_EQ(box.ColorManager1->BackColor(), bits == 8 ? clBtnFace : TColor(0x405060)) << bits;
    EXPECT_EQ(box.ShadColor(), bits == 8 ? clBtnShadow : TColor(0x203040)) << bits;
  }
  // The scheme is shared by the whole program, so the colours are put back for the tests that
  // follow.
  SetCurrentColors(0, clBtnFace, clBtnHighlight, clBtnShadow);
}

TEST_F(EditorMsgFormTest, EditorMessageBoxTakesScriptedAnswers) {
  vxheadless::QueueMessageBoxAnswer(8);
  EXPECT_EQ(EditorMessageBox(0, u"Replace all?", EMB_ICON_QUESTION, EMB_YES | EMB_NO | EMB_ALL), 8);
  // The one queued answer went to the first call. With none left, the box answers with its first
  // button, here Yes, and with 2 when it has no buttons.
  EXPECT_EQ(EditorMessageBox(0, u"Stop?", EMB_ICON_WARNING, EMB_YES | EMB_NO), 6)
      << "the first button by default";
  EXPECT_EQ(EditorMessageBox(0, u"Nothing", EMB_ICON_ERROR, 0), 2);
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"Replace all?");
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].type, MB_ICONQUESTION);
}

TEST_F(EditorMsgFormTest, QuestionBoxLooksAsDrawn) {
  form->SetIcon(EMB_ICON_QUESTION);
  form->SetButtons(EMB_YES | EMB_NO | EMB_ALL | EMB_CANCEL);
  form->SetMessage(u"The document has changed.\r\nDo you want to save it?");
  form->SetBounds(20, 20, form->Width(), form->Height());
  // Shown without ShowModal, so that the test keeps control and can read the window's pixels.
  form->Show();
  vxheadless::PumpMessages();
  const Surface* pixels = vxheadless::WindowPixels(form->Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "editor-question-box", ::testing::TempDir(), kTextEdges);
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace

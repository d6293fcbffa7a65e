// Text boxes and drawings through their dialogs in a real editor window:
// insertion as one undo step, cancel leaving nothing, the property command
// and the drawing tool, and a saved box drawing the same when loaded.
#include <gtest/gtest.h>

#include "editor/dialogs/drawing/DrawingDialogs.h"
#include "editor/dialogs/drawing/DrawingDlg.h"
#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "editor/dialogs/drawing/TextDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/window/FormatEditor.h"
#include "editor/window/ObjectCommands.h"
#include "platform/headless/Headless.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditorWindowFixture.h"

namespace vxedit {
namespace {

// Runs the tests in one 400 by 300 editor with two lines of text. A test first hands the script an
// action for a form type, then sends the message that opens the dialog; the action plays the user
// while the modal form is up.
class DrawingDialogsTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    InstallDrawingDialogs();
    script_ = std::make_unique<TModalScript>();
    hwnd = MakeEditor(false, 400, 300);
    SetText(hwnd, u"first line\r\nsecond line");
  }
  void TearDown() override {
    script_.reset();
    DestroyWindow(hwnd);
    // The dialog hooks and the starting format outlive the window, so they are reset here. Without
    // that, the format of a box accepted in one test would be the starting format of the next.
    ObjectDialog(OBJ_DRAWING) = {};
    ObjectDialog(OBJ_TEXTBOX) = {};
    EditorDialogs().DrawingTool = nullptr;
    StartingTextBoxFormat() = first_;
    EditorWindowTest::TearDown();
  }
  template <class Form>
  void WhileOpen(std::function<void(Form&)> action) {
    // Has to be called before the dialog is opened, because the call that opens it does not return
    // until the form is closed.
    script_->WhileOpen<Form>(std::move(action));
  }
  // The text box dialog answered with a framed box of the text, or cancelled.
  void AnswerTextBox(const std::u16string& text, bool ok = true) {
    WhileOpen<TTextFrm>([text, ok](TTextFrm& form) {
      if (!ok) {
        form.SetModalResult(mrCancel);
        return;
      }
      form.LoadText(text);
      form.chkFrame->SetChecked(true);
      // A size is set because OK refuses a box with a side under 16 pixels.
      form.Layout.edWidth->SetValue(120);
      form.Layout.edHeight->SetValue(50);
      form.cmdOK->OnClick(form.cmdOK);
    });
  }
  // Marks the whole window for repainting and handles the waiting messages, so that the pixels
  // read afterwards show the current state.
  void Settle() {
    InvalidateRect(hwnd, nullptr, TRUE);
    vxheadless::PumpMessages();
  }

  HWND hwnd = 0;
  std::unique_ptr<TModalScript> script_;
  // Initialised when the fixture is constructed, before SetUp and the test body, so it holds the
  // format from before the test's dialogs.
  TTextBoxData first_ = StartingTextBoxFormat();
};

TEST_F(DrawingDialogsTest, ATextBoxIsInsertedAtTheCaretAsOneStep) {
  TFormatEditor& e = Editor(hwnd);
  SendMessageW(hwnd, FEM_SETCARET, 0, 5);
  const int steps = e.Editing.Undo.Count;
  const LONG length = e.State().TextLength();
  AnswerTextBox(u"boxed");
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_TEXTBOX, 0);
  ASSERT_EQ(e.State().Objects.Count, 1);
  auto* box = dynamic_cast<TTextObject*>(e.State().Objects.Item(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text(), u"boxed");
  // Checking the frame box without choosing a row gives the first frame style, 1.
  EXPECT_EQ(box->TextBox().FrameStyle, 1);
  EXPECT_EQ(box->Info.Width, 120);
  // A box floats: no placeholder, placed at the top of the caret line.
  EXPECT_EQ(e.State().Objects.PositionOfId(box->Info.Id), -1);
  // The anchor is the start of the caret's line, not the caret position itself.
  EXPECT_EQ(box->Info.Anchor, e.State().Lines[e.State().CaretLine()].Start);
  EXPECT_EQ(box->Info.Top, LONG(e.State().Lines.HeightBefore(e.State().CaretLine())));
  EXPECT_EQ(e.State().TextLength(), length);
  EXPECT_EQ(e.Editing.Undo.Count, steps + 1);
  // The dialog measured against this editor's text area.
  EXPECT_EQ(ObjectTextArea().Width, e.LayoutWidth());

  // The cancelled answer returns before it loads a text, so the empty string is never used. Object
  // count and undo count must both stay as the first insertion left them.
  AnswerTextBox(u"", false);
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_TEXTBOX, 0);
  EXPECT_EQ(e.State().Objects.Count, 1);
  EXPECT_EQ(e.Editing.Undo.Count, steps + 1);
}

TEST_F(DrawingDialogsTest, ABoxChosenOnTheRightStandsAtTheLeftAsItIsReadBack) {
  WhileOpen<TTextFrm>([](TTextFrm& form) {
    form.LoadText(u"right");
    form.Layout.edWidth->SetValue(120);
    form.Layout.edHeight->SetValue(50);
    form.Layout.rbRight->SetChecked(true);
    form.cmdOK->OnClick(form.cmdOK);
  });
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_TEXTBOX, 0);
  ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
  // The right side was checked in the form, yet the header holds 0, the left side: a text box does
  // not store the choice.
  EXPECT_EQ(Editor(hwnd).State().Objects.Item(0)->Info.Side, 0);
}

TEST_F(DrawingDialogsTest, ASavedTextBoxDrawsTheSameWhenLoaded) {
  AnswerTextBox(u"Saved box");
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_TEXTBOX, 0);
  Settle();
  // Copied by value, so the picture stays as it was whatever is painted later.
  const Surface before = *vxheadless::WindowPixels(hwnd);
  const auto image = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));
  ASSERT_NE(image, HGLOBAL(0));
  // The second editor has the same size as the first; otherwise the pixel buffers could not be
  // equal.
  const HWND other = MakeEditor(false, 400, 300);
  SendMessageW(other, FEM_LOADFROMMEMORY, 0, LPARAM(image));
  // The saved image belongs to the caller. SendMessageW returns after the load has finished, so
  // the block can be freed here.
  GlobalFree(image);
  ASSERT_EQ(Editor(other).State().Objects.Count, 1);
  InvalidateRect(other, nullptr, TRUE);
  vxheadless::PumpMessages();
  EXPECT_EQ(vxheadless::WindowPixels(other)->pixels, before.pixels);
  DestroyWindow(other);
}

TEST_F(DrawingDialogsTest, ThePropertyCommandEditsABox) {
  TFormatEditor& e = Editor(hwnd);
  AnswerTextBox(u"before");
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_TEXTBOX, 0);
  auto* box = dynamic_cast<TTextObject*>(e.State().Objects.Item(0));
  ASSERT_NE(box, nullptr);
  WhileOpen<TTextFrm>([](TTextFrm& form) {
    EXPECT_EQ(form.Text(), u"before");
    form.LoadText(u"after");
    form.Layout.edHeight->SetValue(60);
    form.cmdOK->OnClick(form.cmdOK);
  });
  // The edit changes the object in place, so the pointer taken before the dialog still shows the
  // new text and size.
  ASSERT_TRUE(box->EditProperties());
  EXPECT_EQ(box->Text(), u"after");
  EXPECT_EQ(box->Info.Height, 60);
  // The natural height follows the typed height instead of keeping the 50 the box was inserted
  // with.
  EXPECT_EQ(box->NaturalHeight, 60);
}

TEST_F(DrawingDialogsTest, TheDrawingToolAndPropertiesUseTheDrawingDialog) {
  TFormatEditor& e = Editor(hwnd);
  WhileOpen<TDrawingFrm>([](TDrawingFrm& form) {
    // The tool has no object yet, so its dialog comes up in the reduced form without the layout.
    EXPECT_TRUE(form.IsCutDown());
    form.grpShape->SetItemIndex(2);
    form.cmdOK->OnClick(form.cmdOK);
  });
  SendMessageW(hwnd, WM_COMMAND, EDC_INSERTDRAWING, 0);
  // OK arms the mouse with the chosen attributes and inserts nothing by itself; the drawing is
  // added separately below.
  ASSERT_TRUE(e.Mouse.DrawingArmed);
  EXPECT_EQ(e.Mouse.DrawingTool.Shape, SHAPE_ELLIPSE);

  // The rectangle runs from 10 to 60, so the width edit of the property dialog starts at 60 - 10 =
  // 50.
  TObjectItem* drawing = e.State().Objects.InsertDrawing(RECT{10, 10, 60, 40}, e.Mouse.DrawingTool);
  ASSERT_NE(drawing, nullptr);
  WhileOpen<TDrawingFrm>([](TDrawingFrm& form) {
    EXPECT_FALSE(form.IsCutDown());
    EXPECT_EQ(int(form.Layout.edWidth->GetValue()), 50);
    form.Layout.edWidth->SetValue(70);
    form.chkFill->SetChecked(true);
    form.cmdOK->OnClick(form.cmdOK);
  });
  ASSERT_TRUE(drawing->EditProperties());
  EXPECT_EQ(drawing->Info.Width, 70);
  EXPECT_EQ(drawing->NaturalWidth, 70);
  EXPECT_EQ(static_cast<TDrawingObj*>(drawing)->Drawing().Filled, 1);
  // The ellipse chosen for the tool survives an edit that touches just the width and the fill.
  EXPECT_EQ(static_cast<TDrawingObj*>(drawing)->Drawing().Shape, SHAPE_ELLIPSE);
}

}  // namespace
}  // namespace vxedit

// Drop caps and animated pictures inserted into a real editor window through
// FEM_INSERTOBJECT, their dialogs answered by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "editor/dialogs/animation/AniDlg.h"
#include "editor/dialogs/caption/CaptionAnimationHooks.h"
#include "editor/dialogs/caption/CaptionDlg.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/window/FileDialogs.h"
#include "graphics/formats/BmpFile.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace vxedit {
namespace {

// Runs insertion through the real message and hooks, with a script standing in for the user.
// Answer must be called before the message is sent, since SendMessageW returns only after the
// dialog has closed. The file dialog hook is shared by the process, so it is saved in SetUp and
// put back in TearDown.
class ObjectInsertionTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    InstallCaptionAndAnimationDialogs();
    savedHook_ = FileDialogHook();
    // The process id keeps test processes running side by side from writing or removing each
    // other's picture.
    strip_ = (std::filesystem::temp_directory_path() / ("insertion-" + std::to_string(::getpid()) + ".bmp"))
                 .string();
    // The strip is 120 x 40 pixels, so three frames are 40 pixels wide each and four are 30.
    const HGLOBAL block = ToBlock(BuildPackedDib({120, 40, 24}));
    ASSERT_TRUE(SaveDibToBitmap(strip_.c_str(), block));
    GlobalFree(block);
  }
  void TearDown() override {
    // The script goes first, because its callback is what replaces the file dialog hook restored
    // on the next line.
    script_.reset();
    FileDialogHook() = savedHook_;
    std::filesystem::remove(strip_);
    EditingTest::TearDown();
  }
  // The dialog that opens next gets the answer.
  void Answer(WORD code, bool ok) {
    // A new script replaces the previous one, so each call prepares the answer for one dialog.
    script_ = std::make_unique<TModalScript>();
    if (code == INSERT_CAPTION) {
      script_->WhileOpen<TCaptionFrm>([ok](TCaptionFrm& form) {
        form.Chars->SetSelChar('Q');
        form.MapChange();
        if (ok)
          form.OkClick();
        else
          form.SetModalResult(mrCancel);
      });
      return;
    }
    // A local copy lets the callbacks capture the path by value instead of reaching into the
    // fixture when they run.
    const std::string strip = strip_;
    script_->WhileOpen<TAnimatedDlg>([ok, strip](TAnimatedDlg& form) {
      // Returning true with a file name acts as a user who picked the strip, so LoadClick below
      // gets its picture without a file dialog.
      FileDialogHook() = [strip](TFileDialogRequest& request) {
        request.FileName = strip;
        return true;
      };
      form.LoadClick();
      form.edFrames->SetValue(3);
      form.FramesChange();
      if (ok)
        form.OkClick();
      else
        form.SetModalResult(mrCancel);
    });
  }

  std::unique_ptr<TModalScript> script_;
  TFileDialogHook savedHook_;
  std::string strip_;
};

// The code is what the message carries, the kind is what the inserted object must report, and the
// flag tells whether the text stays unchanged or gains a character for the object.
struct Kind {
  WORD code;
  WORD kind;
  bool floating;
};
constexpr Kind kKinds[] = {{INSERT_CAPTION, OBJ_CAPTION, true}, {INSERT_ANIMATION, OBJ_ANIMATION, false}};

TEST_F(ObjectInsertionTest, OkInsertsTheObjectAtTheCaretAsOneUndoStep) {
  for (const Kind& k : kKinds) {
    const HWND hwnd = MakeTypingEditor();
    Type(hwnd, u"ab\rcd");
    // Leaves the caret between c and d, so an object placed in the text can be told from one
    // anchored at the line's start.
    Press(VK_LEFT);
    // Counted after the typing, so the difference below belongs to the insertion alone.
    const int steps = UndoSteps(hwnd);
    Answer(k.code, true);
    SendMessageW(hwnd, FEM_INSERTOBJECT, k.code, 0);
    TEditorObjects& objects = Editor(hwnd).State().Objects;
    // A fatal check, because Item(0) is read next.
    ASSERT_EQ(objects.Count, 1) << k.code;
    const TObjectItem& object = *objects.Item(0);
    EXPECT_EQ(object.Info.Kind, k.kind);
    EXPECT_EQ(UndoSteps(hwnd), steps + 1);
    if (k.floating) {
      EXPECT_EQ(Text(hwnd), u"ab\r\ncd");
      // The characters a, b, carriage return and line feed come before the second line, which
      // therefore starts at 4.
      EXPECT_EQ(object.Info.Anchor, 4);  // the caret line's start
      EXPECT_EQ(static_cast<const TCaptionObject&>(object).Caption().Character, u'Q');
    } else {
      // The literal is split because a hexadecimal escape takes all the digits that follow it:
      // written in one piece, \x01d would be a single character.
      EXPECT_EQ(Text(hwnd),
                u"ab\r\nc\x01"
                u"d");
      // The upper 16 bits hold the frame count, and 120 pixels over 3 frames give the width of 40.
      EXPECT_EQ(object.Info.KindParam >> 16, 3u);
      EXPECT_EQ(object.Width(), 40);
    }
    // The dialog had the input in between, so the focus goes back to the editor before the undo
    // key is pressed.
    SetFocus(hwnd);
    Press('Z', true);
    EXPECT_EQ(Text(hwnd), u"ab\r\ncd");
    EXPECT_EQ(Editor(hwnd).State().Objects.Count, 0);
    DestroyWindow(hwnd);
  }
}

// The step count is compared as well as the text, since an insertion that was made and then taken
// back would leave the text equal.
TEST_F(ObjectInsertionTest, CancelInsertsNothingAndTakesNoStep) {
  for (const Kind& k : kKinds) {
    const HWND hwnd = MakeTypingEditor();
    Type(hwnd, u"ab");
    const int steps = UndoSteps(hwnd);
    Answer(k.code, false);
    SendMessageW(hwnd, FEM_INSERTOBJECT, k.code, 0);
    EXPECT_EQ(Editor(hwnd).State().Objects.Count, 0) << k.code;
    EXPECT_EQ(UndoSteps(hwnd), steps);
    EXPECT_EQ(Text(hwnd), u"ab");
    DestroyWindow(hwnd);
  }
}

// The property command opens the same dialog on the object; only OK
// changes it, and an edited frame count resizes the animation.
TEST_F(ObjectInsertionTest, ThePropertiesAreEditedInTheSameDialog) {
  const HWND hwnd = MakeTypingEditor();
  for (const Kind& k : kKinds) {
    Answer(k.code, true);
    SendMessageW(hwnd, FEM_INSERTOBJECT, k.code, 0);
  }
  TEditorObjects& objects = Editor(hwnd).State().Objects;
  ASSERT_EQ(objects.Count, 2);
  // The casts rely on the order of the insertions above: the drop cap is item 0 and the animation
  // item 1.
  auto& caption = static_cast<TCaptionObject&>(*objects.Item(0));
  auto& animation = static_cast<TAnimateObj&>(*objects.Item(1));
  // Cancel has to come first: after the OK pass the objects hold Z and 4 frames, and the checks
  // for Q and 3 inside the dialogs would fail.
  for (const bool ok : {false, true}) {
    script_ = std::make_unique<TModalScript>();
    script_->WhileOpen<TCaptionFrm>([ok](TCaptionFrm& form) {
      EXPECT_EQ(form.Chars->SelChar(), 'Q');
      form.edChar->SetTextW(u"Z");
      form.SetCharClick();
      if (ok)
        form.OkClick();
      else
        form.SetModalResult(mrCancel);
    });
    EXPECT_EQ(caption.EditProperties(), ok);
    EXPECT_EQ(caption.Caption().Character, ok ? u'Z' : u'Q');
    script_ = std::make_unique<TModalScript>();
    script_->WhileOpen<TAnimatedDlg>([ok](TAnimatedDlg& form) {
      EXPECT_EQ(form.Frames(), 3);
      form.edFrames->SetValue(4);
      form.FramesChange();
      if (ok)
        form.OkClick();
      else
        form.SetModalResult(mrCancel);
    });
    // Changing the frame count must keep the same picture block. Only the division changes, from
    // 120 / 3 = 40 to 120 / 4 = 30 pixels.
    const HGLOBAL picture = animation.Block();
    EXPECT_EQ(animation.EditProperties(), ok);
    EXPECT_EQ(animation.Block(), picture);
    EXPECT_EQ(animation.Width(), ok ? 30 : 40);
  }
}

TEST_F(ObjectInsertionTest, ASavedAndLoadedObjectDrawsTheSame) {
  for (const Kind& k : kKinds) {
    const HWND source = MakeTypingEditor();
    Type(source, u"drop cap and animation");
    Select(source, 0, 0);
    Answer(k.code, true);
    SendMessageW(source, FEM_INSERTOBJECT, k.code, 0);
    ASSERT_EQ(Editor(source).State().Objects.Count, 1) << k.code;
    const auto image = HGLOBAL(SendMessageW(source, FEM_SAVETOMEMORY, 0, 0));
    ASSERT_NE(image, 0u);
    const HWND copy = MakeTypingEditor();
    SendMessageW(copy, FEM_LOADFROMMEMORY, 0, LPARAM(image));
    // The saved image belongs to the test, which frees it once the second editor has read it.
    GlobalFree(image);
    // Equal selections and no focus keep the caret and the highlight from making the two windows
    // differ.
    for (const HWND hwnd : {source, copy}) Select(hwnd, 3, 3);
    SetFocus(0);
    EXPECT_EQ(RepaintedPixels(source), RepaintedPixels(copy)) << k.code;
    DestroyWindow(copy);
    DestroyWindow(source);
  }
}

}  // namespace
}  // namespace vxedit

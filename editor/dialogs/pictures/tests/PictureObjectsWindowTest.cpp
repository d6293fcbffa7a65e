// Pictures and JPEG pictures inserted through their dialogs into a real
// editor window: OK puts the object at the caret as one undo step, Cancel
// changes nothing, the property command edits the object's header, and a
// saved document draws the object as it was.
#include <gtest/gtest.h>

#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/PicDlg.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/objects/BitmapObjects.h"
#include "editor/objects/ObjectDialogs.h"
#include "platform/headless/Headless.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/editor/TestPictures.h"

namespace vxedit {
namespace {

class PictureObjectsWindowTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    InstallPictureDialogs();
    WriteBmp(folder / "red.bmp", 40, 24, 210, 30, 30);
    WriteJpeg(folder / "blue.jpg", 48, 32);
    vxheadless::ClearShownMessageBoxes();
  }
  // The script goes first, so no answer stays armed, and the dialogs registered for both kinds are
  // taken out again so that later tests start without them.
  void TearDown() override {
    script.reset();
    for (WORD kind : {OBJ_PICTURE, OBJ_JPEG}) ObjectDialog(kind) = {};
    EditingTest::TearDown();
  }
  // The next dialog of the form's class is answered: the file loaded and
  // OK, or Cancel when there is no file.
  template <class Form>
  void Answer(const std::string& file) {
    // Kept in a member because the dialog opens only later, when a message or command runs it; a
    // new script replaces the one before.
    script = std::make_unique<TModalScript>();
    // The name is captured by value, as the lambda runs after Answer has returned.
    script->WhileOpen<Form>([file](Form& form) {
      if (file.empty()) return form.cmdCancel->Click();
      form.LoadFile(file);
      form.cmdOK->Click();
    });
  }
  void AnswerKind(WORD kind, const std::string& file) {
    if (kind == OBJ_PICTURE)
      Answer<TPicFrm>(file);
    else
      Answer<TJPEGFrm>(file);
  }
  // The caret stands after "ab", so an inserted object lands at index 2.
  HWND MakeDocument() {
    const HWND hwnd = MakeEditor(false, 300, 200);
    SetText(hwnd, u"ab cd");
    SendMessageW(hwnd, FEM_SETCARET, 0, 2);
    return hwnd;
  }
  // The window's pixels without its caret.
  static std::vector<uint32_t> Pixels(HWND hwnd) {
    // A blinking caret could make two pictures of the same document differ.
    HideCaret(hwnd);
    return RepaintedPixels(hwnd);
  }

  TTempFolder folder{"picture-objects"};
  std::unique_ptr<TModalScript> script;
};

TEST_F(PictureObjectsWindowTest, InsertingThroughTheDialogsOfBothKinds) {
  const struct {
    WORD code;
    WORD kind;
    const char* file;
  } cases[] = {{INSERT_PICTURE, OBJ_PICTURE, "red.bmp"}, {INSERT_JPEG, OBJ_JPEG, "blue.jpg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const HWND hwnd = MakeDocument();
    const int steps = UndoSteps(hwnd);
    // An empty name stands for Cancel, after which the text, the undo steps and the object count
    // must all be as before.
    AnswerKind(c.kind, "");
    SendMessageW(hwnd, FEM_INSERTOBJECT, c.code, 0);
    EXPECT_EQ(Text(hwnd), u"ab cd") << "cancelled";
    EXPECT_EQ(UndoSteps(hwnd), steps);
    EXPECT_EQ(Editor(hwnd).State().Objects.Count, 0);

    AnswerKind(c.kind, folder / c.file);
    SendMessageW(hwnd, FEM_INSERTOBJECT, c.code, 0);
    // The object takes one place in the text, the character U+0001, and the attribute at the same
    // index holds its Id, which ties the two together.
    EXPECT_EQ(Text(hwnd), u"ab\u0001 cd");
    EXPECT_EQ(UndoSteps(hwnd), steps + 1);
    ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
    const TObjectItem& object = *Editor(hwnd).State().Objects.Item(0);
    EXPECT_EQ(object.Info.Kind, c.kind);
    EXPECT_EQ(object.Info.Width, c.kind == OBJ_PICTURE ? 40 : 48);
    EXPECT_EQ(object.Info.InFlow, 1);
    // The distance nobody touched, as the layout page offers it by default.
    EXPECT_EQ(object.Info.LeftDistance, 2.0);
    EXPECT_EQ(Editor(hwnd).State().Document.Buffer.Attr[2], object.Info.Id);
    const std::vector<uint32_t> drawn = Pixels(hwnd);

    // The saved block is the caller's to free, which is done once the second window has loaded it.
    const auto image = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));
    ASSERT_NE(image, HGLOBAL(0));
    // The same size and caret position as the first window, so that the pixels can be compared one
    // by one.
    const HWND reloaded = MakeEditor(false, 300, 200);
    SendMessageW(reloaded, FEM_LOADFROMMEMORY, 0, LPARAM(image));
    GlobalFree(image);
    SendMessageW(reloaded, FEM_SETCARET, 0, 2);
    ASSERT_EQ(Editor(reloaded).State().Objects.Count, 1);
    EXPECT_EQ(Editor(reloaded).State().Objects.Item(0)->Info.Kind, c.kind);
    EXPECT_EQ(Pixels(reloaded), drawn);
    EXPECT_TRUE(vxheadless::ShownMessageBoxes().empty());
    DestroyWindow(reloaded);
    DestroyWindow(hwnd);
  }
}

TEST_F(PictureObjectsWindowTest, ThePropertyCommandEditsTheHeaderOverTheObjectsPicture) {
  const HWND hwnd = MakeDocument();
  Answer<TPicFrm>(folder / "red.bmp");
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_PICTURE, 0);
  ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
  TObjectItem& object = *Editor(hwnd).State().Objects.Item(0);
  script = std::make_unique<TModalScript>();
  // Runs inside EditProperties while the dialog is open; the width of 40 shows that it was given
  // the object's own picture.
  script->WhileOpen<TPicFrm>([](TPicFrm& form) {
    EXPECT_EQ(form.PictureSize().cx, 40);
    form.edNote->SetText("edited");
    form.Layout->edDistances[deBottom]->SetValue(0);
    form.cmdOK->Click();
  });
  EXPECT_TRUE(object.EditProperties());
  EXPECT_EQ(object.Info.GetName(), "edited");
  EXPECT_EQ(object.Info.BottomDistance, 0);
  // The dialog only borrowed the picture, so the object must still have its block after the form
  // is destroyed.
  EXPECT_NE(static_cast<TPictureObj&>(object).Block(), HGLOBAL(0));
  script = std::make_unique<TModalScript>();
  script->WhileOpen<TPicFrm>([](TPicFrm& form) { form.cmdCancel->Click(); });
  // The result tells OK from Cancel: true after the edit above, false here.
  EXPECT_FALSE(object.EditProperties());
  DestroyWindow(hwnd);
}

// Calls the two factories directly, without a dialog. They read the file themselves, so a file
// that vanished or was spoilt after the dialog's check gives a message and a null object.
TEST_F(PictureObjectsWindowTest, AFileGoneBeforeTheObjectIsMadeInsertsNothing) {
  TObjectSettings settings;
  // Both factories have the same signature, so one loop covers them, and a missing file gives the
  // same text for either kind.
  for (auto make : {&NewPictureObject, &NewJPEGObject}) {
    vxheadless::ClearShownMessageBoxes();
    EXPECT_EQ(make(settings, folder / "gone.bmp", ZeroedObjectInfo()), nullptr);
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text, u"Cannot found the specified file!");
  }
  WriteBytes(folder / "garbage.jpg", std::vector<BYTE>(64, 0x11));
  EXPECT_EQ(NewJPEGObject(settings, folder / "garbage.jpg", ZeroedObjectInfo()), nullptr);
  EXPECT_EQ(vxheadless::ShownMessageBoxes().back().text, u"Cannot load the image!");
  WriteBytes(folder / "truncated.bmp", HeadOf(folder / "red.bmp", 200));
  EXPECT_EQ(NewPictureObject(settings, folder / "truncated.bmp", ZeroedObjectInfo()), nullptr);
  EXPECT_EQ(vxheadless::ShownMessageBoxes().back().text, u"This isn't a bitmap file or it may be corrupted.");
}

}  // namespace
}  // namespace vxedit

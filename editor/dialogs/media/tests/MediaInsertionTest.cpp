// Sounds, videos and metafiles inserted into a real editor window through
// their dialogs, answered as a user would: one undo step at the caret, none
// when cancelled, and the same picture after saving and loading.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/dialogs/media/MediaDialogs.h"
#include "editor/dialogs/media/MetafileDlg.h"
#include "editor/dialogs/media/SoundDlg.h"
#include "editor/dialogs/media/VideoDlg.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/objects/VideoObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/bitmaps/Png.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/editor/MediaDialogFixture.h"

// Declared at global scope because a declaration inside vxedit would name a different function.
int EditorPictureCount();

namespace vxedit {
namespace {

// Each test gets the media dialogs installed, a folder of sample files and a script that answers
// modal dialogs. An answer has to be given to the script before the message or call that opens the
// dialog, because that call does not return until the dialog is closed.
class MediaInsertionTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // The cast drops the count, which no test here uses.
    static_cast<void>(EditorPictureCount());
    InstallMediaDialogs();
    script = std::make_unique<TModalScript>();
  }
  void TearDown() override {
    // The script goes before the dialogs are taken out and the base fixture is torn down.
    script.reset();
    // Empties the three entries, so that tests run later in the same process do not find these
    // dialogs installed.
    for (const WORD kind : {OBJ_METAFILE, OBJ_SOUND, OBJ_VIDEO}) ObjectDialog(kind) = {};
    EditingTest::TearDown();
  }
  HWND MakeUnfittedEditor() {
    const HWND hwnd = MakeTypingEditor();
    SendMessageW(hwnd, FEM_SETFITTINGOBJECTS, 0, 0);
    return hwnd;
  }

  // Declared before the script and so destroyed after it, as scripted answers hold a reference to
  // these files.
  MediaFiles files;
  std::unique_ptr<TModalScript> script;
};

// Fills the kind's dialog and presses OK, or presses Cancel.
using TAnswer = std::function<void(TModalScript&, const MediaFiles&, bool ok)>;

// Turns a function that fills one kind of form into an answer for any test. The fill function is
// copied into the callback, but the files are held by reference and must outlive the dialog.
template <class Form>
TAnswer Answer(std::function<void(Form&, const MediaFiles&)> fill) {
  return [fill](TModalScript& script, const MediaFiles& files, bool ok) {
    script.WhileOpen<Form>([fill, &files, ok](Form& form) {
      // Cancel is pressed without filling anything in; the form still closes and ends the modal
      // run.
      if (!ok) return form.cmdCancel->Click();
      fill(form, files);
      form.cmdOK->Click();
    });
  };
}

// Runs the same course for each kind: cancel, insert, save, load into a second editor and compare.
// Cancelling comes first in the same editor, so anything it left behind would also upset the
// counts after the insertion.
TEST_F(MediaInsertionTest, EachKindIsInsertedAtTheCaretAsOneStep) {
  const struct {
    const char* what;
    WORD code;
    WORD kind;
    TAnswer answer;
  } kCases[] = {
      {"sound", INSERT_SOUND, OBJ_SOUND,
       Answer<TSoundFrm>([](TSoundFrm& form, const MediaFiles& f) { form.edFileName->SetText(f.Wave()); })},
      {"video", INSERT_VIDEO, OBJ_VIDEO,
       Answer<TVideoFrm>([](TVideoFrm& form, const MediaFiles& f) { form.edFileName->SetText(f.Video()); })},
      {"metafile", INSERT_METAFILE, OBJ_METAFILE, Answer<TWMFFrm>([](TWMFFrm& form, const MediaFiles& f) {
         form.LoadFile(f.Metafile(80, 60));
         form.edWidth->SetText("120");
         form.WidthChange();
       })},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Sizes chosen in the dialog last only while objects are not fitted to the page.
    const HWND hwnd = MakeUnfittedEditor();
    Type(hwnd, u"ab");
    // Counted after typing, so the steps made by "ab" do not enter the comparison.
    const int steps = UndoSteps(hwnd);
    c.answer(*script, files, false);
    SendMessageW(hwnd, FEM_INSERTOBJECT, c.code, 0);
    EXPECT_EQ(Text(hwnd), u"ab");
    EXPECT_EQ(UndoSteps(hwnd), steps);
    EXPECT_EQ(Editor(hwnd).State().Objects.Count, 0);

    c.answer(*script, files, true);
    SendMessageW(hwnd, FEM_INSERTOBJECT, c.code, 0);
    EXPECT_EQ(Text(hwnd), u"ab\u0001");
    EXPECT_EQ(UndoSteps(hwnd), steps + 1);
    ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
    const TObjectItem& object = *Editor(hwnd).State().Objects.Item(0);
    EXPECT_EQ(object.Info.Kind, c.kind);
    // Index 2 is the object's own character, after 'a' at 0 and 'b' at 1; its attribute holds the
    // object's id and ties the text to the object list.
    EXPECT_EQ(object.Info.Id, Editor(hwnd).State().Document.Buffer.Attr[2]);

    const auto image = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));
    ASSERT_NE(image, HGLOBAL(0));
    // The second editor must be unfitted too, or the size and the pixels could differ for that
    // reason alone.
    const HWND reloaded = MakeUnfittedEditor();
    SendMessageW(reloaded, FEM_LOADFROMMEMORY, 0, LPARAM(image));
    // The block returned by the save belongs to the test, which frees it once the load has
    // returned.
    GlobalFree(image);
    EXPECT_EQ(Text(reloaded), u"ab\u0001");
    ASSERT_EQ(Editor(reloaded).State().Objects.Count, 1);
    EXPECT_EQ(Editor(reloaded).State().Objects.Item(0)->Info.Width, object.Info.Width);
    // Takes the focus from both windows, so that it cannot make one paint differently from the
    // other.
    SetFocus(0);
    EXPECT_EQ(RepaintedPixels(hwnd), RepaintedPixels(reloaded));
    DestroyWindow(reloaded);
    DestroyWindow(hwnd);
  }
}

// A metafile takes the size chosen in its dialog, inserted, edited and
// loaded again, in an editor that fits its objects to the page.
TEST_F(MediaInsertionTest, AMetafileKeepsTheSizeChosenInItsDialog) {
  const HWND hwnd = MakeTypingEditor(600, 400);
  // With `load` false the dialog keeps the picture it was opened with, which is what the property
  // command needs.
  const auto sizeTo = [](int width, bool load) {
    return Answer<TWMFFrm>([width, load](TWMFFrm& form, const MediaFiles& f) {
      if (load) form.LoadFile(f.Metafile(400, 300));
      form.edWidth->SetText(std::to_string(width));
      form.WidthChange();
    });
  };
  const auto size = [](const TObjectItem& object) { return std::make_pair(object.Width(), object.Height()); };
  sizeTo(200, true)(*script, files, true);
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_METAFILE, 0);
  ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
  TObjectItem& object = *Editor(hwnd).State().Objects.Item(0);
  // The picture is 400 x 300, so a width of 200 gives a height of 200 * 300 / 400 = 150.
  EXPECT_EQ(size(object), std::make_pair(200, 150));

  sizeTo(100, false)(*script, files, true);
  EXPECT_TRUE(object.EditProperties());
  // Lays the text out again, so the size is checked after the fitting to the page has had its
  // chance to change it.
  Editor(hwnd).Reformat();
  EXPECT_EQ(size(object), std::make_pair(100, 75));

  const auto image = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));
  const HWND reloaded = MakeTypingEditor(600, 400);
  SendMessageW(reloaded, FEM_LOADFROMMEMORY, 0, LPARAM(image));
  GlobalFree(image);
  ASSERT_EQ(Editor(reloaded).State().Objects.Count, 1);
  // 100 x 75 is the edited size, which shows that the save took the later choice and not the first
  // one.
  EXPECT_EQ(size(*Editor(reloaded).State().Objects.Item(0)), std::make_pair(100, 75));
}

// Opens the dialog three times on one sound: to insert it, to press OK with nothing changed, and
// to make it float. The result of EditProperties tells the last two apart.
TEST_F(MediaInsertionTest, ThePropertyCommandEditsTheObjectsHeader) {
  const HWND hwnd = MakeTypingEditor();
  Answer<TSoundFrm>([](TSoundFrm& form, const MediaFiles& f) { form.edFileName->SetText(f.Wave()); })(
      *script, files, true);
  SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_SOUND, 0);
  ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
  TObjectItem& object = *Editor(hwnd).State().Objects.Item(0);
  // Remembered for the comparison at the end: editing the header must leave the very same block in
  // place, not a fresh copy.
  const HGLOBAL wave = object.GetData();
  EXPECT_NE(wave, HGLOBAL(0));
  Answer<TSoundFrm>([](TSoundFrm&, const MediaFiles&) {})(*script, files, true);
  EXPECT_FALSE(object.EditProperties());  // OK without a change
  Answer<TSoundFrm>([](TSoundFrm& form, const MediaFiles&) { form.layout->chkFloating->SetChecked(true); })(
      *script, files, true);
  EXPECT_TRUE(object.EditProperties());
  EXPECT_EQ(object.Info.Floating, 1);
  EXPECT_EQ(object.GetData(), wave);
}

// A video chosen in the dialog plays where it was inserted, named relative
// to the editor's data folder when it lies below it, else by its full path.
TEST_F(MediaInsertionTest, AnInsertedVideoPlaysWhereverItsFileLies) {
  const std::string data = files.Path("data");
  std::filesystem::create_directories(data);
  ASSERT_TRUE(WriteTestVideo(data + "/inside.avi"));
  // One file lies below the data folder and the other outside it, so both ways of storing a name
  // are met.
  const std::string inside = data + "/inside.avi", outside = files.Video();
  // Chosen at insertion, then through the property command.
  const struct {
    const char* what;
    // The first pair is used at insertion and the second through the property command. Each case
    // moves from one side of the folder to the other, so a name is both shortened and made full
    // again.
    std::string chosen, stored, changed, changedStored;
  } cases[] = {
      {"outside", outside, outside, inside, "inside.avi"},
      {"inside", inside, "inside.avi", outside, outside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HWND hwnd = MakeUnfittedEditor();
    // Has to be set before the insertion, since the stored name is worked out against this folder.
    Editor(hwnd).State().Objects.Settings.DataFolder = data;
    Answer<TVideoFrm>([&c](TVideoFrm& form, const MediaFiles&) { form.edFileName->SetText(c.chosen); })(
        *script, files, true);
    SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_VIDEO, 0);
    ASSERT_EQ(Editor(hwnd).State().Objects.Count, 1);
    auto& video = static_cast<TVideoObject&>(*Editor(hwnd).State().Objects.Item(0));
    EXPECT_EQ(video.Info.GetName(), c.stored);
    EXPECT_EQ(video.Info.Width, 32) << "the video's frame size";
    // Brings the window's painting up to date before the video starts to play in it.
    UpdateWindow(hwnd);
    video.Activate(0, 0);
    ASSERT_NE(video.Player(), nullptr);
    EXPECT_EQ(video.Player()->Mode(), avmPlaying);
    // The player shows the next frame, a green one, in the object's place.
    vxheadless::AdvanceTime(100);
    vxheadless::PumpMessages();
    const RECT at = video.ObjectRect();
    const Surface shown = *vxheadless::WindowPixels(hwnd);
    // Saved before the colour checks, so a failing run leaves its picture behind to look at.
    SavePng(shown, testing::TempDir() + "video-inserted-" + c.what + ".png");
    // Takes the pixel in the middle of the object's rectangle, away from its borders.
    const std::uint32_t middle = shown.Row((at.top + at.bottom) / 2)[(at.left + at.right) / 2];
    // The shift binds before the mask, so this is the red byte, followed by green and blue. The
    // limits leave room for inexact colours: 0x00FF00 passes, and so does 0x10F010.
    EXPECT_LT(middle >> 16 & 0xFF, 0x20u) << std::hex << middle;
    EXPECT_GT(middle >> 8 & 0xFF, 0xE0u) << std::hex << middle;
    EXPECT_LT(middle & 0xFF, 0x20u) << std::hex << middle;

    // The property command stores a newly chosen file the same way.
    Answer<TVideoFrm>([&c](TVideoFrm& form, const MediaFiles&) { form.edFileName->SetText(c.changed); })(
        *script, files, true);
    // True because the chosen file differs from the stored one in both cases.
    EXPECT_TRUE(video.EditProperties());
    EXPECT_EQ(video.Info.GetName(), c.changedStored);
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace vxedit

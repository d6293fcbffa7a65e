// The open and save dialogs driven as a user drives them, headless: keys
// and typed names in a real modal run over a small folder, and the dialog
// compared with a committed PNG. To regenerate the reference after an
// intended change, run:
//   VX_UPDATE_REFERENCE=1 ctest --test-dir build/<dir> -R FileDialog
#include "platform/vcl/dialogs/CommonDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/dialogs/FileDialogForm.h"
#include "platform/vcl/dialogs/OpenSaveDialogs.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/platform/ModalSteps.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace {

namespace fs = std::filesystem;

// Each filter is a description and a pattern text, both ended by a NUL, and an empty text closes
// the list. Only sizeof gives its length, since strlen would stop after the first description.
// Text added right after a \0 must not begin with an octal digit, which the compiler would read as
// part of the escape.
const char kFilters[] = "Documents (*.ydf)\0*.ydf\0Templates (*.ytf)\0*.ytf\0All files\0*.*\0\0";

// Copies the items in list order, so one comparison of vectors checks the entries, their order and
// that nothing else is listed.
std::vector<std::string> ListItems(TListBox* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->Items()->Count(); ++i) items.push_back(list->Items()->Strings(i));
  return items;
}

// Holds what one run of a dialog needs: a private folder, the record with the buffers it points
// into, and the scripted steps. A test hands its steps over before it calls the dialog function,
// because that call returns only once the dialog has closed. The last step therefore has to press
// a key that ends the dialog.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxheadless::Install();
    vxclock::UseVirtualTime(true);
    vxheadless::MoveMouse({900, 900});
    // The tests count the boxes shown, so the count has to begin at zero.
    vxheadless::ClearShownMessageBoxes();
    // One folder a test: ctest runs them side by side.
    folder = fs::path(testing::TempDir()) /
             (std::string("vx-file-dialog-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left files here, and they would turn up in the
    // lists the tests compare.
    fs::remove_all(folder);
    fs::create_directories(folder / "lessons");
    // One file for each of the first two filters, one that only "All files" takes, a dot file that
    // fits *.ydf yet is expected in no list, and one a folder down. The accented name is spelled
    // as UTF-8 bytes.
    for (const char* name :
         {"bai1.ydf", "bai2.ytf", "ghi ch\xc3\xba.txt", ".hidden.ydf", "lessons/inner.ydf"})
      std::ofstream(folder / name) << "x";
    // The dialog starts with the name it finds in this buffer, so leftover bytes would show up as
    // a typed name.
    std::memset(file, 0, sizeof file);
    ofn = OPENFILENAMEA{};
    ofn.lpstrFilter = kFilters;
    // The record counts filters from 1, while the combo box's ItemIndex counts from 0.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    // The record keeps only a pointer. The text therefore lives in a member, as the temporary that
    // folder.string() returns would be gone by the time the dialog reads it.
    ofn.lpstrInitialDir = folderText.assign(folder.string()).c_str();
    ofn.lpstrDefExt = ".ydf";
  }
  void TearDown() override {
    // The messages still waiting are drained after the steps have stopped and while time is still
    // virtual, so that they do not reach the next test in the same process.
    steps.Stop();
    vxheadless::PumpMessages();
    vxclock::UseVirtualTime(false);
    fs::remove_all(folder);
  }

  fs::path folder;
  std::string folderText;
  char file[260];
  OPENFILENAMEA ofn;
  TModalSteps<TFileDialogForm> steps;
};

TEST_F(FileDialogTest, TheChosenFilterListsItsFilesAndATypedNameWithAFolderIsTaken) {
  ofn.Flags = OFN_FILEMUSTEXIST;
  // Down and Up change the filter of the closed combo box at once, and the file list follows each
  // key.
  steps.Run({[](TFileDialogForm& form) {
    EXPECT_EQ(ListItems(form.FileList()), std::vector<std::string>{"bai1.ydf"});
    EXPECT_EQ(ListItems(form.FolderList()), (std::vector<std::string>{"[..]", "[lessons]"}));
    form.FilterBox()->SetFocus();
    ModalPress(VK_DOWN);
    EXPECT_EQ(ListItems(form.FileList()), std::vector<std::string>{"bai2.ytf"});
    ModalPress(VK_DOWN);
    // Even under *.* the dot file .hidden.ydf stays out of the list.
    EXPECT_EQ(ListItems(form.FileList()),
              (std::vector<std::string>{"bai1.ydf", "bai2.ytf", "ghi ch\xc3\xba.txt"}));
    // Back from the third filter to the second, Templates, which is the 2 expected in nFilterIndex
    // below.
    ModalPress(VK_UP);
    form.NameEdit()->SetFocus();
    // The typed name has a folder but no extension. It gets .ydf from lpstrDefExt although the
    // filter in force is *.ytf, and only then does it name a file that exists, as
    // OFN_FILEMUSTEXIST asks.
    ModalType(u"lessons/inner");
    ModalPress(VK_RETURN);
  }});
  ASSERT_TRUE(GetOpenFileNameA(&ofn));
  const std::string path = (folder / "lessons/inner.ydf").string();
  EXPECT_EQ(std::string(file), path) << "the default extension completes a name that has none";
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  // Both offsets count from the start of the buffer: one to the name after the last slash, the
  // other to the extension after its dot.
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "inner.ydf");
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "ydf");
}

TEST_F(FileDialogTest, CancelKeepsTheNameAndHandsBackTheFilter) {
  std::strcpy(file, "start.ydf");
  steps.Run({[](TFileDialogForm& form) {
    EXPECT_EQ(form.NameEdit()->Text(), "start.ydf");
    // Index 2 is the third filter and comes back as 3. The filter is handed back even though the
    // call reports a cancel, while the name buffer keeps its text.
    form.FilterBox()->SetItemIndex(2);
    ModalPress(VK_ESCAPE);
  }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_STREQ(file, "start.ydf");
  EXPECT_EQ(ofn.nFilterIndex, 3u);
}

// The owner may be the control that has the keyboard (an editor asking for
// a file name): disabling it takes the focus away, and the dialog's end,
// chosen or cancelled, gives it back.
TEST_F(FileDialogTest, TheKeyboardGoesBackToTheOwnerControl) {
  const HWND top =
      CreateWindowExW(0, u"STATIC", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
  // The owner given to the dialog is this child control, not its top-level window. That is why the
  // checks below expect the focus on the control but the activation on its parent.
  const HWND control = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20,
                                       top, 0, 0, nullptr);
  for (const bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "chosen" : "cancelled");
    SetFocus(control);
    ofn.hwndOwner = control;
    // Gives Return a name to accept. No file new.ydf exists and no prompt flag is set, so the save
    // ends without a question.
    std::strcpy(file, "new.ydf");
    steps.Run({[choose](TFileDialogForm&) { ModalPress(choose ? VK_RETURN : VK_ESCAPE); }});
    EXPECT_EQ(GetSaveFileNameA(&ofn) != FALSE, choose);
    EXPECT_TRUE(IsWindowEnabled(control));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), control);
  }
  // Destroying the parent destroys the child control with it.
  DestroyWindow(top);
}

TEST_F(FileDialogTest, OpenWantsAnExistingFileAndSaveAsksBeforeReplacing) {
  ofn.Flags = OFN_FILEMUSTEXIST;
  // The first step ends with a Return that is refused, and the second looks at the dialog once the
  // message box has been answered.
  steps.Run({[](TFileDialogForm&) {
               ModalType(u"missing");
               ModalPress(VK_RETURN);
             },
             [](TFileDialogForm& form) {
               ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
               // The message names missing.ydf although only "missing" was typed, so the default
               // extension is added before the file is looked for.
               EXPECT_NE(vxheadless::ShownMessageBoxes()[0].text.find(u"missing.ydf\nFile not found."),
                         std::u16string::npos);
               EXPECT_TRUE(form.Visible()) << "the dialog stays for another name";
               ModalPress(VK_ESCAPE);
             }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));

  vxheadless::ClearShownMessageBoxes();
  ofn.Flags = OFN_OVERWRITEPROMPT;
  // Answers are used up in the order they are queued: No for the first Return, Yes for the second.
  vxheadless::QueueMessageBoxAnswer(IDNO);
  vxheadless::QueueMessageBoxAnswer(IDYES);
  steps.Run({[](TFileDialogForm&) {
               ModalType(u"bai1");
               ModalPress(VK_RETURN);
             },
             [](TFileDialogForm& form) {
               EXPECT_EQ(vxheadless::ShownMessageBoxes().size(), 1u);
               EXPECT_TRUE(form.Visible()) << "No keeps the dialog open";
               // Nothing is typed again, so the name has to survive the No. This Return asks a
               // second time, which makes two boxes in all.
               ModalPress(VK_RETURN);
             }});
  ASSERT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(std::string(file), (folder / "bai1.ydf").string());
  EXPECT_EQ(vxheadless::ShownMessageBoxes().size(), 2u);
}

TEST_F(FileDialogTest, FoldersOpenFromTheKeyboardAndFromATypedName) {
  steps.Run({[this](TFileDialogForm& form) {
    form.FolderList()->SetFocus();
    // Two presses end on [lessons], the second entry after [..].
    ModalPress(VK_DOWN);
    ModalPress(VK_DOWN);
    ModalPress(VK_RETURN);
    EXPECT_EQ(form.Folder(), (folder / "lessons").string());
    EXPECT_EQ(ListItems(form.FileList()), std::vector<std::string>{"inner.ydf"});
    form.NameEdit()->SetFocus();
    ModalType(u"..");
    ModalPress(VK_RETURN);
    // The result is the plain parent path, with no "lessons/.." left in it.
    EXPECT_EQ(form.Folder(), folder.string());
    // A typed name that is a folder is opened instead of being taken as the answer, and the edit
    // is emptied for the next name.
    EXPECT_EQ(form.NameEdit()->Text(), "");
    ModalPress(VK_ESCAPE);
  }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
}

TEST_F(FileDialogTest, ARecordOfAnotherSizeOrAPathTooLongForTheBufferIsRefused) {
  // One byte off is enough for a refusal. No steps are set up for this call, as it must return
  // without opening a dialog.
  ofn.lStructSize = sizeof ofn - 1;
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  ofn.lStructSize = sizeof ofn;
  // The full path is what would be written, and even the bare name bai1.ydf fills eight bytes and
  // leaves no room for its NUL.
  ofn.nMaxFile = 8;
  steps.Run({[](TFileDialogForm&) {
    ModalType(u"bai1.ydf");
    ModalPress(VK_RETURN);
  }});
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_STREQ(file, "") << "nothing written past what fits";
}

// Scripted answers stand for the dialog, in order, as message boxes' do;
// a name that does not fit the caller's buffer is still refused.
TEST_F(FileDialogTest, QueuedAnswersChooseOrCancelWithoutTheForm) {
  vxheadless::ClearShownFileDialogs();
  ofn.lpstrTitle = "Print";
  const std::string chosen = (folder / "b\xc3\xa0i.pdf").string();
  // The three answers serve the three calls below in turn: a path, an empty text that stands for a
  // cancel, and a name as long as the whole buffer, which leaves no byte for the NUL.
  vxheadless::QueueFileDialogAnswer(chosen);
  vxheadless::QueueFileDialogAnswer("");
  vxheadless::QueueFileDialogAnswer(std::string(sizeof file, 'x'));
  EXPECT_TRUE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(std::string(file), chosen);
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "b\xc3\xa0i.pdf");
  EXPECT_FALSE(GetOpenFileNameA(&ofn));
  EXPECT_FALSE(GetSaveFileNameA(&ofn));
  EXPECT_EQ(std::string(file), chosen) << "nothing written past what fits";
  // The cancelled and the refused call are recorded too, each with whether it was a save.
  ASSERT_EQ(vxheadless::ShownFileDialogs().size(), 3u);
  EXPECT_TRUE(vxheadless::ShownFileDialogs()[0].save);
  EXPECT_FALSE(vxheadless::ShownFileDialogs()[1].save);
  EXPECT_EQ(vxheadless::ShownFileDialogs()[0].title, "Print");
}

TEST_F(FileDialogTest, TheComponentsRunTheDialogs) {
  TSaveDialog save(nullptr);
  // The component separates descriptions and patterns with bars, where the record uses NULs.
  save.Filter = "Documents (*.ydf)|*.ydf|All files|*.*";
  save.InitialDir = folder.string();
  save.DefaultExt = "ydf";
  save.Title = "Save Document As";
  steps.Run({[](TFileDialogForm& form) {
    EXPECT_EQ(form.Caption(), "Save Document As");
    EXPECT_EQ(form.OkButton()->Caption(), "Save");
    form.FilterBox()->SetFocus();
    ModalPress(VK_F4);
    EXPECT_TRUE(form.FilterBox()->DroppedDown());
    ModalPress(VK_DOWN);
    // While the list is dropped down, Return takes the marked filter and closes the list only. The
    // dialog stays open, and it is the later Return from the name edit that accepts.
    ModalPress(VK_RETURN);
    EXPECT_FALSE(form.FilterBox()->DroppedDown());
    EXPECT_EQ(form.FilterBox()->ItemIndex(), 1);
    form.NameEdit()->SetFocus();
    ModalType(u"mới");
    ModalPress(VK_RETURN);
  }});
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, (folder / "m\xe1\xbb\x9bi.ydf").string()) << "typed letters become UTF-8 bytes";
  // Item 1 of the combo box, counted from 1 as in the record.
  EXPECT_EQ(save.FilterIndex, 2);
}

TEST_F(FileDialogTest, TheDialogLooksAsCommitted) {
  TFileDialogSetup setup;
  setup.Title = "Open Document";
  setup.Filters = ParseFileFilters(kFilters, sizeof kFilters);
  setup.FilterIndex = 2;
  // The root exists wherever the test runs, so the folder shown in the picture does not depend on
  // the machine or on the temporary folder.
  setup.Folder = "/";
  setup.FileName = "bai1.ydf";
  TFileDialogForm form(setup);
  // The folder's own lists vary from machine to machine: show fixed ones.
  form.FolderList()->Items()->Clear();
  form.FileList()->Items()->Clear();
  for (const char* name : {"[..]", "[lessons]", "[\xe1\xba\xa3nh]"}) form.FolderList()->Items()->Add(name);
  for (const char* name : {"bai1.ydf", "bai2.ydf", "ghi ch\xc3\xba.ydf"}) form.FileList()->Items()->Add(name);
  // Shown without a modal loop, so the test pumps the messages itself to get the window painted
  // before its pixels are read.
  form.Show();
  Application->ProcessMessages();
  const Surface* pixels = vxheadless::WindowPixels(form.Handle());
  ASSERT_NE(pixels, nullptr);
  const ReferenceComparison result =
      CompareWithReference(*pixels, "file-dialog", testing::TempDir(), kTextEdges);
  // A run that has just written the reference compared nothing, so it reports a skip and not a
  // pass.
  if (result.written) GTEST_SKIP() << result.failure;
  EXPECT_EQ(result.failure, "");
}

}  // namespace

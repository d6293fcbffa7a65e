/*
 * Checks what the document dialogs ask of the file dialog hook, and that the window's file
 * commands reach the platform's own dialogs. The first two tests have no fixture: they replace the
 * global hook with a lambda over local variables and put the old one back at the end. The last
 * test leaves the hook alone and lets a timer type into the dialog while the command waits for it.
 */
#include "editor/window/FileDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/editing/EditingCommands.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/dialogs/FileDialogForm.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

// The dialogs of documents and templates: each names its files, and the
// document's open dialog offers text files too.
TEST(FileDialogs, DocumentAndTemplateDialogs) {
  const TFileDialogHook platformDialogs = FileDialogHook();
  std::vector<TFileDialogRequest> shown;
  FileDialogHook() = [&](TFileDialogRequest& request) {
    shown.push_back(request);
    // The refusal counts as a cancel, so show returns false and the recorded request is what gets
    // checked.
    return false;
  };
  const struct {
    // The lambdas capture nothing and so convert to plain function pointers. They bring dialogs
    // with different parameters to one signature.
    bool (*show)(HWND);
    bool save;
    const char* title;
    std::string filter;
    const char* extension;
  } cases[] = {
      {[](HWND owner) {
         std::string name;
         return SaveDocumentDialog(owner, name);
       },
       true, "Save Document As",
       std::string("Tarvelix Document Files (*.ydf)\0*.ydf\0All files\0*.*\0\0", 53), ".ydf"},
      {[](HWND owner) {
         std::string name;
         int filter = 1;
         return OpenTemplateDialog(owner, name, filter);
       },
       false, "Open Document",
       std::string("Tarvelix Document Templates (*.ytf)\0*.ytf\0All files\0*.*\0\0", 57), ".ytf"},
  };
  for (const auto& c : cases) {
    shown.clear();
    EXPECT_FALSE(c.show(0)) << c.title;
    ASSERT_EQ(shown.size(), 1u) << c.title;
    EXPECT_EQ(shown[0].Save, c.save) << c.title;
    EXPECT_EQ(shown[0].Title, c.title);
    EXPECT_EQ(shown[0].Filter, c.filter) << c.title;
    EXPECT_EQ(shown[0].DefaultExtension, c.extension) << c.title;
  }
  // The lambda refers to shown, which ends with this test, so it must not stay in the global hook.
  FileDialogHook() = platformDialogs;
}

// The save dialog shows the parts it is given; the name comes back only
// when one was chosen.
TEST(FileDialogs, SaveDialogWithItsPartsGiven) {
  const TFileDialogHook platformDialogs = FileDialogHook();
  for (const bool chosen : {true, false}) {
    std::vector<TFileDialogRequest> shown;
    FileDialogHook() = [&](TFileDialogRequest& request) {
      shown.push_back(request);
      // Written in both runs. In the cancelled one this shows that the caller's name stays
      // "given.txt" although the request was changed.
      request.FileName = "chosen.txt";
      return chosen;
    };
    std::string name = "given.txt";
    // 7 is no real window; the hook stands in for the dialog, and the value is just checked for
    // arriving unchanged. The bar in the filter becomes a null and two nulls end it: 10 + 1 + 5 +
    // 2 = 18 characters.
    EXPECT_EQ(ExecuteSaveDialog(HWND(7), name, "Text files|*.txt", "Save the words", ".txt"), chosen);
    EXPECT_EQ(name, chosen ? "chosen.txt" : "given.txt");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Owner, HWND(7));
    EXPECT_TRUE(shown[0].Save);
    EXPECT_EQ(shown[0].FileName, "given.txt");
    EXPECT_EQ(shown[0].Filter, std::string("Text files\0*.txt\0\0", 18));
    EXPECT_EQ(shown[0].Title, "Save the words");
    EXPECT_EQ(shown[0].DefaultExtension, ".txt");
  }
  FileDialogHook() = platformDialogs;
}

using FileDialogsOfTheWindow = EditingTest;

// Without a test's answers the file commands run the platform's dialogs: a
// name typed into the save dialog is saved, and the open dialog opens it.
TEST_F(FileDialogsOfTheWindow, TheCommandsRunThePlatformDialogs) {
  const std::string folder = ::testing::TempDir();
  const std::string name = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "platform.ydf";
  std::vector<std::string> captions;
  TTimer timer(nullptr);
  timer.SetInterval(50);
  // Runs inside the dialog's own message loop. Forms of other kinds and hidden ones are passed
  // over, so a tick that finds no open dialog does nothing.
  timer.SetOnTimer([&](TPersistent*) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      auto dialog = dynamic_cast<TFileDialogForm*>(Screen->Forms(i));
      if (dialog == nullptr || !dialog->Visible()) continue;
      // Noted before the name is typed, since the Return key below closes the dialog. One entry a
      // dialog is expected, so the list also shows that neither was handled twice.
      captions.push_back(dialog->Caption() + " / " + dialog->FilterBox()->Items()[0]);
      dialog->NameEdit()->SetText(name);
      vxheadless::PressKey(VK_RETURN);
      Application->ProcessMessages();
    }
  });
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"through the dialogs");
  SendMessageW(hwnd, WM_COMMAND, EDC_FILESAVE, 0);
  SendMessageW(hwnd, FEM_NEWDOC, 0, 0);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CANLOADSAVE);
  Press('O', true);
  EXPECT_EQ(Text(hwnd), u"through the dialogs");
  EXPECT_EQ(captions, (std::vector<std::string>{"Save Document As / Tarvelix Document Files (*.ydf)",
                                                "Open Document / Tarvelix Document Files (*.ydf)"}));
  // This fixture keeps no list of files, so the test removes its own.
  std::remove(name.c_str());
}

}  // namespace
}  // namespace vxedit

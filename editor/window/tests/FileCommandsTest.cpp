/*
 * Drives the save, open and new-document commands of an editor window and checks the dialog
 * requests, the host's notices, the message boxes and the resulting text. The fixture swaps the
 * global file dialog hook for one that records the request and replies from answer, so a test
 * fills in answer before it sends a command. Hook calls collect in shown, and paths to delete
 * collect in files. One test puts the platform's hook back and types into the real dialog forms
 * from a timer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "editor/editing/EditingCommands.h"
#include "editor/window/FileDialogs.h"
#include "platform/headless/Headless.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/dialogs/FileDialogForm.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {

namespace {

// What the scripted dialog answers: a name and filter, or a cancel.
struct DialogAnswer {
  // When false, the hook returns before it touches the request, so Name and Filter have no effect.
  bool Choose = true;
  std::string Name;
  // Counted from 1, in the order of the filter pairs. In the document open dialog 3 picks text
  // files; the template dialog has just two filters.
  int Filter = 1;
};

class FileCommandsTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    platformDialogs = FileDialogHook();
    FileDialogHook() = [this](TFileDialogRequest& request) {
      // Recorded before the answer is written in, so tests see the request as the editor made it.
      shown.push_back(request);
      if (!answer.Choose) return false;
      request.FileName = answer.Name;
      request.FilterIndex = answer.Filter;
      return true;
    };
  }
  void TearDown() override {
    // The hook is global and its lambda holds this fixture's address, so it has to go before the
    // fixture does.
    FileDialogHook() = platformDialogs;
    // The result of remove is ignored: a path may be listed twice or name a file that was not
    // written.
    for (const std::string& name : files) std::remove(name.c_str());
    EditingTest::TearDown();
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << bytes;
    files.push_back(path);
    return path;
  }
  // WParam tells the event: 3 asks for a name to save under, 2 follows a save, 4 comes before the
  // document is replaced, 0 follows a new document and 1 an opened one.
  std::vector<LPARAM> FileNameEvents() {
    std::vector<LPARAM> events;
    for (const Notice& n : Notices())
      if (n.Code == FEN_FILENAME) events.push_back(LPARAM(n.WParam));
    return events;
  }

  DialogAnswer answer;
  TFileDialogHook platformDialogs;
  std::vector<TFileDialogRequest> shown;
  std::vector<std::string> files;
};

TEST_F(FileCommandsTest, SaveOpenAndCompare) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"saved text\rsecond");
  SendMessageW(hwnd, WM_COMMAND, EDC_SELECTALL, 0);
  // Bold gives the file some formatting to carry, so the comparison at the end covers more than
  // the characters.
  SendMessageW(hwnd, WM_COMMAND, EDC_BOLD, 0);
  answer.Name = ::testing::TempDir() + "commands.ydf";
  // The save command creates this file, not File(), so it is listed for removal by hand.
  files.push_back(answer.Name);
  SendMessageW(hwnd, WM_COMMAND, EDC_FILESAVE, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Save);
  EXPECT_EQ(shown[0].Title, "Save Document As");
  // The explicit length keeps the embedded nulls: 31 + 1 + 5 + 1 + 9 + 1 + 3 + 1 + 1 = 53. Without
  // it the string would end after the first 31 characters.
  EXPECT_EQ(shown[0].Filter, std::string("Tarvelix Document Files (*.ydf)\0*.ydf\0All files\0*.*\0\0", 53));
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0);
  const HGLOBAL saved = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));

  SendMessageW(hwnd, FEM_NEWDOC, 0, 0);
  EXPECT_EQ(Text(hwnd), u"");
  EXPECT_EQ(UndoSteps(hwnd), 0);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, FEO_CANLOADSAVE);
  // Control+O goes through the keyboard path. answer still holds the saved name, so the same file
  // comes back.
  Press('O', true);
  EXPECT_EQ(Text(hwnd), u"saved text\r\nsecond");
  const HGLOBAL opened = HGLOBAL(SendMessageW(hwnd, FEM_SAVETOMEMORY, 0, 0));
  // Equal sizes are required first, or memcmp could read past the end of the shorter block.
  ASSERT_EQ(GlobalSize(saved), GlobalSize(opened));
  EXPECT_EQ(std::memcmp(GlobalLock(saved), GlobalLock(opened), GlobalSize(saved)), 0);
  GlobalFree(saved);
  GlobalFree(opened);
  // Save gives 3 and 2, the new document 4 and 0, the open 4 and 1.
  EXPECT_EQ(FileNameEvents(), (std::vector<LPARAM>{3, 2, 4, 0, 4, 1}));
}

// Without a test's answers the commands run the platform's dialogs: a
// name typed into the save dialog is saved, and the open dialog opens it.
TEST_F(FileCommandsTest, TheCommandsRunThePlatformDialogs) {
  FileDialogHook() = platformDialogs;
  const std::string folder = ::testing::TempDir();
  // A slash is added just where the folder lacks one; an empty folder stays empty.
  const std::string name = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + "platform.ydf";
  files.push_back(name);
  std::vector<std::string> captions;
  // The command does not return while its dialog is open, so a timer has to fill the dialog in. It
  // is declared after the strings its handler captures and is therefore destroyed before them.
  TTimer timer(nullptr);
  timer.SetInterval(50);
  timer.SetOnTimer([&](TPersistent*) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      auto dialog = dynamic_cast<TFileDialogForm*>(Screen->Forms(i));
      if (dialog == nullptr || !dialog->Visible()) continue;
      captions.push_back(dialog->Caption() + " / " + dialog->FilterBox()->Items()[0]);
      dialog->NameEdit()->SetText(name);
      vxheadless::PressKey(VK_RETURN);
      // Handles the Return key within this tick, so the dialog can close before the loop looks at
      // further forms.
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
}

// Files refused, asked about or opened as text.
TEST_F(FileCommandsTest, LoadFileTable) {
  // 23 bytes are refused without a question, while 24 bytes with a bad tag bring up the question,
  // so the two sizes hold the limit from both sides.
  const struct {
    const char* what;
    std::string bytes;
    int answer;  // to the text question; 0 when none is asked
    bool loaded;
    std::u16string text;
  } cases[] = {
      {"23 bytes", std::string(23, 'x'), 0, false, u"before"},
      {"bad tag, yes", std::string(24, 'x'), IDYES, true, std::u16string(24, u'x')},
      {"bad tag, no", std::string(24, 'x'), IDNO, false, u"before"},
      {"garbage header", std::string("\x01\x05") + std::string(40, '\xFF'), 0, false, u"before"},
  };
  for (const auto& c : cases) {
    const HWND hwnd = MakeTypingEditor();
    Type(hwnd, u"before");
    const std::string name = File("load.ydf", c.bytes);
    vxheadless::ClearShownMessageBoxes();
    // Queued before the load, because the box appears while SendMessageW is still running. It is
    // queued just for rows that expect a box, so no answer is left over for the next row.
    if (c.answer != 0) vxheadless::QueueMessageBoxAnswer(c.answer);
    EXPECT_EQ(SendMessageW(hwnd, FEM_LOADFILE, 0, reinterpret_cast<LPARAM>(name.c_str())), c.loaded ? 1 : 0)
        << c.what;
    EXPECT_EQ(Text(hwnd), c.text) << c.what;
    ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), c.answer != 0 ? 1u : 0u) << c.what;
    if (c.answer != 0) {
      EXPECT_EQ(vxheadless::ShownMessageBoxes()[0].text,
                u"Invalid file format.\r\nDo you want to load it as a text file?");
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(FileCommandsTest, TheHostNamesTheFileToSave) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"x");
  const std::string name = ::testing::TempDir() + "host_named.ydf";
  files.push_back(name);
  // For event 3, lParam is a narrow character buffer to fill, and returning 1 says the name is
  // there. Other notices get 0.
  HostAnswer() = [&](UINT code, WPARAM event, LPARAM buffer) -> LRESULT {
    if (code != FEN_FILENAME || event != 3) return 0;
    std::strcpy(reinterpret_cast<char*>(buffer), name.c_str());
    return 1;
  };
  SendMessageW(hwnd, WM_COMMAND, EDC_FILESAVE, 0);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(std::ifstream(name).good());
  EXPECT_EQ(FileNameEvents(), (std::vector<LPARAM>{3, 2}));
}

TEST_F(FileCommandsTest, OpenCancelledOrRefusedChangesNothing) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"keep");
  answer.Choose = false;
  SendMessageW(hwnd, WM_COMMAND, EDC_FILEOPEN, 0);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Text(hwnd), u"keep");
  // The host was asked (4), but no 1 follows because nothing was opened.
  EXPECT_EQ(FileNameEvents(), (std::vector<LPARAM>{4}));

  answer.Choose = true;
  // The dialog would now choose an existing file, so the unchanged text can be put down to the
  // host's refusal.
  answer.Name = File("other.ydf", "a document");
  HostAnswer() = [](UINT code, WPARAM event, LPARAM) -> LRESULT {
    return code == FEN_FILENAME && event == 4 ? 1 : 0;
  };
  SendMessageW(hwnd, WM_COMMAND, EDC_FILEOPEN, 0);
  SendMessageW(hwnd, FEM_NEWDOC, 0, 0);
  // Still the one dialog from the cancelled open: a nonzero reply to event 4 stops the command
  // before the dialog is shown.
  EXPECT_EQ(shown.size(), 1u) << "the host kept its document";
  EXPECT_EQ(Text(hwnd), u"keep");
}

TEST_F(FileCommandsTest, TemplateEditorsOpenOnlyTemplates) {
  const HWND hwnd = MakeTypingEditor();
  SendMessageW(hwnd, FEM_SETDOCTYPE, 0, DOC_TEMPLATE);
  // More than 24 bytes, so the file is long enough to reach the question about its format, which
  // the queued IDNO declines.
  answer.Name = File("template.ytf", "not a template at all, a longer text file");
  answer.Filter = 3;
  vxheadless::QueueMessageBoxAnswer(IDNO);
  SendMessageW(hwnd, WM_COMMAND, EDC_FILEOPEN, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Filter,
            std::string("Tarvelix Document Templates (*.ytf)\0*.ytf\0All files\0*.*\0\0", 57));
  EXPECT_EQ(shown[0].DefaultExtension, ".ytf");
  // Filter 3 is no text filter here: the file went to the document loader.
  ASSERT_EQ(vxheadless::ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(vxheadless::ShownMessageBoxes()[1].text,
            u"Cannot load document file!\r\nMaybe file is corrupted or incorrect format.");
}

TEST_F(FileCommandsTest, TextFilesOpenUnmodifiedWithNothingToUndo) {
  const HWND hwnd = MakeTypingEditor();
  Type(hwnd, u"old");
  answer.Name = File("plain.txt", "Vi\xE1\xBB\x87t\r\nline two");
  answer.Filter = 3;
  SendMessageW(hwnd, WM_COMMAND, EDC_FILEOPEN, 0);
  // The bytes E1 BB 87 are the UTF-8 form of U+1EC7, so the loader has to decode three bytes into
  // one character.
  EXPECT_EQ(Text(hwnd), u"Việt\r\nline two");
  EXPECT_EQ(SendMessageW(hwnd, FEM_GETMODIFIED, 0, 0), 0);
  EXPECT_EQ(UndoSteps(hwnd), 0);
  EXPECT_EQ(Editor(hwnd).Document.Fonts.Count, 1);
}

}  // namespace
}  // namespace vxedit

#include "editor/editing/FileCommands.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editing/tests/EditingOnView.h"
#include "platform/base/TextEncodings.h"

namespace vxedit {
namespace {

// Another user than the one the test runs as, for good: permission bits
// bind it as they bind an author.
void DropToAnotherUser() {
  constexpr gid_t kNobody = 65534;
  if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
      ::setresuid(kNobody, kNobody, kNobody) != 0)
    std::_Exit(2);
}

class FileCommands : public EditingOnView {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) / "editing-files";
    std::filesystem::create_directories(folder_);
  }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  std::string File(const char* name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // The FEN_FILENAME events the host heard, in order.
  std::vector<WPARAM> FileEvents() const {
    std::vector<WPARAM> events;
    for (const testing::Notice& n : view.Notices)
      if (n.Code == FEN_FILENAME) events.push_back(n.WParam);
    return events;
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(FileCommands, OpenAsksTheHostThenTheDialog) {
  Start(u"saved text");
  const std::string document = PathOf("open.doc");
  ASSERT_TRUE(SaveFile(editing, document));
  view.Clear();
  view.ChosenFile = document;
  OpenDocument(editing);
  EXPECT_EQ(view.Text(), u"saved text");
  EXPECT_EQ(view.Count("ChooseFileToOpen"), 1);
  EXPECT_EQ(FileEvents(), (std::vector<WPARAM>{kFileDiscard, kFileOpened}));
  EXPECT_EQ(view.Count("DocumentLoaded"), 1);
}

// A document cut short by its last byte opens with what it holds and says
// it was cut; one cut further is refused with the reader's message.
TEST_F(FileCommands, ACutDocumentOpensAndSaysSoOrIsRefused) {
  Start(u"saved text");
  const std::string document = PathOf("cut.ydf");
  ASSERT_TRUE(SaveFile(editing, document));
  const std::string whole = BytesOf(document);
  const struct {
    std::size_t cut;
    std::u16string text;
    std::u16string error;
  } cases[] = {{1, u"saved text", u"The document file is cut short.\r\nWhat it holds is opened."},
               {4, u"", u"Cannot load document file!\r\nMaybe file is corrupted or incorrect format."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cut);
    view.Clear();
    view.Errors.clear();
    view.ChosenFile = File("cut.ydf", whole.substr(0, whole.size() - c.cut));
    OpenDocument(editing);
    EXPECT_EQ(view.Text(), c.text);
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_EQ(view.Errors[0], c.error);
  }
}

TEST_F(FileCommands, NothingOpensWhenTheHostKeepsTheDocumentOrTheDialogIsCancelled) {
  Start(u"kept");
  view.ChosenFile = PathOf("never-read.doc");
  view.HostAnswer = [](const testing::Notice& n) {
    return n.Code == FEN_FILENAME && n.WParam == kFileDiscard;
  };
  OpenDocument(editing);
  EXPECT_EQ(view.Count("ChooseFileToOpen"), 0);
  view.HostAnswer = nullptr;
  view.ChosenFile.reset();
  OpenDocument(editing);
  EXPECT_EQ(view.Count("ChooseFileToOpen"), 1);
  EXPECT_EQ(view.Text(), u"kept");
  EXPECT_TRUE(view.Errors.empty());
}

// A file that is no document is offered as text: declined, the open fails
// with the error; accepted, its text is loaded. The text filter loads text
// at once.
TEST_F(FileCommands, AFileThatIsNoDocumentIsOfferedAsText) {
  // Longer than a document header, so that only its tag tells it apart.
  std::u16string words;
  for (int i = 0; i < 40; ++i) words += u"plain words ";
  const std::string text = PathOf("plain.txt");
  std::ofstream(text) << std::string(words.begin(), words.end());
  view.ChosenFile = text;
  OpenDocument(editing);
  ASSERT_EQ(view.Questions.size(), 1u);
  EXPECT_EQ(view.Questions[0], u"Invalid file format.\r\nDo you want to load it as a text file?");
  ASSERT_EQ(view.Errors.size(), 1u);
  EXPECT_EQ(view.Errors[0], u"Cannot load document file!\r\nMaybe file is corrupted or incorrect format.");
  EXPECT_EQ(view.Text(), u"");

  view.AnswerYes = true;
  OpenDocument(editing);
  EXPECT_EQ(view.Text(), words);

  view.Clear();
  view.Questions.clear();
  view.ChosenFilter = kTextFileFilter;
  OpenDocument(editing);
  EXPECT_EQ(view.Text(), words);
  EXPECT_TRUE(view.Questions.empty());
}

TEST_F(FileCommands, SaveTakesTheHostsNameElseTheDialogs) {
  Start(u"words");
  const std::string hostName = PathOf("host.doc");
  view.HostAnswer = [&](const testing::Notice& n) -> LRESULT {
    if (n.Code != FEN_FILENAME || n.WParam != kFileNameWanted) return 0;
    hostName.copy(reinterpret_cast<char*>(n.LParam), hostName.size());
    return 1;
  };
  SaveDocument(editing);
  EXPECT_TRUE(std::filesystem::exists(hostName));
  EXPECT_EQ(view.Count("ChooseFileToSave"), 0);
  EXPECT_EQ(view.State().Modified(), 0);

  view.HostAnswer = nullptr;
  view.State().Document.Context.DocType = DOC_TEMPLATE;
  view.ChosenFile = PathOf("chosen.tpl");
  SaveDocument(editing);
  EXPECT_EQ(view.Count("ChooseTemplateToSave"), 1) << "a template editor saves templates";
  EXPECT_TRUE(std::filesystem::exists(*view.ChosenFile));
  EXPECT_EQ(FileEvents(), (std::vector<WPARAM>{kFileNameWanted, kFileSaved, kFileNameWanted, kFileSaved}));

  view.ChosenFile = PathOf("no-such-folder/x.doc");
  SaveDocument(editing);
  ASSERT_EQ(view.Errors.size(), 1u);
  EXPECT_EQ(view.Errors[0], u"Cannot save file!");
}

// An author saving a document it may write in a shared folder that takes no
// new file (no place beside it for the kept copy a safe save needs) is told
// which file, why, and offered Save As; the file stays as it was. The test
// runs as root, whom no permission bit stops: the save then runs in a child
// process as another user.
TEST_F(FileCommands, ASaveRefusedForWantOfAPlaceBesideTheFileSaysWhyAndOffersSaveAs) {
  namespace fs = std::filesystem;
  Start(u"words");
  const fs::path shared = PathOf("shared");
  const fs::path elsewhere = PathOf("elsewhere");
  fs::create_directories(shared);
  fs::create_directories(elsewhere);
  const std::string document = File("shared/Bài đọc.ydf", "old bytes");
  fs::permissions(document,
                  fs::perms::all & ~fs::perms::others_exec & ~fs::perms::group_exec & ~fs::perms::owner_exec);
  fs::permissions(elsewhere, fs::perms::all);
  fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  view.HostAnswer = [&](const testing::Notice& n) -> LRESULT {
    if (n.Code != FEN_FILENAME || n.WParam != kFileNameWanted) return 0;
    document.copy(reinterpret_cast<char*>(n.LParam), document.size());
    return 1;
  };
  view.AnswerYes = true;
  view.ChosenFile = (elsewhere / "Bài đọc.ydf").string();
  EXPECT_EXIT(
      {
        if (::geteuid() == 0) DropToAnotherUser();
        SaveDocument(editing);
        const bool told =
            view.Questions.size() == 1 && view.Errors.empty() &&
            view.Questions[0].find(u"\"" + Utf8ToUtf16(document) + u"\"") != std::u16string::npos &&
            view.Questions[0].find(u"Thư mục chứa tệp này không cho tạo tệp mới") != std::u16string::npos &&
            view.Questions[0].find(u"Lưu thành") != std::u16string::npos;
        const bool savedElsewhere = view.Count("ChooseFileToSave") == 1 && fs::exists(*view.ChosenFile) &&
                                    FileEvents().back() == kFileSaved && view.State().Modified() == 0;
        std::fprintf(stderr, "told %d, saved elsewhere %d\n", told, savedElsewhere);
        std::_Exit(told && savedElsewhere ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "told 1, saved elsewhere 1");
  EXPECT_EQ(BytesOf(document), "old bytes");
  fs::permissions(shared, fs::perms::owner_all);
}

TEST_F(FileCommands, NewEmptiesTheDocumentAndTellsTheHost) {
  Start(u"old");
  NewDocument(editing);
  EXPECT_EQ(view.Text(), u"");
  EXPECT_EQ(FileEvents(), (std::vector<WPARAM>{kFileDiscard, kFileNewDocument}));
  EXPECT_EQ(outside.Count("FormatChanged"), 1);
  EXPECT_EQ(editing.Undo.Count, 0);
}

// A document saved through the dialog, emptied and opened again with
// Ctrl+O comes back as it was saved, unmodified and with nothing to undo.
TEST_F(FileCommands, SaveNewAndOpenGiveTheDocumentBack) {
  Start(u"saved text\rsecond");
  Command(EDC_SELECTALL);
  Command(EDC_BOLD);
  view.ChosenFile = PathOf("commands.ydf");
  Command(EDC_FILESAVE);
  EXPECT_EQ(view.Count("ChooseFileToSave"), 1);
  EXPECT_EQ(view.State().Modified(), 0);

  Send(FEM_NEWDOC);
  EXPECT_EQ(view.Text(), u"");
  EXPECT_EQ(editing.Undo.Count, 0);
  view.State().StoreOptions(FEO_CANLOADSAVE);
  Press('O', kCtrlKey);
  EXPECT_EQ(view.Text(), u"saved text\r\nsecond");
  EXPECT_EQ(view.State().Modified(), 0);
  const std::string again = PathOf("again.ydf");
  ASSERT_TRUE(SaveFile(editing, again));
  EXPECT_EQ(BytesOf(again), BytesOf(*view.ChosenFile));
  EXPECT_EQ(FileEvents(), (std::vector<WPARAM>{kFileNameWanted, kFileSaved, kFileDiscard, kFileNewDocument,
                                               kFileDiscard, kFileOpened}));
}

// Files refused, asked about or opened as text.
TEST_F(FileCommands, LoadFileTable) {
  const struct {
    const char* what;
    std::string bytes;
    bool asked;
    bool answerYes;
    bool loaded;
    std::u16string text;
  } cases[] = {
      {"23 bytes", std::string(23, 'x'), false, false, false, u"before"},
      {"bad tag, yes", std::string(24, 'x'), true, true, true, std::u16string(24, u'x')},
      {"bad tag, no", std::string(24, 'x'), true, false, false, u"before"},
      {"garbage header", std::string("\x01\x05") + std::string(40, '\xFF'), false, false, false, u"before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditingBench b;
    b.Type(u"before");
    b.view.AnswerYes = c.answerYes;
    const std::string name = File("load.ydf", c.bytes);
    EXPECT_EQ(b.Send(FEM_LOADFILE, 0, name.c_str()), c.loaded ? 1 : 0);
    EXPECT_EQ(b.view.Text(), c.text);
    ASSERT_EQ(b.view.Questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(b.view.Questions[0], u"Invalid file format.\r\nDo you want to load it as a text file?");
    }
  }
}

// A host that keeps its document keeps it from New as from Open.
TEST_F(FileCommands, NewWaitsForTheHostToDiscard) {
  Start(u"keep");
  view.HostAnswer = [](const testing::Notice& n) -> LRESULT {
    return n.Code == FEN_FILENAME && n.WParam == kFileDiscard ? 1 : 0;
  };
  Send(FEM_NEWDOC);
  EXPECT_EQ(view.Text(), u"keep");
  EXPECT_EQ(FileEvents(), (std::vector<WPARAM>{kFileDiscard}));
}

// A template editor opens templates; the text filter is no filter of its,
// so the file goes to the document reader, which refuses it.
TEST_F(FileCommands, TemplateEditorsOpenOnlyTemplates) {
  view.State().Document.Context.DocType = DOC_TEMPLATE;
  view.ChosenFile = File("template.ytf", "not a template at all, a longer text file");
  view.ChosenFilter = kTextFileFilter;
  Command(EDC_FILEOPEN);
  EXPECT_EQ(view.Count("ChooseTemplateToOpen"), 1);
  EXPECT_EQ(view.Questions.size(), 1u);
  ASSERT_EQ(view.Errors.size(), 1u);
  EXPECT_EQ(view.Errors[0], u"Cannot load document file!\r\nMaybe file is corrupted or incorrect format.");
  EXPECT_EQ(view.Text(), u"");
}

TEST_F(FileCommands, TextFilesOpenUnmodifiedWithNothingToUndo) {
  Start(u"old");
  view.ChosenFile = File("plain.txt", "Vi\xE1\xBB\x87t\r\nline two");
  view.ChosenFilter = kTextFileFilter;
  Command(EDC_FILEOPEN);
  EXPECT_EQ(view.Text(), u"Việt\r\nline two");
  EXPECT_EQ(view.State().Modified(), 0);
  EXPECT_EQ(editing.Undo.Count, 0);
  EXPECT_EQ(view.State().Document.Fonts.Count, 1);
}

}  // namespace
}  // namespace vxedit

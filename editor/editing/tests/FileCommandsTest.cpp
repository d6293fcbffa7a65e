#include "editor/editing/FileCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

class FileCommands : public EditingOnView {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) / "editing-files";
    std::filesystem::create_directories(folder_);
  }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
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
  EXPECT_EQ(view.Modified, 0);

  view.HostAnswer = nullptr;
  view.Document.Context.DocType = DOC_TEMPLATE;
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

TEST_F(FileCommands, NewEmptiesTheDocumentAndTellsTheHost) {
  Start(u"old");
  NewDocument(editing);
  EXPECT_EQ(view.Text(), u"");
  EXPECT_EQ(FileEvents(), (std::vector<WPARAM>{kFileDiscard, kFileNewDocument}));
  EXPECT_EQ(outside.Count("FormatChanged"), 1);
  EXPECT_EQ(editing.Undo.Count, 0);
}

}  // namespace
}  // namespace vxedit

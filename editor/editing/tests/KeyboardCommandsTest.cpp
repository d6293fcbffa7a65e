#include "editor/editing/KeyboardCommands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "editor/editing/DialogSeams.h"
#include "editor/editing/tests/EditingOnView.h"

namespace vxedit {
namespace {

class KeyboardCommands : public EditingOnView {
 protected:
  void TearDown() override { EditorDialogs() = {}; }
};

constexpr int kPrintCommand = 65;
constexpr int kDrawingToolCommand = 85;

// The commands that belong to the window reach it through the view: print
// as a notice to the host, the drawing tool only while editing is allowed.
TEST_F(KeyboardCommands, PrintAndTheDrawingToolGoToTheWindow) {
  ExecuteCommand(editing, kPrintCommand);
  ASSERT_EQ(view.Notices.size(), 1u);
  EXPECT_EQ(view.Notices[0].Code, FEN_PRINT);
  ExecuteCommand(editing, kDrawingToolCommand);
  EXPECT_EQ(view.Count("StartDrawingTool"), 1);

  view.EditingAllowed = false;
  ExecuteCommand(editing, kPrintCommand);
  ExecuteCommand(editing, kDrawingToolCommand);
  EXPECT_EQ(view.NoticeCount(FEN_PRINT), 2);
  EXPECT_EQ(view.Count("StartDrawingTool"), 1);
}

TEST_F(KeyboardCommands, AFileThatIsNoKeyboardFileIsReported) {
  const std::string name = ::testing::TempDir() + "/not-a-keyboard.kbd";
  std::ofstream(name) << "no keyboard map";
  const WORD before = editing.Keyboard.GetShortcut(0);
  EXPECT_FALSE(LoadKeyboardFile(editing, name));
  ASSERT_EQ(view.Errors.size(), 1u);
  EXPECT_EQ(view.Errors[0], u"File format is invalid!");
  EXPECT_EQ(editing.Keyboard.GetShortcut(0), before);

  EXPECT_FALSE(LoadKeyboardFile(editing, ::testing::TempDir() + "/no-such.kbd"));
  EXPECT_EQ(view.Errors.size(), 1u) << "a file that cannot be opened says nothing";
}

// The link dialog opens in the editor's colours and its answer becomes a
// link over the selection.
TEST_F(KeyboardCommands, TheLinkDialogTakesTheEditorsColours) {
  Start(u"see here");
  view.SelectRange(4, 8);
  std::u16string shown;
  EditorDialogs().HyperLink = [&](TEditorView& dialogView, std::string& target, LONG&,
                                  const std::u16string& text) {
    EXPECT_EQ(view.Count("SetDialogColors"), 1);
    EXPECT_EQ(&dialogView, &view);
    shown = text;
    target = "page2";
    return TLinkAnswer::Ok;
  };
  EditHyperLink(editing);
  EXPECT_EQ(shown, u"here");
  const TLinkItem* link = view.Document.Links.LinkAt(5);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Record.Target, "page2");
}

}  // namespace
}  // namespace vxedit

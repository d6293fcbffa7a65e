// The folder tree: its two top folders, the path of the selection, and
// selecting a folder by its path through every node above it.
#include "editor/dialogs/pictures/FolderTree.h"

#include <filesystem>

#include "platform/vcl/controls/lists/TreeNode.h"
#include "testsupport/TempFolder.h"
#include "testsupport/editor/TestPictures.h"
#include "testsupport/platform/KitTestSupport.h"

namespace vxedit {
namespace {

class FolderTreeTest : public KitTest {
 protected:
  // The folder one holds a plain folder and a dot folder, and nothing is selected yet. The handler
  // counts selection changes, so a test can tell a real change from a call that did nothing.
  void SetUp() override {
    KitTest::SetUp();
    std::filesystem::create_directories(folder / "one/two/three");
    std::filesystem::create_directories(folder / "one/.hidden");
    tree = Place<TShellTreeView>(form.get(), 0, 0, 200, 180);
    tree->OnChange = [this](TPersistent*, TTreeNode*) { ++changes; };
    ShowForm();
  }

  TTempFolder folder{"folder-tree"};
  TShellTreeView* tree = nullptr;
  int changes = 0;
};

TEST_F(FolderTreeTest, TheRootFolderIsAlwaysATopNodeAndNothingIsSelected) {
  // The root is looked for as the last top-level sibling, whatever nodes come before it.
  const TTreeNode* last = tree->Items()->GetFirstNode();
  while (last->GetNextSibling() != nullptr) last = last->GetNextSibling();
  EXPECT_EQ(last->Text(), "/");
  EXPECT_TRUE(last->HasChildren());
  EXPECT_EQ(tree->Selected(), nullptr);
  EXPECT_EQ(tree->SelectedFolderPath(), "");
}

TEST_F(FolderTreeTest, SelectingByPathExpandsEveryNodeFromTheTop) {
  ASSERT_TRUE(tree->SelectFolderByPath(folder / "one/two"));
  // One notification for the whole call, although several nodes are opened on the way down.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tree->SelectedFolderPath(), folder / "one/two");
  const TTreeNode* selected = tree->Selected();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Text(), "two");
  EXPECT_TRUE(selected->HasChildren());
  for (const TTreeNode* node = selected->Parent(); node != nullptr; node = node->Parent())
    EXPECT_TRUE(node->Expanded()) << node->Text();
  // On disk the parent holds two and .hidden, so a count of 1 shows that the dot folder was left
  // out.
  EXPECT_EQ(selected->Parent()->Count(), 1) << "the hidden folder is not listed";
}

// A trailing slash and a ".." step are other spellings of the folder already selected, so the
// count stays at the 1 from the first call.
TEST_F(FolderTreeTest, SelectingTheSelectedFolderDoesNothing) {
  ASSERT_TRUE(tree->SelectFolderByPath(folder / "one"));
  ASSERT_TRUE(tree->SelectFolderByPath(folder / "one/"));
  ASSERT_TRUE(tree->SelectFolderByPath(folder / "one/two/.."));
  EXPECT_EQ(changes, 1);
}

TEST_F(FolderTreeTest, APathThatIsNoShownFolderKeepsTheSelection) {
  ASSERT_TRUE(tree->SelectFolderByPath(folder / "one/two"));
  // Absent, hidden, empty and relative paths fail alike and raise no change.
  for (const std::string& path :
       {folder / "missing", folder / "one/.hidden", std::string(""), std::string("rel")})
    EXPECT_FALSE(tree->SelectFolderByPath(path)) << path;
  EXPECT_EQ(tree->SelectedFolderPath(), folder / "one/two");
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace vxedit

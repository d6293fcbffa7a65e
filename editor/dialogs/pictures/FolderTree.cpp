/*
 * Builds a lazy folder tree in which a top node's text is a full path and a lower node's text is a
 * bare folder name, so a path is recovered by walking up the parents. Nodes get their children on
 * first expansion, through the same listing step that selecting by path uses to walk down from the
 * best matching top node. The top nodes exist only once the window handle does.
 */
#include "editor/dialogs/pictures/FolderTree.h"

#include <cstdlib>
#include <sstream>

#include "editor/dialogs/pictures/PictureBrowsing.h"
#include "platform/files/FileCalls.h"
#include "platform/files/PathText.h"
#include "platform/vcl/controls/lists/TreeNode.h"

namespace vxedit {

namespace {

constexpr char kRoot[] = "/";

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? NearestExistingFolder(home, kRoot) : kRoot;
}

// The path as the tree names it: absolute, normal, no trailing separator.
std::string TreePath(const std::string& path) {
  std::string normal = vxfile::FullPath(path);
  if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// Whether path is `folder` or lies below it.
bool Within(const std::string& path, const std::string& folder) {
  // The root already ends in a separator, so the boundary test below would reject "/usr".
  if (folder == kRoot) return !path.empty() && path.front() == '/';
  // The character after the prefix must be a separator: "/home/a" lies in "/home", "/home2" does
  // not.
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

TTreeNode* ChildNamed(TTreeNode* node, const std::string& name) {
  for (TTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    if (child->Text() == name) return child;
  return nullptr;
}

}  // namespace

TShellTreeView::TShellTreeView(TComponent* owner) : TAdvCustomTreeView(owner) {
  SetIndent(19);
  SetRightClickSelect(true);
  SetShowRoot(false);
  OnExpanding = [this](TPersistent*, TTreeNode* node, bool&) { ListSubFolders(node); };
}

void TShellTreeView::CreateWnd() {
  TAdvCustomTreeView::CreateWnd();
  // The handle can be created more than once; nodes that are already there are kept, not doubled.
  if (Items()->GetFirstNode() != nullptr) return;
  const std::string home = HomeFolder();
  if (home != kRoot) AddFolderNode(nullptr, home, home);
  AddFolderNode(nullptr, kRoot, kRoot);
}

void TShellTreeView::AddFolderNode(TTreeNode* parent, const std::string& text, const std::string& path) {
  TTreeNode* node = Items()->AddChild(parent, text);
  // Marks the node as expandable without listing its folders yet.
  node->SetHasChildren(HasSubFolders(path));
}

void TShellTreeView::ListSubFolders(TTreeNode* node) {
  // Listing a filled node again would double its children.
  if (node->Count() > 0) return;
  const std::string path = FolderPath(node);
  for (const std::string& name : SubFolders(path)) AddFolderNode(node, name, PathInFolder(path, name));
}

std::string TShellTreeView::FolderPath(const TTreeNode* node) {
  if (node->Parent() == nullptr) return node->Text();
  return PathInFolder(FolderPath(node->Parent()), node->Text());
}

std::string TShellTreeView::SelectedFolderPath() const {
  return Selected() != nullptr ? FolderPath(Selected()) : std::string();
}

// The longest match wins: "/home/a/pics" lies under both "/" and "/home/a", and the walk starts
// from the latter.
TTreeNode* TShellTreeView::TopNodeOf(const std::string& path) {
  TTreeNode* best = nullptr;
  for (TTreeNode* top = Items()->GetFirstNode(); top != nullptr; top = top->GetNextSibling())
    if (Within(path, top->Text()) && (best == nullptr || top->Text().size() > best->Text().size()))
      best = top;
  return best;
}

bool TShellTreeView::SelectFolderByPath(const std::string& path) {
  // CreateWnd adds the top nodes, so without a handle there would be nothing to search.
  HandleNeeded();
  const std::string wanted = TreePath(path);
  if (wanted.empty() || !vxfile::IsFolder(wanted)) return false;
  if (wanted == SelectedFolderPath()) return true;
  TTreeNode* node = TopNodeOf(wanted);
  if (node == nullptr) return false;
  std::istringstream rest(vxfile::RelativePath(wanted, node->Text()));
  for (std::string part; std::getline(rest, part, '/');) {
    // The relative path is "." when the folder is the top node itself.
    if (part == ".") continue;
    // ChildNamed sees only listed nodes, so listing comes before the search.
    ListSubFolders(node);
    node->Expand(false);
    node = ChildNamed(node, part);
    // Nodes opened so far stay open, but the selection has not been touched.
    if (node == nullptr) return false;
  }
  SetSelected(node);
  node->MakeVisible();
  return true;
}

}  // namespace vxedit

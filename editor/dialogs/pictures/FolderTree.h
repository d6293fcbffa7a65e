// The folder tree of the picture dialogs: the file system's folders under
// two top nodes, the home folder and the root, each node listing its
// sub-folders when it is first expanded. Hidden folders and files are not
// shown; changes on disk show the next time the tree is built.
#pragma once

#include <string>

#include "controls/views/AdvTreeView.h"

namespace vxedit {

class TShellTreeView final : public TAdvCustomTreeView {
 public:
  explicit TShellTreeView(TComponent* owner);

  // The selected folder's path; empty with nothing selected.
  std::string SelectedFolderPath() const;
  // Selects the folder, listing and expanding every node on the way from
  // its top node; nothing happens when it is selected already. False
  // (the selection kept) when the path is no folder the tree shows.
  bool SelectFolderByPath(const std::string& path);
  // The folder a node shows.
  static std::string FolderPath(const TTreeNode* node);

 protected:
  void CreateWnd() override;

 private:
  void AddFolderNode(TTreeNode* parent, const std::string& text, const std::string& path);
  void ListSubFolders(TTreeNode* node);
  TTreeNode* TopNodeOf(const std::string& path);
};

}  // namespace vxedit

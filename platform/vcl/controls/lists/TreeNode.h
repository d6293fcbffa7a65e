// A node of a tree view: text, images, data, expansion and children, mirrored
// into the view's window as an item.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/stdctrls/lists/TreeViewClass.h"

class TTreeNodes;

class TTreeNode final {
 public:
  TTreeNodes* Owner() const { return owner_; }
  // Nil for a top-level node.
  TTreeNode* Parent() const { return parent_; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int index);
  // Shows the expand button before any child is added.
  bool HasChildren() const { return hasChildren_ || !children_.empty(); }
  void SetHasChildren(bool hasChildren);
  bool Expanded() const { return expanded_; }
  void Expand(bool recurse);
  void Collapse(bool recurse);
  int Count() const { return int(children_.size()); }
  TTreeNode* Item(int index) const { return children_.at(std::size_t(index)).get(); }
  TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // 0 for a top-level node.
  int Level() const;
  int Index() const;
  bool Selected() const;
  // Expands the parents and scrolls the node into view.
  void MakeVisible();
  // Frees the node with its children.
  void Delete();
  void DeleteChildren();
  HTREEITEM ItemId() const { return itemId_; }

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  TTreeNode(TTreeNodes* owner, TTreeNode* parent) : owner_(owner), parent_(parent) {}
  void SetExpanded(bool expanded, bool recurse);
  void UpdateItem(UINT mask);

  TTreeNodes* owner_;
  TTreeNode* parent_;
  std::string text_;
  void* data_ = nullptr;
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  bool hasChildren_ = false;
  bool expanded_ = false;
  std::vector<std::unique_ptr<TTreeNode>> children_;
  HTREEITEM itemId_ = 0;
};

// The nodes of a tree view: the top-level ones and, by window item, all.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/lists/TreeNode.h"

class TCustomTreeView;

class TTreeNodes final {
 public:
  explicit TTreeNodes(TCustomTreeView* owner) : owner_(owner) {}
  TCustomTreeView* Owner() const { return owner_; }
  // Every node, in the order the tree shows them all expanded.
  int Count() const;
  TTreeNode* Item(int index) const;
  TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
  // A new last (or first) node beside `sibling` (nil: at the top level).
  TTreeNode* Add(TTreeNode* sibling, const std::string& text);
  TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
  // A new last (or first) child of parent (nil: at the top level).
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
  TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
  void Delete(TTreeNode* node);
  void Clear();
  // The node of a window item; nil for an unknown one.
  TTreeNode* GetNode(HTREEITEM item) const;

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  std::vector<std::unique_ptr<TTreeNode>>& Siblings(TTreeNode* parent) {
    return parent != nullptr ? parent->children_ : roots_;
  }
  std::vector<TTreeNode*> AllNodes() const;
  TTreeNode* Insert(TTreeNode* parent, bool first, const std::string& text);
  // Puts node (and its children) into the window.
  void InsertItem(TTreeNode* node, HTREEITEM after);
  void Forget(TTreeNode* node);
  // Told children first, then taken out of the window and freed.
  void Remove(TTreeNode* node);

  TCustomTreeView* owner_;
  std::vector<std::unique_ptr<TTreeNode>> roots_;
  std::map<HTREEITEM, TTreeNode*> byItem_;
};

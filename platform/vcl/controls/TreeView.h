// The tree view over the system tree control: nodes kept here and mirrored
// into the window while it exists, events for selection and expansion
// (which the handlers may refuse), and the deletion of nodes told first.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/stdctrls/lists/TreeViewClass.h"
#include "platform/vcl/controls/ViewControl.h"

class TCustomTreeView;
class TTreeNodes;

class TTreeNode {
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

class TTreeNodes {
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

using TTVChangedEvent = std::function<void(TPersistent* sender, TTreeNode* node)>;
using TTVChangingEvent = std::function<void(TPersistent* sender, TTreeNode* node, bool& allowChange)>;
using TTVExpandingEvent = std::function<void(TPersistent* sender, TTreeNode* node, bool& allowExpansion)>;
using TTVExpandedEvent = std::function<void(TPersistent* sender, TTreeNode* node)>;

class TCustomTreeView : public TViewControl {
 public:
  explicit TCustomTreeView(TComponent* owner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() { return &items_; }
  TTreeNode* Selected() const { return selected_; }
  void SetSelected(TTreeNode* node);
  TImageList* Images() const { return ViewImages(); }
  void SetImages(TImageList* images) { SetViewImages(images); }
  int Indent() const { return indent_; }
  void SetIndent(int indent);
  bool ShowButtons() const { return showButtons_; }
  void SetShowButtons(bool show);
  bool ShowLines() const { return showLines_; }
  void SetShowLines(bool show);
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool show);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide);
  // A right click selects the node under the mouse.
  bool RightClickSelect() const { return rightClickSelect_; }
  void SetRightClickSelect(bool select) { rightClickSelect_ = select; }
  // The node at a client point; nil over no node.
  TTreeNode* GetNodeAt(int x, int y);

  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVExpandingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVExpandedEvent OnDeletion;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  LRESULT Notified(const NMHDR& header);

  TTreeNodes items_;
  TTreeNode* selected_ = nullptr;
  int indent_ = 19;
  bool showButtons_ = true;
  bool showLines_ = true;
  bool showRoot_ = true;
  bool hideSelection_ = true;
  bool rightClickSelect_ = false;
};

class TTreeView : public TCustomTreeView {
 public:
  using TCustomTreeView::TCustomTreeView;
};

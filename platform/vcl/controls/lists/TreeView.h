// The tree view over the system tree control: nodes kept here and mirrored
// into the window while it exists, events for selection and expansion
// (which the handlers may refuse), and the deletion of nodes told first.
#pragma once

#include <functional>

#include "platform/vcl/controls/lists/TreeNodes.h"
#include "platform/vcl/controls/lists/ViewControl.h"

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

class TTreeView final : public TCustomTreeView {
 public:
  using TCustomTreeView::TCustomTreeView;
};

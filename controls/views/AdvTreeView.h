// The tree view in the colour scheme: the scheme's border and external
// scroll bars kept in step with the tree's own as it changes and scrolls.
#pragma once

#include "controls/views/AdvView.h"
#include "platform/vcl/controls/lists/TreeView.h"

class TAdvCustomTreeView : public TAdvView<TCustomTreeView> {
 public:
  explicit TAdvCustomTreeView(TComponent* owner) : TAdvView<TCustomTreeView>(owner) {}
  void Dispatch(TMessage& message) override;
};

class TAdvTreeView final : public TAdvCustomTreeView {
 public:
  using TAdvCustomTreeView::TAdvCustomTreeView;
};

// The list view over the system list control: columns and items kept here
// and mirrored into the window while it exists, selection followed both
// ways, and events for selection, column clicks and deletion.
#pragma once

#include <functional>

#include "platform/stdctrls/lists/ListViewClass.h"
#include "platform/vcl/controls/lists/ListColumns.h"
#include "platform/vcl/controls/lists/ListItems.h"
#include "platform/vcl/controls/lists/ViewControl.h"

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

using TLVSelectItemEvent = std::function<void(TPersistent* sender, TListItem* item, bool selected)>;
using TLVColumnClickEvent = std::function<void(TPersistent* sender, TListColumn* column)>;
using TLVDeletedEvent = std::function<void(TPersistent* sender, TListItem* item)>;

class TCustomListView : public TViewControl {
 public:
  explicit TCustomListView(TComponent* owner);
  ~TCustomListView() override;

  TListColumns* Columns() { return &columns_; }
  TListItems* Items() { return &items_; }
  TViewStyle ViewStyle() const { return viewStyle_; }
  // Remakes the window.
  void SetViewStyle(TViewStyle style);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multiSelect);
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool show);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide);
  TImageList* SmallImages() const { return ViewImages(); }
  void SetSmallImages(TImageList* images) { SetViewImages(images); }
  // The first selected item; nil when none.
  TListItem* Selected() const;
  // The first row shown; nil without items.
  TListItem* TopItem();

  TLVSelectItemEvent OnSelectItem;
  TLVColumnClickEvent OnColumnClick;
  TLVDeletedEvent OnDeletion;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  friend class TListColumn;
  friend class TListColumns;
  friend class TListItem;
  friend class TListItems;
  void Notified(const NMLISTVIEW& info);

  TListColumns columns_;
  TListItems items_;
  TViewStyle viewStyle_ = vsIcon;
  bool multiSelect_ = false;
  bool showColumnHeaders_ = true;
  bool hideSelection_ = true;
};

class TListView final : public TCustomListView {
 public:
  using TCustomListView::TCustomListView;
};

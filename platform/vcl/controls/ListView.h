// The list view over the system list control: columns and items kept here
// and mirrored into the window while it exists, selection followed both
// ways, and events for selection, column clicks and deletion.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/stdctrls/lists/ListViewClass.h"
#include "platform/vcl/controls/ViewControl.h"
#include "platform/vcl/core/Strings.h"

class TCustomListView;
class TListItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// One column's properties. Each setter stores its value and passes it to the window through the
// owning TListColumns.
class TListColumn {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  int Index() const;

 private:
  friend class TListColumns;
  explicit TListColumn(TCustomListView* view) : view_(view) {}
  void Update();

  // Not owned; the view holds the column list and so outlives its columns.
  TCustomListView* view_;
  std::string caption_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

// Owns the columns in display order. The view embeds it and constructs it with a pointer to
// itself, which is only stored at that point.
class TListColumns {
 public:
  explicit TListColumns(TCustomListView* view) : view_(view) {}
  int Count() const { return int(columns_.size()); }
  // An index out of range throws std::out_of_range, because the vector is read with at().
  TListColumn* Items(int index) const { return columns_.at(std::size_t(index)).get(); }
  TListColumn* Add();
  void Delete(int index);
  void Clear();

 private:
  friend class TListColumn;
  friend class TCustomListView;
  void SendColumn(UINT message, int index);

  TCustomListView* view_;
  // Each column has its own allocation, so a pointer returned by Add stays valid while the vector
  // grows, until that column is deleted.
  std::vector<std::unique_ptr<TListColumn>> columns_;
};

// One row: a caption for the first column, texts for the others, an image and a selection flag.
// Its position is not stored; Index searches the owner's vector.
class TListItem {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The texts of the columns after the first.
  TStrings* SubItems() { return &subItems_; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  void* Data() const { return data_; }
  // The pointer is only stored; the item neither reads nor frees what it points to.
  void SetData(void* data) { data_ = data; }
  bool Selected() const;
  void SetSelected(bool selected);
  int Index() const;
  // Destroys this object, so the pointer must not be used afterwards.
  void Delete();

 private:
  friend class TListItems;
  friend class TCustomListView;
  explicit TListItem(TListItems* owner);
  void SendText(int column);
  void SendAll();

  TListItems* owner_;
  std::string caption_;
  TStringList subItems_;
  int imageIndex_ = -1;
  void* data_ = nullptr;
  // The last selection state known. With a window it follows the control's notifications, and it
  // is what a new window starts from.
  bool selected_ = false;
};

// Owns the items; vector index and window row are the same number, which every insertion and
// deletion must preserve.
class TListItems {
 public:
  explicit TListItems(TCustomListView* view) : view_(view) {}
  TCustomListView* Owner() const { return view_; }
  int Count() const { return int(items_.size()); }
  TListItem* Item(int index) const { return items_.at(std::size_t(index)).get(); }
  TListItem* Add();
  void Delete(int index);
  void Clear();

 private:
  friend class TListItem;
  friend class TCustomListView;
  // Expects the item to be in the vector already and adds only its row to the window.
  void InsertItem(int index);

  TCustomListView* view_;
  std::vector<std::unique_ptr<TListItem>> items_;
};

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

  // Raised from the control's notifications, so both a user's selection and SetSelected on a live
  // window cause it.
  TLVSelectItemEvent OnSelectItem;
  TLVColumnClickEvent OnColumnClick;
  // Raised before the item is destroyed, also by Clear and by the view's destructor.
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
  // This field and the three flags below become window styles in CreateParams, so they take effect
  // when a window is created.
  TViewStyle viewStyle_ = vsIcon;
  bool multiSelect_ = false;
  bool showColumnHeaders_ = true;
  bool hideSelection_ = true;
};

class TListView : public TCustomListView {
 public:
  using TCustomListView::TCustomListView;
};

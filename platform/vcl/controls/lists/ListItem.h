// An item of a list view: caption, the texts of the other columns, image and
// selection, mirrored into the view's window.
#pragma once

#include <string>

#include "platform/vcl/core/Strings.h"

class TListItems;

class TListItem final {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The texts of the columns after the first.
  TStrings* SubItems() { return &subItems_; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  bool Selected() const;
  void SetSelected(bool selected);
  int Index() const;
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
  bool selected_ = false;
};

// The items of a strip menu: wide captions ("-" makes a separator), images,
// command numbers, check and radio marks, shortcuts and sub-items.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/base/ShortCuts.h"

enum TMenuCheckStyle { mcsCheck, mcsRadio };

class TAdvMenuItems;

class TAdvMenuItem final {
 public:
  TAdvMenuItem();
  ~TAdvMenuItem();

  std::u16string Caption;
  int ImageIndex = -1;
  WORD Command = 0;
  bool Enabled = true;
  bool Checked = false;
  TShortCut Shortcut = 0;
  TMenuCheckStyle CheckStyle = mcsCheck;
  // Drawn in bold.
  bool Bold = false;

  TAdvMenuItems& SubItems() const { return *subItems_; }
  bool IsSeparator() const { return Caption == u"-"; }
  bool HasSubItems() const;
  // At most 255 characters are measured and drawn.
  std::u16string ShownCaption() const { return Caption.substr(0, 255); }
  void Assign(const TAdvMenuItem& other);

 private:
  std::unique_ptr<TAdvMenuItems> subItems_;
};

class TAdvMenuItems final {
 public:
  // A new item at the end.
  TAdvMenuItem* Add();
  TAdvMenuItem* Add(const std::u16string& caption, WORD command);
  // A new item before the item at index (0 .. Count).
  TAdvMenuItem* Insert(int index, const std::u16string& caption, WORD command);
  int Count() const { return int(items_.size()); }
  TAdvMenuItem* Items(int index) const { return items_[std::size_t(index)].get(); }
  void Clear() { items_.clear(); }
  // A deep copy.
  void Assign(const TAdvMenuItems& other);

 private:
  std::vector<std::unique_ptr<TAdvMenuItem>> items_;
};

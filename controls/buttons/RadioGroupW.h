// A group box that arranges one wide radio button per item of its wide
// string list in columns, with the index of the checked item.
#pragma once

#include <memory>
#include <vector>

#include "controls/buttons/AdvGroupBox.h"
#include "controls/buttons/RadioButtonW.h"
#include "controls/wide/WideStringList.h"

class TRadioGroupW;

// The radio button the group makes for each item.
class TGroupButtonW final : public TRadioButtonW {
 public:
  explicit TGroupButtonW(TRadioGroupW* group);
  ~TGroupButtonW() override;

  void Dispatch(TMessage& message) override;

 protected:
  void KeyPress(char& key) override;
  void KeyDown(WORD& key, TShiftState shift) override;

 private:
  TRadioGroupW* group_;
  bool inClick_ = false;
};

class TRadioGroupW final : public TAdvGroupBox {
 public:
  explicit TRadioGroupW(TComponent* owner);
  ~TRadioGroupW() override;

  // 1 to 16.
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // -1 (none) to the last button.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  TWideStringList* Items() const { return items_.get(); }
  void SetItems(const TWideStringList* items) { items_->Assign(items); }
  int ButtonCount() const { return int(buttons_.size()); }
  TGroupButtonW* Button(int index) const { return buttons_.at(std::size_t(index)); }

  virtual bool CanModify() const { return true; }
  void Dispatch(TMessage& message) override;

 private:
  friend class TGroupButtonW;

  void ItemsChange();
  void UpdateButtons();
  void SetButtonCount(int count);
  void ArrangeButtons();
  void ButtonClick(TGroupButtonW* button);
  void ForgetButton(TGroupButtonW* button);

  std::unique_ptr<TWideStringList> items_;
  std::vector<TGroupButtonW*> buttons_;
  int columns_ = 1;
  int itemIndex_ = -1;
  // While the group checks a button itself, the button's click is its own.
  bool updating_ = false;
};

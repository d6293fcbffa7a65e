// A drop-down list: a sunken field showing the chosen item beside a drop
// button. Up, Down, Home and End choose in place; a click, F4 or Alt+Down
// shows the whole list over the parent, where a click or Enter chooses and
// Escape or leaving it closes it unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/lists/ListBox.h"

class TDropDownList final : public TCustomControl {
 public:
  explicit TDropDownList(TComponent* owner);

  void SetItems(std::vector<std::string> items);
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // Clamped to the items; OnChange fires when the choice changes.
  void SetItemIndex(int index);
  bool DroppedDown() const;
  void SetDroppedDown(bool dropped);
  // The list shown while dropped down.
  TListBox* List() const { return list_; }

  TNotifyEvent OnChange;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void PlaceList();
  void ChooseFromList();

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  TListBox* list_ = nullptr;  // owned as a component
};

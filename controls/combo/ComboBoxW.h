// The combo box of UTF-16 items: the selected item drawn by the combo, or a
// wide edit as its edit part (acsDropDown), and the drop-down list.
#pragma once

#include <memory>

#include "controls/combo/DropComboBox.h"
#include "controls/wide/CustomEditW.h"
#include "controls/wide/WideStringList.h"

class TCustomComboBoxW : public TDropComboBox {
 public:
  explicit TCustomComboBoxW(TComponent* owner);
  ~TCustomComboBoxW() override;

  TWideStringList* Items() const { return items_.get(); }
  void SetItems(const TWideStringList* items) { items_->Assign(items); }
  // Stored on the items, which order nothing by it.
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool sorted) { items_->SetSorted(sorted); }
  bool EnableAccent() const { return enableAccent_; }
  void SetEnableAccent(bool enable);
  void SetMaxLength(int maxLength) override;
  bool OwnerDrawBackground() const { return ownerDrawBackground_; }
  void SetOwnerDrawBackground(bool ownerDraw) { ownerDrawBackground_ = ownerDraw; }
  TYEditW* Edit() const { return static_cast<TYEditW*>(EditPart()); }

  int ItemCount() const override { return items_->Count(); }
  void DrawItemText(HDC dc, int index, const RECT& rect) override;

  TEditDrawBackground OnDrawBackground;

 protected:
  TWinControl* MakeEditPart() override;
  void ShowItemInEdit(int index) override;
  void PaintBackground() override;

 private:
  // With AutoScroll the list shows the first item equal to the edit's text.
  void EditChange();

  std::unique_ptr<TWideStringList> items_;
  bool enableAccent_ = true;
  bool ownerDrawBackground_ = false;
};

class TComboBoxW final : public TCustomComboBoxW {
 public:
  using TCustomComboBoxW::TCustomComboBoxW;
};

// The 8-bit combo box: items of 8-bit text, the selected one drawn by the
// combo or a Vietnamese typing edit as its edit part, type-ahead, and the
// drop-down list both combos share.
#pragma once

#include <memory>
#include <string>

#include "controls/combo/DropComboBox.h"
#include "controls/std/VietEdit.h"
#include "platform/vcl/core/Strings.h"

class TAdvCustomComboBox : public TDropComboBox {
 public:
  explicit TAdvCustomComboBox(TComponent* owner);
  ~TAdvCustomComboBox() override;

  TStrings* Items() const { return items_.get(); }
  void SetItems(const TStrings* items) { items_->Assign(items); }
  bool Sorted() const { return items_->Sorted(); }
  void SetSorted(bool sorted) { items_->SetSorted(sorted); }
  // The edit part's typing mode; the edit part and the list show the
  // items' bytes in its code.
  TVietKeyType EditType() const { return editType_; }
  void SetEditType(TVietKeyType type);
  void SetMaxLength(int maxLength) override;
  // Takes effect only while the list is owner-drawn.
  void SetItemHeight(int height) override;
  TVietEdit* Edit() const { return static_cast<TVietEdit*>(EditPart()); }
  // The edit part's text, else the selected item, else empty.
  std::string Text();
  // The edit part's text; ItemIndex becomes the item equal to it, -1 when none.
  void SetText(const std::string& text);
  void Clear() { items_->Clear(); }

  int ItemCount() const override { return items_->Count(); }
  void DrawItemText(HDC dc, int index, const RECT& rect) override;

  void Dispatch(TMessage& message) override;

 protected:
  TWinControl* MakeEditPart() override;
  void ShowItemInEdit(int index) override;

 private:
  // With AutoScroll the list shows the first item that starts with the edit's text.
  void EditChange();
  // Chooses the first item whose trimmed text starts with c, case ignored.
  void TypeAhead(char c);

  std::unique_ptr<TStringList> items_;
  TVietKeyType editType_ = evNormal;
};

class TAdvComboBox final : public TAdvCustomComboBox {
 public:
  using TAdvCustomComboBox::TAdvCustomComboBox;
};

/*
 * Gives the drop-down combo its UTF-16 side: the item strings, the drawing of one row for the
 * closed combo and the list alike, and the wide edit. Settings are kept on the combo and passed to
 * an existing edit at once; an edit made later reads them in MakeEditPart. Text typed in the edit
 * comes back through EditChange.
 */
#include "controls/combo/ComboBoxW.h"

#include "foundation/widetext/UnicodeFunctions.h"

TCustomComboBoxW::TCustomComboBoxW(TComponent* owner)
    : TDropComboBox(owner), items_(std::make_unique<TWideStringList>()) {
  items_->OnChange = [this](TPersistent*) { ItemsChange(); };
}

// Unhooked first, so the items cannot call ItemsChange on a combo that is already being torn down.
TCustomComboBoxW::~TCustomComboBoxW() { items_->OnChange = nullptr; }

void TCustomComboBoxW::SetEnableAccent(bool enable) {
  enableAccent_ = enable;
  if (Edit() != nullptr) Edit()->SetEnableAccent(enable);
}

void TCustomComboBoxW::SetMaxLength(int maxLength) {
  TDropComboBox::SetMaxLength(maxLength);
  if (Edit() != nullptr) Edit()->SetMaxLength(maxLength);
}

void TCustomComboBoxW::DrawItemText(HDC dc, int index, const RECT& rect) {
  const std::u16string text = items_->Strings(index);
  SIZE a{};
  // One letter gives the line height: 12-pixel text in a 16-pixel row starts 2 pixels down.
  UGetTextExtentPoint32W(dc, u"A", 1, &a);
  const int y = rect.top + (rect.bottom - rect.top - a.cy) / 2;
  UTextOutW(dc, rect.left + 2, y, text.c_str(), int(text.size()));
}

TWinControl* TCustomComboBoxW::MakeEditPart() {
  auto edit = new TYEditW(this);
  edit->SetEnableAccent(enableAccent_);
  edit->SetMaxLength(MaxLength());
  edit->SetBorderStyle(bsNone);
  edit->SetCtl3D(false);
  edit->SetTabStop(true);
  edit->SetColor(Color());
  edit->SetOwnerDrawBackground(ownerDrawBackground_);
  edit->OnDrawBackground = OnDrawBackground;
  edit->OnChange = [this](TPersistent*) { EditChange(); };
  edit->SetParent(this);
  return edit;
}

void TCustomComboBoxW::ShowItemInEdit(int index) {
  const std::u16string text = index >= 0 ? items_->Strings(index) : std::u16string();
  Edit()->SetTextW(text.c_str());
}

void TCustomComboBoxW::EditChange() {
  if (AutoScroll()) {
    const std::u16string text = Edit()->TextW();
    for (int i = 0; i < items_->Count(); ++i) {
      if (UlstrcmpiW(items_->Strings(i).c_str(), text.c_str()) == 0) {
        // Moves only the list's highlight, not ItemIndex; without a match the highlight stays.
        List()->SetItemIndex(i);
        break;
      }
    }
  }
  Change();
}

void TCustomComboBoxW::PaintBackground() {
  if (ownerDrawBackground_ && OnDrawBackground) {
    OnDrawBackground(this, Canvas());
    return;
  }
  TDropComboBox::PaintBackground();
}

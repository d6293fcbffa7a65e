/*
 * Joins a string list to a drop-down combo box whose edit part may be absent. When there is one,
 * it supplies the text and its changes move the list to a matching item; otherwise the text is
 * that of the selected item. Characters sent to the control itself select by first letter.
 */
#include "controls/combo/AdvComboBox.h"

#include <cctype>

#include "platform/text/Text.h"
#include "platform/vcl/core/SysUtils.h"

namespace {

// The cast is needed because toupper is undefined for negative values, which a plain char above
// 127 can have.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// Whether text starts with prefix, ASCII letters of either case alike.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Upper(text[i]) != Upper(prefix[i])) return false;
  return true;
}

}  // namespace

TAdvCustomComboBox::TAdvCustomComboBox(TComponent* owner)
    : TDropComboBox(owner), items_(std::make_unique<TStringList>()) {
  items_->OnChange = [this](TPersistent*) { ItemsChange(); };
  List()->SetFontSetsItemHeight(true);
}

// Unhooks the handler first, so that the list can't call ItemsChange while the object is being
// torn down.
TAdvCustomComboBox::~TAdvCustomComboBox() { items_->OnChange = nullptr; }

void TAdvCustomComboBox::SetEditType(TVietKeyType type) {
  editType_ = type;
  if (Edit() != nullptr) Edit()->SetKeyType(type);
  Invalidate();
}

void TAdvCustomComboBox::SetMaxLength(int maxLength) {
  TDropComboBox::SetMaxLength(maxLength);
  if (Edit() != nullptr) Edit()->SetMaxLength(maxLength);
}

void TAdvCustomComboBox::SetItemHeight(int height) {
  // A height of 0 asks for the height of the font's text.
  List()->SetItemHeight(height == 0 ? TextHeightOfA() : height);
}

std::string TAdvCustomComboBox::Text() {
  if (Edit() != nullptr) return Edit()->Text();
  return ItemIndex() >= 0 ? items_->Strings(ItemIndex()) : std::string();
}

void TAdvCustomComboBox::SetText(const std::string& text) {
  if (Edit() != nullptr) Edit()->SetText(text);
  // Text that matches no item gives -1, so no item stays selected although the edit part shows the
  // text.
  StoreItemIndex(items_->IndexOf(text));
  Invalidate();
}

void TAdvCustomComboBox::DrawItemText(HDC dc, int index, const RECT& rect) {
  const std::u16string text = TextCodecOf(editType_).Widen(items_->Strings(index));
  RECT area{rect.left + 2, rect.top, rect.right, rect.bottom};
  DrawTextW(dc, text.c_str(), int(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

TWinControl* TAdvCustomComboBox::MakeEditPart() {
  auto edit = new TVietEdit(this);
  edit->SetKeyType(editType_);
  edit->SetBorderStyle(bsNone);
  edit->SetTabStop(true);
  edit->SetMaxLength(MaxLength());
  edit->SetColor(Color());
  edit->OnChange = [this](TPersistent*) { EditChange(); };
  edit->SetParent(this);
  return edit;
}

void TAdvCustomComboBox::ShowItemInEdit(int index) {
  Edit()->SetText(index >= 0 ? items_->Strings(index) : std::string());
}

void TAdvCustomComboBox::EditChange() {
  if (AutoScroll()) {
    const std::string text = Edit()->Text();
    for (int i = 0; i < items_->Count(); ++i) {
      // The first match in list order wins, and an empty text is a prefix of everything, so
      // clearing the edit part moves to item 0.
      if (StartsWithIgnoringCase(items_->Strings(i), text)) {
        List()->SetItemIndex(i);
        break;
      }
    }
  }
  Change();
}

void TAdvCustomComboBox::TypeAhead(char c) {
  for (int i = 0; i < items_->Count(); ++i) {
    const std::string item = Trim(items_->Strings(i));
    // Leading blanks are ignored through the trimmed copy, and blank items are skipped before
    // their first character is read.
    if (item.empty() || Upper(item[0]) != Upper(c)) continue;
    // With the list open only its highlight moves; with it closed the combo box's own selection
    // changes.
    if (List()->Visible()) {
      List()->SetItemIndex(i);
    } else {
      SetItemIndex(i);
    }
    return;
  }
}

void TAdvCustomComboBox::Dispatch(TMessage& message) {
  if (message.Msg == WM_CHAR) {
    TypeAhead(char(message.WParam));
    return;
  }
  TDropComboBox::Dispatch(message);
}

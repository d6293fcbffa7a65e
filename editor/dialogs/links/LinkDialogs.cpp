/*
 * Builds and runs the two modal forms for hyperlinks. HyperLinkDialog fills a TLinkDlg, shows it
 * and copies the text and number back only when the result is mrOk. ShowLinkBrowser hands the
 * editor to a TLinkBrowser, whose rows carry pointers to the document's own link items, so a click
 * can select a link's range and the Delete button can remove the item from the document. Both
 * functions own their form through a unique_ptr, so it is gone when they return.
 */
#include "editor/dialogs/links/LinkDialogs.h"

#include <memory>

#include "controls/scheme/ColorScheme.h"
#include "editor/dialogs/kit/FormPlacing.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FormatEditor.h"
#include "platform/vcl/controls/base/ControlMessages.h"
#include "platform/vcl/forms/Application.h"

namespace vxedit {

namespace {

constexpr int kLinkWidth = 365, kLinkHeight = 220;
constexpr int kBrowserWidth = 279, kBrowserHeight = 198;
constexpr int kTargetLimit = 255;

}  // namespace

TLinkDlg::TLinkDlg(TComponent* owner) : TDecoForm(owner) {
  SetUpDialogForm(*this, bsDialog, "Hyper link", u"Hyper link", kLinkWidth, kLinkHeight);
  AdvLabel1 = PlaceLabel(this, u"Displayed text:", 10, 32, 345, 16);
  lbDisplay = PlaceLabel(this, u"", 10, 50, 345, 44);
  lbDisplay->SetWordWrap(true);
  lbDisplay->Font()->SetStyle(TFontStyles{fsBold});
  edText = PlaceControl<TEdit256>(this, this, 70, 100, 285, 22);
  edText->SetMaxLength(kTargetLimit);
  AdvLabel2 = PlaceControlLabel(this, "&Text:", edText, 10, 104, 60, 16);
  edData = PlaceControl<TAdvSpinEdit>(this, this, 70, 132, 120, 22);
  AdvLabel3 = PlaceControlLabel(this, "&Data:", edData, 10, 136, 60, 16);
  cmdOK = PlaceButton(this, u"OK", 85, 180, 85, 26);
  cmdOK->SetDefault(true);
  cmdCancel = PlaceButton(this, u"Cancel", 178, 180, 85, 26);
  cmdCancel->SetCancel(true);
  cmdCancel->SetModalResult(mrCancel);
  cmdRemove = PlaceButton(this, u"Remove", 271, 180, 85, 26);
  cmdRemove->SetModalResult(TModalResult(kLinkRemoved));
  // cmdOK gets no modal result of its own, unlike the other two buttons, so this handler decides
  // whether the form closes. An empty text leaves it open after the warning.
  cmdOK->OnClick = [this](TPersistent*) {
    if (edText->Text().empty())
      EditorMessageBox(Handle(), u"Please specify a text for the hyperlink!", EMB_ICON_WARNING, EMB_OK);
    else
      SetModalResult(mrOk);
  };
  Loaded();
}

void TLinkDlg::Dispatch(::TMessage& message) {
  TDecoForm::Dispatch(message);
  switch (message.Msg) {
    // Just the face name is passed on, so lbDisplay keeps the bold style given in the constructor.
    case CM_FONTCHANGED:
      // The form's font is set before its controls exist.
      if (lbDisplay != nullptr) lbDisplay->Font()->SetName(Font()->Name());
      break;
    case CM_COLORCHANGED:
      AdjustFontColors(this, BackColor());
      break;
    default:
      break;
  }
}

// Hands back the modal result as it is. On Cancel and on Remove, target and data stay as they were
// passed, so acting on kLinkRemoved is up to the caller.
int HyperLinkDialog(const std::u16string& shown, std::string& target, LONG& data) {
  const auto form = std::make_unique<TLinkDlg>(Application);
  form->SetColors(CurrentPalette, CurrentBackColor, CurrentHighColor, CurrentShadColor);
  form->lbDisplay->SetContent(shown);
  form->edText->SetText(target);
  form->edData->SetValue(data);
  const int result = form->ShowModal();
  if (result == mrOk) {
    // The cut holds target to 255 bytes whatever length the edit returns: 300 bytes give the first
    // 255, a shorter text passes whole.
    target = form->edText->Text().substr(0, kTargetLimit);
    data = LONG(form->edData->GetValue());
  }
  return result;
}

TLinkBrowser::TLinkBrowser(TComponent* owner) : TDecoForm(owner) {
  SetUpDialogForm(*this, bsDialog, "Hyperlinks Browser", u"Hyperlinks Browser", kBrowserWidth,
                  kBrowserHeight);
  List = PlaceControl<TListBox>(this, this, 10, 48, 259, 108);
  AdvLabel1 = PlaceControlLabel(this, "&Hyperlinks:", List, 10, 30, 259, 16);
  cmdDelete = PlaceButton(this, u"Delete", 92, 164, 85, 26);
  cmdClose = PlaceButton(this, u"Close", 184, 164, 85, 26);
  cmdClose->SetCancel(true);
  cmdClose->SetModalResult(mrCancel);
  List->OnClick = [this](TPersistent*) { SelectClicked(); };
  cmdDelete->OnClick = [this](TPersistent*) { DeleteSelected(); };
  Loaded();
}

void TLinkBrowser::SetEditor(TEditorView& editor) {
  // The editor is kept by pointer for the click handlers and must outlive the form.
  editor_ = &editor;
  List->Items()->Clear();
  THyperLinks& links = editor.State().Document.Links;
  for (int i = 0; i < links.Count; ++i) {
    auto* link = static_cast<TLinkItem*>(links.GetItem(i));
    // The link travels with its row, so the handlers find it from the row without searching the
    // document.
    List->Items()->AddObject(link->Record.Target, link);
  }
}

void TLinkBrowser::SelectClicked() {
  const int index = List->ItemIndex();
  // Without a selected row the index is negative, and there is no link to read.
  if (editor_ == nullptr || index < 0) return;
  const TLinkRecord& link = static_cast<TLinkItem*>(List->Items()->Objects(index))->Record;
  editor_->SelectRange(DWORD(link.Start), DWORD(link.End));
}

void TLinkBrowser::DeleteSelected() {
  const int index = List->ItemIndex();
  if (editor_ == nullptr || index < 0) return;
  // The link is deleted while its row still exists, because the row holds the pointer to it. The
  // row follows at once, so no row is left pointing to a removed link.
  editor_->State().Document.Links.Delete(static_cast<TLinkItem*>(List->Items()->Objects(index)));
  List->Items()->Delete(index);
  editor_->State().MarkModified();
}

void ShowLinkBrowser(TEditorView& editor) {
  const auto form = std::make_unique<TLinkBrowser>(Application);
  // The browser takes its colours from the editor it serves, where HyperLinkDialog uses the
  // current scheme.
  form->SetColors(PaletteOf(editor), TColor(editor.State().BackColor()), TColor(editor.State().HighColor()),
                  TColor(editor.State().ShadowColor()));
  form->SetEditor(editor);
  form->ShowModal();
}

}  // namespace vxedit

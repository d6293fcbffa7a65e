// The "Hiệu chỉnh các định dạng" dialog: a document's character and
// paragraph formats listed with a drawn sample each, changed or added
// through the format dialogs with the document laid out again after each
// change, and the entry chosen to apply. Documents that use a template see
// it read-only as "Review Formats".
#pragma once

#include "editor/dialogs/kit/DialogKit.h"
#include "editor/editing/EditorView.h"
#include "editor/resources/EditorResource.h"
#include "platform/vcl/controls/lists/ListBox.h"

namespace vxedit {

// Entries from this on name paragraph formats.
constexpr int kParagraphEntryBase = 256;

// The commands of the Modify and New menus.
enum TFormatCommand { fcCharacter = 1, fcParagraph, fcTabs, fcBorders, fcBullet };

class TFormatDlg final : public TFormatDialogForm {
 public:
  explicit TFormatDlg(TComponent* owner);

  // Lists the view's tables; Options bit 0 or a template document makes the
  // list read-only.
  void Attach(TEditorView& view, DWORD options, int layoutWidth);
  // The chosen character format's index, or 256 + the paragraph format's.
  int SelectedEntry() const;
  void SelectEntry(int item);

  void ModifyCommand(int command);
  void NewCommand(int command);
  void ListDblClick();

  TLabelW* lbFormatsCaption;
  TListBox* lbFormats;
  TLabelW* lbDescriptCaption;
  TLabelW* Descript;
  TPicButtonW* cmdModify;
  TPicButtonW* cmdNew;
  TPicButtonW* cmdApply;
  TPicButtonW* Button4;
  TStripMenuObj* mnuModify;
  TStripMenuObj* mnuNew;

 private:
  void BuildControls();
  TStripMenuObj* MakeMenu(std::initializer_list<TFormatCommand> commands);
  void PopupBelow(TStripMenuObj* menu, TControl* button);
  bool IsParagraphItem(int item) const;
  TFontItem* FontOf(int item) const;
  TParagraphItem* ParagraphOf(int item) const;
  void FillList();
  void Describe();
  void MeasureItem(int item, int& height) const;
  void DrawItem(int item, const RECT& rect);
  // The list entry measured and drawn again after its format changed.
  void Remeasure(int item);
  void Reformat() const;
  bool ModifyCharacter(TFontItem& font);
  bool ModifyParagraph(TParagraphItem& paragraph, int command);
  TEditorView* view_ = nullptr;
  int layoutWidth_ = 0;
};

// The dialog over the view's tables, modal; true with Selected set when
// the user chose an entry to apply. The view's unit follows the dialogs.
bool ModifyFormatsDialog(TEditorView& view, int& selected);

// Fills the ModifyFormats hook of EditorDialogs().
void InstallFormatsDialog();

}  // namespace vxedit

// The modeless Find and Find-and-Replace windows. They know the editor
// only as a window: they drive it with FEM_FINDTEXT, FEM_FINDFONTRUN and
// FEM_REPLACESEL and read the document's font table to offer and describe
// character formats.
#pragma once

#include <string>

#include "controls/buttons/CheckBoxW.h"
#include "controls/buttons/RadioButtonW.h"
#include "controls/labels/LabelW.h"
#include "controls/wide/CustomEditW.h"
#include "editor/editing/EditorView.h"
#include "editor/model/EditorFonts.h"
#include "platform/vcl/controls/panels/Bevel.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"

namespace vxedit {

class TFindFrm : public TDecoForm {
 public:
  explicit TFindFrm(TComponent* owner);

  void SetEditor(HWND editor, const TEditorFonts* fonts, HPALETTE palette);
  // Find next; true when found. The message shows only when asked for.
  bool FindNext(bool tellTheEnd);

  TLabelW* Label1;
  TYEditW* edFind;
  TLabelW* Label2;
  TLabelW* lbFormat;
  TCheckboxW* opMatchCase;
  TCheckboxW* opWholeWord;
  TLabelW* Label4;
  TBevel* Bevel1;
  TPicButtonW* cmdFind;
  TPicButtonW* cmdClose;
  TPicButtonW* cmdNoFormat;
  TPicButtonW* cmdFormat;
  TPicButtonW* cmdTab;

  const TEditorFonts* Fonts = nullptr;
  HPALETTE Palette = 0;
  HWND Editor = 0;
  BYTE Flags = 0;
  int FindFormat = -1;
  bool Found = false;

 protected:
  // The edit the format and tab buttons act on.
  virtual TYEditW* ActiveEdit() const { return edFind; }
  virtual void FormatClick();
  virtual void NoFormatClick();
  virtual void FoundChanged() {}
  // The format picker of the document's fonts over the edit's text; -1
  // when none was chosen.
  int PickFormat(TYEditW& edit, std::size_t previewLimit) const;

 private:
  void TabClick();
};

class TReplaceFrm final : public TFindFrm {
 public:
  explicit TReplaceFrm(TComponent* owner);

  void SetColorStyle(BYTE style) { ColorStyle = style; }
  void SetExistingFormatOnly(bool on);
  void Replace();
  // The count of replacements.
  int ReplaceAll();

  TLabelW* Label3;
  TYEditW* edReplace;
  TLabelW* Label5;
  TLabelW* lbRepFormat;
  TRadioButtonW* opExist;
  TRadioButtonW* opNew;
  TPicButtonW* cmdReplace;
  TPicButtonW* cmdRepAll;

  TCharFormat ReplaceFormat;
  bool ReplaceFormatSet = false;
  BYTE ColorStyle = 0;

 protected:
  TYEditW* ActiveEdit() const override { return active_; }
  void FormatClick() override;
  void NoFormatClick() override;
  void FoundChanged() override { cmdReplace->SetEnabled(Found); }

 private:
  void Arrange();
  TYEditW* active_;
};

// Opens the window for the editor, modeless; closing it frees it.
void OpenFindWindow(TEditorView& editor, bool replace);

}  // namespace vxedit

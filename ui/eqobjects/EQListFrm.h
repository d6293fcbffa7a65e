// The equation list dialog: the author types a formula or an expression in
// the document (equations through F4), adds it to the list of entries, and
// names the correct one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/labels/LabelW.h"
#include "controls/scheme/ColorManager.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"
#include "ui/edithost/CustomFormatEditor.h"
#include "ui/eqobjects/EqListData.h"

namespace vxeqobjects {

// The font new lists start with, changed by the dialog's font button:
// initially "Palatino Linotype", 11 points.
struct TListFont {
  std::string Face = "Palatino Linotype";
  int Size = 11;
};
TListFont& ProcessListFont();

class TEQListFrm final : public TDecoForm {
 public:
  static constexpr int kWidth = 724;
  static constexpr int kHeight = 331;

  explicit TEQListFrm(TComponent* owner);

  // Font, entries and the correct one.
  void LoadFrom(const TEqListData& data);
  TEqListData Data() const;

  TListBox* List() const { return list_; }
  vxhosts::TFormatEditor* Doc() const { return doc_; }
  TAdvSpinEdit* EdCorrect() const { return edCorrect_; }
  TPicButtonW* CmdAdd() const { return cmdAdd_; }
  TPicButtonW* CmdDelete() const { return cmdDelete_; }
  TPicButtonW* CmdFont() const { return cmdFont_; }
  TPicButtonW* CmdEquation() const { return cmdEquation_; }
  TPicButtonW* CmdOK() const { return cmdOK_; }
  TPicButtonW* CmdCancel() const { return cmdCancel_; }
  const std::vector<std::u16string>& Entries() const { return entries_; }

  // The buttons' work.
  void AddEntry();
  void DeleteEntry();
  void ChooseFont();
  void InsertEquation();

 private:
  TAdvPanel* PlacePanel(int left, int top, int width, int height);
  TPicButtonW* PlaceButton(const char16_t* caption, int left, int top, int width);
  void PrepareDoc();
  void FillList();
  void SetCorrectRange();
  void DrawListItem(int index, const RECT& rect, bool selected);
  void PaintPanelFrame(TAdvPanel* panel);

  TAdvPanel* panList_;
  TListBox* list_;
  TAdvPanel* panDoc_;
  TAdvScrollbar* scDoc_;
  vxhosts::TFormatEditor* doc_;
  TAdvSpinEdit* edCorrect_;
  TPicButtonW* cmdAdd_;
  TPicButtonW* cmdDelete_;
  TPicButtonW* cmdFont_;
  TPicButtonW* cmdOK_;
  TPicButtonW* cmdCancel_;
  TPicButtonW* cmdEquation_;
  TColorManager* mainColor_;
  std::unique_ptr<TFont> listFont_;
  std::vector<std::u16string> entries_;
};

// Opens the dialog modally in the host dialog colours, on start when given;
// the edited list on OK, nothing otherwise.
std::optional<TEqListData> EditEqList(const TEqListData* start);

}  // namespace vxeqobjects

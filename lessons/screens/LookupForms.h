// The two look-up tables opened from the main window: the irregular verbs
// and the word families. Both are caption-less modal dialogs over a
// picture-library background with a sorted, owner-drawn list in columns
// and a search edit that selects the first line starting with its text.
#pragma once

#include <vector>

#include "controls/lists/AdvListBox.h"
#include "controls/scheme/ColorManager.h"
#include "controls/std/VietEdit.h"
#include "controls/tools/AdvPanel.h"
#include "platform/vcl/forms/Forms.h"
#include "ui/backgrounds/DibBackground.h"
#include "ui/buttons/DexButton.h"
#include "ui/caption/CaptionWnd.h"
#include "ui/data/ODFComponents.h"

namespace lessons {

struct TLookupLayout;

class TLookupForm final : public TForm {
 public:
  // reference is cleared when the dialog is destroyed.
  TLookupForm(TComponent* owner, const TLookupLayout& layout, TForm*& reference);
  ~TLookupForm() override;

  TDibBackground* Background;
  TCaptionWnd* MainCap;
  TDexButton* btnClose;
  TAdvPanel* panBack;
  TAdvListBox* VerbList;
  TAdvScrollbar* scList;
  TVietEdit* edVerb;
  TColorManager* ColorManager1;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  void FillList(TODFObj& table);
  void VerbListDrawItem(int index, const RECT& rect, TOwnerDrawState state);
  void edVerbChange();
  void DrawBackgroundAt(TCanvas& canvas, int x, int y);

  const TLookupLayout& layout_;
  TForm*& reference_;
};

// The dialogs, made on the main window's first click.
TForm* MakeIrrVerbForm(TComponent* owner, TForm*& reference);
TForm* MakeWordFamilyForm(TComponent* owner, TForm*& reference);

}  // namespace lessons

/*
 * Lets the user split a lesson's words between two lists and returns the record numbers of the
 * right one. Init fills the left list from the vocabulary table and moves the chosen words across;
 * buttons and double clicks then go through MoveWord or MoveAll. Each list item carries its record
 * number as item data, which is what acceptance collects, so the text serves only for display. The
 * full word list is kept in all_, because MoveAll rebuilds a list from it.
 */
#include "lessons/app/dialogs/WordChooser.h"

#include <algorithm>

#include "foundation/widetext/UnicodeFunctions.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/data/MainData.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 500;
constexpr int kBarWidth = 16;

}  // namespace

TPChooseWordFrm::TPChooseWordFrm(TComponent* owner)
    : TPictureForm(owner, "IMGCHOOSEWORD", kWidth, kHeight, poMainFormCenter, {575, 3}) {
  Font()->SetHeight(-11);
  MainCaption->SetBounds(0, 0, kWidth, 54);
  MainCaption->SetFlatButton(true);
  btnClose->OnClick = [this](TPersistent*) { SetModalResult(mrCancel); };

  panNonChoose = PlaceControl<TAdvPanel>(this, this, 5, 55, 199, 402);
  lstOriginVoc = WordList(panNonChoose, scListGram);
  panChoose = PlaceControl<TAdvPanel>(this, this, 397, 55, 199, 402);
  lstChooseVoc = WordList(panChoose, AdvScrollbar1);

  btnChooseWord = ActionButton("BTNCHOOSEWORD", 228, 139);
  btnChooseAll = ActionButton("BTNCHOOSEALL", 227, 191);
  btnDelWord = ActionButton("BTNDELWORD", 212, 267);
  btnDelAll = ActionButton("BTNDELALL", 212, 315);
  btnChapNhan = ActionButton("BTNCHAPNHAN", 219, 415);
  btnChooseWord->OnClick = [this](TPersistent*) { MoveWord(*lstOriginVoc, *lstChooseVoc); };
  btnDelWord->OnClick = [this](TPersistent*) { MoveWord(*lstChooseVoc, *lstOriginVoc); };
  btnChooseAll->OnClick = [this](TPersistent*) { MoveAll(*lstOriginVoc, *lstChooseVoc); };
  btnDelAll->OnClick = [this](TPersistent*) { MoveAll(*lstChooseVoc, *lstOriginVoc); };
  btnChapNhan->OnClick = [this](TPersistent*) { btnChapNhanClick(); };
  lstOriginVoc->OnDblClick = [this](TPersistent*) {
    // MoveWord falls back to the first word when nothing is selected; this test keeps a double
    // click without a selection from moving one.
    if (lstOriginVoc->ItemIndex() >= 0) MoveWord(*lstOriginVoc, *lstChooseVoc);
  };
  lstChooseVoc->OnDblClick = [this](TPersistent*) {
    if (lstChooseVoc->ItemIndex() >= 0) MoveWord(*lstChooseVoc, *lstOriginVoc);
  };
}

TDexButton* TPChooseWordFrm::ActionButton(const char* picture, int left, int top) {
  TDexButton* button = PictureButton(this, this, picture, {left, top});
  button->SetColors(0, TColor(PALETTERGB(172, 172, 172)), TColor(PALETTERGB(212, 238, 200)),
                    TColor(PALETTERGB(120, 204, 82)));
  return button;
}

// Builds the scroll bar first and hands it back through the reference, since the list is attached
// to it at the end. Both get the panel as parent: the bar takes the right edge and the list the
// rest.
TUAdvListControl* TPChooseWordFrm::WordList(TAdvPanel* panel, TAdvScrollbar*& bar) {
  bar = new TAdvScrollbar(this);
  bar->SetParent(panel);
  bar->SetWidth(kBarWidth);
  bar->SetAlign(alRight);
  bar->SetVisible(false);
  if (MainFrm != nullptr) MainFrm->SkinScrollbar(*bar, *this);
  auto list = new TUAdvListControl(this);
  list->SetParent(panel);
  list->SetAlign(alClient);
  list->Font()->SetName("Times New Roman");
  list->Font()->SetHeight(-15);
  list->SetIndent(25);
  list->SetNumberColor(TColor(PALETTERGB(0, 116, 0)));
  list->SetShowNumber(true);
  list->SetShowLines(true);
  list->SetColors(0, TColor(PALETTERGB(234, 234, 234)), TColor(PALETTERGB(236, 236, 236)),
                  TColor(PALETTERGB(255, 102, 192)));
  list->SetLockColor(true);
  list->SetOwnerDrawBackground(true);
  list->OnDrawBackground = [this, list](TPersistent*, TCanvas* canvas) { DrawPicture(*canvas, *list); };
  list->SetScrollbar(bar);
  return list;
}

void TPChooseWordFrm::Init(const std::vector<std::int32_t>& chosen, const std::vector<std::int32_t>& all) {
  all_ = all;
  FillWithAll(*lstOriginVoc);
  // The loop runs only when the two vectors differ in length; with equal lengths every word stays
  // on the left. For all = 4, 7, 9 and chosen = 7, the left list ends as 4, 9 and the right as 7.
  if (chosen.size() != all.size()) {
    // The index advances only past words that stay. Moving one deletes it, so the next word slides
    // into the same index and would be skipped by an increment.
    for (int i = 0; i < lstOriginVoc->Count();) {
      if (std::find(chosen.begin(), chosen.end(), lstOriginVoc->ItemData(i)) == chosen.end()) {
        ++i;
        continue;
      }
      // MoveWord works on the selected item, so the word found has to be selected first.
      lstOriginVoc->SetItemIndex(i);
      MoveWord(*lstOriginVoc, *lstChooseVoc);
    }
  }
  for (TUAdvListControl* list : {lstOriginVoc, lstChooseVoc})
    if (list->Count() > 0) list->SetItemIndex(0);
}

void TPChooseWordFrm::FillWithAll(TUAdvListControl& list) {
  TODFObj& table = *MainData->odfVoc;
  table.SetActive(true);
  // Returns before Clear, so a table that does not open leaves the list as it was.
  if (!table.Active()) return;
  TODFFile& file = *table.Table();
  list.Clear();
  // Layout is held back while the words are added and switched on again after the last one.
  list.SetAutoRelayout(false);
  for (const std::int32_t record : all_) {
    // Record numbers start at 1; one outside the table is skipped, which can make the list shorter
    // than all_.
    if (record < 1 || record > file.RecordCount()) continue;
    file.GotoRecord(record);
    const char* word = file.FieldAsString("WORD");
    std::u16string text;
    EntityStrToWide(word != nullptr ? word : "", text);
    list.AddObject(text.c_str(), record);
  }
  if (list.Count() > 0) list.SetItemIndex(0);
  list.SetAutoRelayout(true);
  table.SetActive(false);
}

// Moves the selected word, or the first when none is selected, to the end of the other list and
// selects it there.
void TPChooseWordFrm::MoveWord(TUAdvListControl& from, TUAdvListControl& to) {
  if (from.Count() == 0) return;
  if (from.ItemIndex() < 0) from.SetItemIndex(0);
  const int index = from.ItemIndex();
  const WCHAR* text = from.Strings(index);
  // The text is copied into a string of its own before either list changes, so it does not depend
  // on the source item that is deleted below.
  const std::u16string word = text != nullptr ? text : u"";
  to.AddObject(word.c_str(), from.ItemData(index));
  from.Delete(index);
  // When the deletion leaves no selection, the last remaining word takes it, so repeated presses
  // can empty the list from the bottom.
  if (from.ItemIndex() < 0 && from.Count() > 0) from.SetItemIndex(from.Count() - 1);
  to.SetItemIndex(to.Count() - 1);
}

void TPChooseWordFrm::MoveAll(TUAdvListControl& from, TUAdvListControl& to) {
  if (from.Count() == 0) return;
  // Refilling from all_ puts the words back in lesson order: if 9 was moved alone before 4 and 7,
  // the target still ends as 4, 7, 9.
  FillWithAll(to);
  from.Clear();
  from.Relayout();
}

void TPChooseWordFrm::btnChapNhanClick() {
  // With no word chosen the dialog stays open and the previous result is kept.
  if (lstChooseVoc->Count() == 0) return;
  result_.clear();
  for (int i = 0; i < lstChooseVoc->Count(); ++i) result_.push_back(lstChooseVoc->ItemData(i));
  SetModalResult(mrOk);
}

}  // namespace lessons

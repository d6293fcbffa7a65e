#include "lessons/app/lesson/TitleList.h"

#include <string>

#include "foundation/widetext/UnicodeFunctions.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "tabledb/files/ODFFile.h"
#include "ui/data/ODFComponents.h"

namespace lessons {

TTitleList::TTitleList(TScreenBuilder& build, TNames names, int indent, bool loneShown,
                       std::function<void(std::int32_t record)> open)
    : loneShown_(loneShown) {
  Panel = build.Panel(names.panel);
  SetArea(*Panel, kTitleListArea);
  Panel->OnPaint = [&build, panel = Panel](TPersistent* sender) {
    build.PaintGrammarBackground(sender, *panel->Canvas());
  };
  const int height = kTitleListArea.bottom - kTitleListArea.top,
            width = kTitleListArea.right - kTitleListArea.left;
  Scrollbar = build.Scrollbar(Panel, names.scrollbar, width, height);
  List = PlaceControl<TUAdvListControl>(&build.Screen(), Panel, 0, 0, width - kScrollbarWidth, height);
  List->SetName(names.list);
  List->SetIndent(indent);
  List->SetOwnerDrawBackground(true);
  List->OnDrawBackground = [&build](TPersistent* sender, TCanvas* canvas) {
    build.PaintGrammarBackground(sender, *canvas);
  };
  List->SetScrollbar(Scrollbar);
  List->OnChanged = [list = List, open](TPersistent*) {
    if (list->ItemIndex() >= 0) open(list->ItemData(list->ItemIndex()));
  };
}

void TTitleList::Show(bool down, TODFObj& table, const TRecordList& numbers) {
  Panel->SetVisible(down);
  if (!down) return;
  List->SetItemIndex(-1);
  if (List->Count() == 0) Fill(table, numbers);
  if (List->Count() > 0) List->SetItemIndex(0);
  if (!loneShown_ && List->Count() == 1) Panel->SetVisible(false);
}

void TTitleList::Fill(TODFObj& table, const TRecordList& numbers) {
  List->SetIndent(TitleIndent(List->Indent(), numbers.size()));
  table.SetActive(true);
  if (!table.Active()) return;
  List->SetItemIndex(-1);
  List->Clear();
  List->SetAutoRelayout(false);
  TODFFile& file = *table.Table();
  for (const std::int32_t number : numbers) {
    if (!ValidRecord(file, number)) continue;
    file.GotoRecord(number);
    const char* title = file.FieldAsString("TITLE");
    std::u16string text;
    EntityStrToWide(title != nullptr ? title : "", text);
    List->AddObject(text.c_str(), number);
  }
  List->SetAutoRelayout(true);
  table.SetActive(false);
}

}  // namespace lessons

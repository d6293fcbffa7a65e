/*
 * Builds both look-up dialogs from one class, with a TLookupLayout giving the places, fields and
 * colours in which they differ. The constructor makes the controls and hooks up their events; the
 * picture, the list's scroll bar and the records follow in OnCreate, which AfterConstruction sets
 * off. FillList joins each record's fields with tabs into one list line, and VerbListDrawItem
 * splits that line again to draw its columns. The search works on the same lines, so it finds by
 * the first field even where that is not drawn.
 */
#include "lessons/screens/LookupForms.h"

#include "controls/labels/AdvLabel.h"
#include "foundation/drawing/ScopedPen.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "graphics/device/PackedDibDrawing.h"
#include "lessons/data/MainData.h"
#include "lessons/screens/BracketText.h"
#include "lessons/screens/PictureForm.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"
#include "platform/windows/window/WindowStyles.h"

namespace lessons {

// Where a dialog's parts go and what it lists.
struct TLookupLayout {
  int Width, Height;
  int Picture;
  bool ListBold;
  RECT PanBack;
  RECT List;  // on panBack; the bar stands right of it
  // Left edges of the column panels, in the dialog's list coordinates; the
  // first column shows the second field (the verb).
  std::vector<int> Columns;
  // Table fields in the order they are joined into a line. OnCreate also picks the table by their
  // number: three names read odfIVerb, any other number odfWordFamily.
  std::vector<const char*> Fields;
  // The first field only orders and finds the lines.
  bool FirstFieldHidden;
  int SearchTop;
  int EditLeft;
  const char16_t* EditHint;
  TColor SchemeHigh;
};

namespace {

constexpr char kPictureLibrary[] = "Velmorax9.dil";
constexpr int kCaptionHeight = 27;

const TLookupLayout kIrrVerbs{420,
                              300,
                              3,
                              true,
                              {2, 28, 2 + 417, 28 + 238},
                              {0, 24, 403, 24 + 214},
                              {0, 116, 262},
                              {"Word", "Past", "PP"},
                              false,
                              276,
                              121,
                              u"Nhập động từ cần tra",
                              TColor(PALETTERGB(224, 236, 250))};

// Five fields for four columns: MAIN is hidden, so the column at 0 shows VERB and the one at 158
// shows NOUN.
const TLookupLayout kWordFamilies{750,
                                  400,
                                  1,
                                  false,
                                  {2, 49, 2 + 747, 49 + 321},
                                  {0, 6, 731, 6 + 311},
                                  {0, 158, 359, 551},
                                  {"MAIN", "VERB", "NOUN", "ADJ", "ADVERB"},
                                  true,
                                  376,
                                  117,
                                  u"Nhập từ cần tra",
                                  TColor(PALETTERGB(108, 188, 254))};

// Gives exactly count fields: missing ones are empty, and text after the last wanted one is
// dropped.
std::vector<std::string> SplitTabs(const std::string& line, std::size_t count) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (fields.size() < count) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(start <= line.size()
                         ? line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)
                         : "");
    // One past the end means nothing is left, while a start equal to the size is the empty field
    // after a final tab. For "go", a tab and "went" with count 3, the third field is empty because
    // start is 8 and the size 7.
    start = tab == std::string::npos ? line.size() + 1 : tab + 1;
  }
  return fields;
}

}  // namespace

// Both layout and reference are kept as references and used after the constructor returns, so what
// they name must outlive the dialog.
TLookupForm::TLookupForm(TComponent* owner, const TLookupLayout& layout, TForm*& reference)
    : TForm(owner), layout_(layout), reference_(reference) {
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetClientWidth(layout.Width);
  SetClientHeight(layout.Height);
  Font()->SetName("Arial");
  Font()->SetHeight(-11);
  Font()->SetStyle(TFontStyles{fsBold});
  SetShowHint(true);

  Background = PlaceControl<TDibBackground>(this, this, 0, 0, layout.Width, layout.Height);

  MainCap = PlaceControl<TCaptionWnd>(this, this, 0, 0, layout.Width, kCaptionHeight);
  MainCap->SetSysButtons(TCaptionButtons{});
  MainCap->SetGradient(false);
  MainCap->Font()->SetName("Arial");
  MainCap->Font()->SetHeight(-16);
  MainCap->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
  MainCap->Font()->SetColor(clWhite);
  MainCap->OnPaint = [this](TPersistent*) { DrawBackgroundAt(*MainCap->Canvas(), 0, 0); };

  btnClose = PictureButton(this, MainCap, "BTNCLOSE", {layout.Width - 24, 4}, u"Close");
  btnClose->OnClick = [this](TPersistent*) { Close(); };

  const RECT& back = layout.PanBack;
  panBack = PlaceControl<TAdvPanel>(this, this, back.left, back.top, back.right - back.left,
                                    back.bottom - back.top);
  panBack->OnPaint = [this](TPersistent*) {
    // The shift brings the part of the picture behind the panel to the panel's own origin: a panel
    // at 2, 28 draws the picture at -2, -28.
    DrawBackgroundAt(*panBack->Canvas(), -panBack->Left(), -panBack->Top());
  };

  const RECT& list = layout.List;
  VerbList = PlaceControl<TAdvListBox>(this, panBack, list.left, list.top, list.right - list.left,
                                       list.bottom - list.top);
  // Sorting goes by the whole line, which begins with the first field, so the records may be added
  // in any order.
  VerbList->SetSorted(true);
  VerbList->SetStyle(lbOwnerDrawFixed);
  VerbList->SetItemHeight(18);
  VerbList->SetIntegralHeight(true);
  VerbList->SetColor(TColor(PALETTERGB(255, 255, 236)));
  VerbList->SetBorderStyle(bsNone);
  if (!layout.ListBold) VerbList->Font()->SetStyle(TFontStyles{});
  VerbList->OnDrawItem = [this](TPersistent*, int index, const RECT& rect, TOwnerDrawState state) {
    VerbListDrawItem(index, rect, state);
  };
  // The bar is 14 wide, so the list's right edge plus 14 must fit in the panel: 403 + 14 fills the
  // verbs' 417, and 731 + 14 leaves 2 of the families' 747.
  scList = PlaceControl<TAdvScrollbar>(this, panBack, list.right, list.top, 14, list.bottom - list.top);

  PlaceControl<TAdvLabel>(this, this, 8, layout.SearchTop + 2, 71, 16)->SetCaption("Search verb");

  edVerb = PlaceControl<TVietEdit>(this, this, layout.EditLeft, layout.SearchTop, 142, 18);
  edVerb->SetFlat(true);
  edVerb->SetFlatShadow(true);
  edVerb->SetBorderStyle(bsNone);
  // The verbs are English: the international keyboard, whose digits mark
  // the letters of Western languages ("e2" gives "è").
  edVerb->SetKeyType(evInternational);
  edVerb->SetHint(WideToEntityStr(layout.EditHint));
  edVerb->OnChange = [this](TPersistent*) { edVerbChange(); };

  ColorManager1 = new TColorManager(this);
  ColorManager1->SetColors(0, TColor(PALETTERGB(192, 214, 244)), layout.SchemeHigh,
                           TColor(PALETTERGB(144, 182, 236)));
  // The scheme gives a flat edit its pale back colour; the search field
  // stays white on it.
  edVerb->SetColor(clWhite);
  OnShow = [this](TPersistent*) { edVerb->SetFocus(); };
  // Without this, Escape would go to the search edit, which has the focus, and not to the form.
  SetKeyPreview(true);
  OnKeyDown = [this](TPersistent*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) Close();
  };
  OnCreate = [this](TPersistent*) {
    Background->SetPath(DataFolder);
    Background->SetFilename(kPictureLibrary);
    Background->SetIndex(layout_.Picture);
    Background->SetActive(true);
    SetColor(ColorManager1->BackColor());
    VerbList->SetScrollbar(scList);
    FillList(layout_.Fields.size() == 3 ? *MainData->odfIVerb : *MainData->odfWordFamily);
  };
}

TLookupForm::~TLookupForm() { reference_ = nullptr; }

void TLookupForm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  // Replaces the whole style the base class chose, which leaves no system caption or border;
  // WS_CLIPCHILDREN keeps the form's painting off its child controls.
  params.Style = WS_POPUP | WS_CLIPCHILDREN;
}

void TLookupForm::Dispatch(TMessage& message) {
  // The wheel turned over the dialog's other parts (its caption, the search
  // edit, its picture) comes up here: it scrolls the table.
  if (message.Msg == WM_MOUSEWHEEL) {
    VerbList->Perform(WM_MOUSEWHEEL, message.WParam, message.LParam);
    return;
  }
  TForm::Dispatch(message);
  if (message.Msg == WM_ACTIVATE) MainCap->Invalidate();
}

void TLookupForm::FillList(TODFObj& table) {
  table.SetActive(true);
  // A table that does not open leaves the list empty.
  if (!table.Active()) return;
  TODFFile& file = *table.Table();
  for (std::int32_t record = 1; record <= file.RecordCount(); ++record) {
    file.GotoRecord(record);
    std::string line;
    for (const char* field : layout_.Fields) {
      // The comparison with the first field adds the tab even when the fields so far were empty.
      // Otherwise a record with an empty first field would show its second one in the wrong
      // column.
      if (!line.empty() || field != layout_.Fields.front()) line += '\t';
      const char* text = file.FieldAsString(field);
      line += text != nullptr ? text : "";
    }
    VerbList->Items()->Add(line);
  }
  table.SetActive(false);
}

void TLookupForm::DrawBackgroundAt(TCanvas& canvas, int x, int y) {
  if (Background->Picture() != 0) PutDIB(canvas.Handle(), x, y, Background->Picture(), 0);
}

void TLookupForm::VerbListDrawItem(int index, const RECT& rect, TOwnerDrawState state) {
  if (index < 0) return;
  TCanvas& canvas = *VerbList->Canvas();
  canvas.Brush()->SetColor(state.Contains(odSelected) ? ColorManager1->HighColor() : VerbList->Color());
  canvas.FillRect(rect);
  // A clear brush lets the texts stand on the row colour just filled in, without boxes of their
  // own.
  canvas.Brush()->SetStyle(bsClear);
  // Each row starts again from the list's font, as drawing the row before changed the canvas's
  // colour.
  canvas.Font()->Assign(VerbList->Font());
  // Missing pieces of a short line draw as empty.
  const std::vector<std::string> fields = SplitTabs(VerbList->Items()->Strings(index), layout_.Fields.size());
  const std::size_t first = layout_.FirstFieldHidden ? 1 : 0;
  if (!layout_.FirstFieldHidden) canvas.Font()->SetColor(TColor(RGB(255, 0, 0)));
  canvas.TextOut(layout_.Columns[0] + rect.left + 2, rect.top + 1, fields[first]);
  canvas.Font()->SetColor(layout_.FirstFieldHidden ? VerbList->Font()->Color() : clBlack);
  for (std::size_t column = 1; column < layout_.Columns.size(); ++column)
    DrawBracketText(canvas, layout_.Columns[column] + rect.left + 4, rect.top + 1, "Times New Roman",
                    fields[first + column]);
  const TScopedPen pen(canvas.Handle(), ColorToRGB(ColorManager1->ShadColor()));
  // Dividers stand at the left of each column but the first. LineTo leaves out its end point, so a
  // line stays within its row.
  for (std::size_t column = 1; column < layout_.Columns.size(); ++column) {
    MoveToEx(canvas.Handle(), layout_.Columns[column], rect.top, nullptr);
    LineTo(canvas.Handle(), layout_.Columns[column], rect.bottom);
  }
}

void TLookupForm::edVerbChange() {
  const std::string text = edVerb->Text();
  // Clearing the edit keeps the selected line, and so does a text that no line starts with.
  if (text.empty()) return;
  // The -1 starts the search at the first line, and case does not matter. The widened string is a
  // temporary that lives until Perform has returned.
  const LRESULT found =
      VerbList->Perform(LB_FINDSTRING, WPARAM(-1), LPARAM(edVerb->TextCodec().Widen(text).c_str()));
  if (found != LB_ERR) VerbList->SetItemIndex(int(found));
}

// Construction alone does not run OnCreate, hence the call to AfterConstruction once the object is
// whole. The reference is only passed on here; the caller gets the form as the result.
TForm* MakeIrrVerbForm(TComponent* owner, TForm*& reference) {
  auto form = new TLookupForm(owner, kIrrVerbs, reference);
  form->AfterConstruction();
  return form;
}

TForm* MakeWordFamilyForm(TComponent* owner, TForm*& reference) {
  auto form = new TLookupForm(owner, kWordFamilies, reference);
  form->AfterConstruction();
  return form;
}

}  // namespace lessons

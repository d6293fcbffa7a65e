/*
 * Runs the vocabulary part of a lesson screen: two owner-drawn lists that speak a clicked word,
 * and two scene games that show the meaning of one word at a time. ShowSection opens on a list;
 * the part buttons then lead to ShowVocabularyPart, which fills a list when it is empty or starts
 * a game. List items carry their record number as data, and tables are open just while WithTable
 * runs. Both games share one word list and one index, which runs on from game to game, and events
 * from the scene bring the next word. An accepted choice of words replaces that list and restarts
 * a game.
 */
#include "lessons/app/vocabulary/VocabularySection.h"

#include <algorithm>

#include "controls/dex/DexPicture.h"
#include "foundation/widetext/UnicodeFunctions.h"
#include "graphics/exports/DibObjectExports.h"
#include "lessons/app/dialogs/WordChooser.h"
#include "lessons/app/shell/MainForm.h"
#include "lessons/app/vocabulary/VocabularyItems.h"
#include "lessons/data/MainData.h"
#include "lessons/screens/PictureForm.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/core/SysUtils.h"
#include "scenes/exports/ScriptExports.h"
#include "support/wave/KRWave.h"
#include "tabledb/files/ODFFile.h"

namespace lessons {

namespace {

// The list panels and the game panels share this one place, 555 by 410, so showing one part means
// hiding the others. MakeGame gives the players the same size.
constexpr RECT kPartPlace{190, 58, 190 + 555, 58 + 410};
constexpr POINT kButtonsPlace{6, 80};
// The sound panel's place on the lesson screen, 20 pixels in.
constexpr POINT kChooseWordsPlace{179 + 20, 474};
constexpr int kBarWidth = 16;
// Added to each measured text: a widest text of 40 pixels makes a column of 52, and an empty
// column still takes 12.
constexpr int kColumnGap = 12;
// Where a scene without the meaning object leaves the panel.
constexpr RECT kMeaningPlace{16, 300, 16 + 320, 300 + 96};

// The object information record: XPos, YPos, Width and Height are 16-bit.
constexpr std::size_t kInfoXPos = 781, kInfoYPos = 783, kInfoWidth = 796, kInfoHeight = 798;

// The list a column's text is measured and drawn with.
enum class TListKind { Glossary, WordForm };

// These colours hold blue in the high byte and red in the low one: 0x0000C0 is a dark red,
// 0xC00000 a dark blue.
const TColor kWordColor = TColor(0x0000C0);
const TColor kHeadingColor = TColor(0x02FE0000);
const TColor kPronunciationColor = TColor(0xC00000);
const TColor kSelectionFrame = TColor(0x029D9D9D);

// MeasureItem and DrawItem both take their fonts from here; a font changed in just one of them
// would make the text run out of its column. The last column, the meaning, is measured and drawn
// with the font of column 1.
void SetColumnFont(TFont& font, TListKind kind, int column, bool heading) {
  if (column >= 2) {
    font.SetName("Lucida Sans Unicode");
    font.SetSize(10);
    font.SetStyle({});
    return;
  }
  font.SetName("Times New Roman");
  font.SetSize(11);
  const bool bold = column == 0 && (kind == TListKind::Glossary || heading);
  font.SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
}

// Covers the four columns that end in a TAB. In the word-form list, data of 0 marks a heading,
// which gets its own colour in the first column.
TColor ColumnColor(TListKind kind, int column, std::int32_t data) {
  if (column >= 2) return kPronunciationColor;
  if (column == 1) return clBlack;
  if (kind == TListKind::Glossary) return kWordColor;
  return data > 0 ? kWordColor : kHeadingColor;
}

// Measures with the font selected in dc at the time. The length is passed along because the text
// is a slice of an item and has no closing zero.
int TextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), int(text.size()), &size);
  return size.cx;
}

// Tells the lists apart by identity: a list other than lstVoc counts as the word-form list.
TListKind KindOf(const TUAdvListControl& list, const TVocabularySection& section) {
  return &list == section.lstVoc ? TListKind::Glossary : TListKind::WordForm;
}

std::u16string Decoded(const char* text) {
  std::u16string wide;
  EntityStrToWide(text != nullptr ? text : "", wide);
  return wide;
}

// Takes off blanks at both ends, but no TABs: "  adj " starts at 2 and ends at 4, which leaves
// "adj". Null and text of blanks alone give an empty string.
std::string Trimmed(const char* text) {
  std::string value = text != nullptr ? text : "";
  const auto first = value.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// Reads the whole memo to learn whether it holds anything. The block belongs to the caller, so it
// is freed here; an empty memo counts as none.
bool HasMemo(TODFFile& file, const char* field) {
  std::int32_t count = 0;
  const HGLOBAL block = file.GetMemoData(field, &count);
  if (block == 0) return false;
  GlobalFree(block);
  return count > 0;
}

// Runs body with table open; nothing when it cannot be opened.
template <class Body>
void WithTable(TODFObj& table, Body body) {
  // The table is closed after body even if it was open before, so calls on the same table must not
  // be nested.
  table.SetActive(true);
  if (!table.Active()) return;
  body(*table.Table());
  table.SetActive(false);
}

// Records count from 1. A heading's item data of 0 fails this test, which is what keeps SpeakItem
// from reading a record for it.
bool HasRecord(TODFFile& file, std::int32_t record) { return record >= 1 && record <= file.RecordCount(); }

HWND NotificationWindow() { return MainFrm != nullptr ? MainFrm->Handle() : 0; }

}  // namespace

// What the shared game code needs to know of one game. The reference members are bound to the
// section's own pointers while these are still unset; MakeGame then fills the controls in through
// them, so both sides see the same ones. Pronunciation is a plain pointer that stays null for the
// second game.
struct TVocabularySection::TGame {
  const char* SceneFile;
  TAdvPanel*& Panel;
  vxhosts::TDibanWindow*& Player;
  TAdvPanel*& Meaning;
  TLabel*& Kind;
  TLabelW*& Vietnamese;
  TLabelW* Pronunciation = nullptr;
};

// The word list is copied for the games and then moved into the glossary's list, so gameWords_
// must be declared before glossaryWords_ in the class: members are initialised in that order,
// whatever the order written here. The glossary's list keeps the lesson's order while the games
// shuffle theirs.
TVocabularySection::TVocabularySection(TWinControl* screen, std::vector<std::int32_t> gameWords,
                                       std::vector<std::int32_t> wordForms)
    : TComponent(screen),
      PlayWordSound(KRPlaySound),
      screen_(screen),
      gameWords_(gameWords),
      glossaryWords_(std::move(gameWords)),
      wordForms_(std::move(wordForms)),
      imgSound_(new TDEXBitmap),
      game1_(new TGame{"VocGame1.dad", panVocGame1, DibbanVocGame1, panMeaningVocGame1, lblVocGame1Kind,
                       lblVocGame1VietNamese}),
      game2_(new TGame{"VocGame2.dad", panVocGame2, DibbanVocGame2, panMeaningVocGame2, lblVocGame2Kind,
                       lblVocGame2VietNamese}) {
  imgSound_->LoadFromResourceName(0, "IMGSOUND");
  panVocButtons = PlaceControl<TAdvPanel>(this, screen, kButtonsPlace.x, kButtonsPlace.y, 170, 190);
  panVocButtons->SetVisible(false);
  panVocButtons->OnPaint = [this](TPersistent*) {
    PaintScreenBackground(*panVocButtons, *panVocButtons->Canvas());
  };
  btnWordForm = PartButton("BTNWORDFORM", 0);
  btnGlossary = PartButton("BTNGLOSSARY", 46);
  btnGame1 = PartButton("BTNGAME1", 92);
  btnGame2 = PartButton("BTNGAME2", 138);
  // ShowSection reads this visibility to choose the first part, so a lesson without word forms
  // opens on the glossary.
  btnWordForm->SetVisible(!wordForms_.empty());

  const auto panel = [&](TAdvPanel*& part) {
    part = PlaceControl<TAdvPanel>(this, screen, kPartPlace.left, kPartPlace.top,
                                   kPartPlace.right - kPartPlace.left, kPartPlace.bottom - kPartPlace.top);
    part->SetVisible(false);
    // Captures a copy of the pointer, so it has to follow the assignment above.
    part->OnPaint = [this, part](TPersistent*) { PaintScreenBackground(*part, *part->Canvas()); };
  };
  panel(panVocList);
  lstVoc = MakeList(panVocList, scList, "Microsoft Sans Serif", vocColumns_);
  panel(panWordFormList);
  lstWordForm = MakeList(panWordFormList, scWordForm, "Times New Roman", wordFormColumns_);
  panel(panVocGame1);
  panel(panVocGame2);
  MakeGame(*game1_);
  MakeGame(*game2_);
  // The label needs the meaning panel as its parent, so it comes after MakeGame, and PlaceLabels
  // must find it set to leave a row for it.
  lblVocGame1Pronunc = new TLabelW(this);
  lblVocGame1Pronunc->SetParent(panMeaningVocGame1);
  lblVocGame1Pronunc->SetTransparent(true);
  lblVocGame1Pronunc->Font()->SetName("Lucida Sans Unicode");
  lblVocGame1Pronunc->Font()->SetHeight(-13);
  game1_->Pronunciation = lblVocGame1Pronunc;
  PlaceLabels(*game1_);
  PlaceLabels(*game2_);

  btnChooseWords = PictureButton(this, screen, "BTNCHOOSEWORDS", kChooseWordsPlace);
  btnChooseWords->SetVisible(false);
  btnChooseWords->OnClick = [this](TPersistent*) { ChooseWords(); };
}

// Stands in this file because TGame is a complete type only here.
TVocabularySection::~TVocabularySection() = default;

// The handler passes the button itself, which is how ShowVocabularyPart knows the part.
// panVocButtons must already exist.
TDexButton* TVocabularySection::PartButton(const char* picture, int top) {
  TDexButton* button = PictureButton(this, panVocButtons, picture, {0, top});
  button->SetStyle(bsUpDown);
  button->OnClick = [this, button](TPersistent*) { ShowVocabularyPart(button); };
  return button;
}

// The handlers keep the columns pointer, so the array must live as long as the list: MeasureItem
// widens the columns in it and DrawItem reads them. The list leaves 16 pixels at the right for the
// bar, which is handed back through the reference.
TUAdvListControl* TVocabularySection::MakeList(TAdvPanel* panel, TAdvScrollbar*& bar, const char* font,
                                               std::int32_t* columns) {
  auto* list = PlaceControl<TUAdvListControl>(this, panel, 0, 0, panel->Width() - kBarWidth, panel->Height());
  list->Font()->SetName(font);
  list->Font()->SetHeight(-15);
  list->SetIndent(60);
  list->SetShowNumber(false);
  list->SetAutoLineHeight(false);
  list->SetOwnerDrawBackground(true);
  list->OnDrawBackground = [this, list](TPersistent*, TCanvas* canvas) {
    PaintScreenBackground(*list, *canvas);
  };
  list->OnMeasureItem = [this, list, columns](TPersistent*, int index, const WCHAR* text, const RECT&,
                                              int& height) {
    MeasureItem(*list, columns, index, text, height);
  };
  list->OnDrawItem = [this, list, columns](TPersistent*, TCanvas* canvas, int index, const WCHAR* text,
                                           int top, int height, bool selected) {
    DrawItem(*list, columns, *canvas, index, text, top, height, selected);
  };
  list->OnClick = [this, list](TPersistent*) { SpeakItem(*list); };
  bar = PlaceControl<TAdvScrollbar>(this, panel, panel->Width() - kBarWidth, 0, kBarWidth, panel->Height());
  bar->SetVisible(false);
  list->SetScrollbar(bar);
  if (MainFrm != nullptr) MainFrm->SkinScrollbar(*bar, *panel);
  return list;
}

// The handlers keep a reference to game, so it must not move or go before its controls. The
// meaning panel is a child of the player, so its place is counted in the scene's own coordinates.
void TVocabularySection::MakeGame(TGame& game) {
  game.Player = PlaceControl<vxhosts::TDibanWindow>(this, game.Panel, 0, 0, 555, 410);
  game.Player->OnUserEvent = [this, &game](TPersistent*, vxhosts::TSceneObject, std::int32_t para1,
                                           std::int32_t) { GameEvent(game, para1); };
  game.Meaning = PlaceControl<TAdvPanel>(this, game.Player, kMeaningPlace.left, kMeaningPlace.top,
                                         kMeaningPlace.right - kMeaningPlace.left,
                                         kMeaningPlace.bottom - kMeaningPlace.top);
  game.Meaning->OnPaint = [this, &game](TPersistent*) { PaintMeaning(game); };
  game.Kind = new TLabel(this);
  game.Kind->SetParent(game.Meaning);
  game.Kind->SetTransparent(true);
  game.Kind->Font()->SetName("MS Reference Serif");
  game.Kind->Font()->SetHeight(-15);
  game.Kind->Font()->SetStyle(TFontStyles{fsItalic});
  game.Vietnamese = new TLabelW(this);
  game.Vietnamese->SetParent(game.Meaning);
  game.Vietnamese->SetTransparent(true);
  game.Vietnamese->SetWordWrap(true);
  game.Vietnamese->Font()->SetName("Tahoma");
  game.Vietnamese->Font()->SetHeight(-13);
}

// Kind, pronunciation and meaning one below the other across the panel.
void TVocabularySection::PlaceLabels(TGame& game) {
  // To be called again whenever the meaning panel changes size. On a panel of 250 by 80 the labels
  // are 234 wide; the meaning starts at 48 with 28 pixels left in the first game, and at 26 with
  // 50 left in the second, which has no pronunciation row. Panels too small give sizes of 0, not
  // negative ones.
  const int width = std::max(game.Meaning->Width() - 16, 0);
  game.Kind->SetBounds(8, 4, width, 20);
  int top = 26;
  if (game.Pronunciation != nullptr) {
    game.Pronunciation->SetBounds(8, top, width, 18);
    top += 22;
  }
  game.Vietnamese->SetBounds(8, top, width, std::max(game.Meaning->Height() - top - 4, 0));
}

// Gives panels and lists the look of the screen behind them by drawing from the main form's
// background picture. Without a main form the control is filled white.
void TVocabularySection::PaintScreenBackground(const TControl& control, TCanvas& canvas) {
  if (MainFrm == nullptr) {
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect({0, 0, control.Width(), control.Height()});
    return;
  }
  DrawPictureUnder(*MainFrm->DEXImageBkg->DEXBitmap(), *screen_, control, canvas);
}

// When showing, every panel is first made visible, and ShowVocabularyPart then hides those of the
// other parts. When hiding, the panels are gone before the chooser button's visibility is worked
// out, so it goes too.
void TVocabularySection::ShowSection(bool down) {
  for (TAdvPanel* panel : {panVocButtons, panVocList, panWordFormList, panVocGame1, panVocGame2})
    panel->SetVisible(down);
  btnChooseWords->SetVisible(panVocGame1->Visible() || panVocGame2->Visible());
  StopGames();
  if (panVocButtons->Visible()) ShowVocabularyPart(btnWordForm->Visible() ? btnWordForm : btnGlossary);
}

// A player without a window is passed over before its running state is asked.
void TVocabularySection::StopGames() {
  for (vxhosts::TDibanWindow* player : {DibbanVocGame1, DibbanVocGame2})
    if (player->HandleAllocated() && player->Running()) player->SetRunning(false);
}

// The sender's button goes down and is disabled, so a second click cannot restart its part; the
// other three are enabled again. Media stop first, so that no sound runs on into the new part.
void TVocabularySection::ShowVocabularyPart(TDexButton* sender) {
  if (OnStopMedia) OnStopMedia(this);
  for (TDexButton* button : {btnWordForm, btnGlossary, btnGame1, btnGame2}) {
    button->SetDowned(button == sender);
    button->SetEnabled(!button->Downed());
    if (!button->Downed()) continue;
    // Lists are filled at their first showing and kept after that. A list that got no items,
    // because its table did not open or its records are not there, is tried again next time.
    if (button == btnWordForm && lstWordForm->Count() == 0) BuildWordFormList();
    if (button == btnGlossary && lstVoc->Count() == 0) BuildGlossary();
    if (button == btnGame1) StartGame(*game1_);
    if (button == btnGame2) StartGame(*game2_);
  }
  panVocGame1->SetVisible(btnGame1->Downed());
  panVocGame2->SetVisible(btnGame2->Downed());
  panVocList->SetVisible(btnGlossary->Downed());
  panWordFormList->SetVisible(btnWordForm->Downed());
  btnChooseWords->SetVisible(panVocGame1->Visible() || panVocGame2->Visible());
}

// Fills the list in the lesson's order, duplicates included. WORD and Kind go through the entity
// decoding, while the other two fields are read as wide text.
void TVocabularySection::BuildGlossary() {
  WithTable(*MainData->odfVoc, [this](TODFFile& file) {
    lstVoc->Clear();
    // Held back while items are added, so that the list is laid out once at the end and not for
    // each word.
    lstVoc->SetAutoRelayout(false);
    for (const std::int32_t record : glossaryWords_) {
      if (!HasRecord(file, record)) continue;
      file.GotoRecord(record);
      const std::u16string item =
          GlossaryItem(Decoded(file.FieldAsString("WORD")), Decoded(file.FieldAsString("Kind")),
                       file.FieldAsWideString("PRONUNC"), file.FieldAsWideString("VIETNAMESE"));
      // The record number travels as item data; SpeakItem finds the word's sound by it.
      lstVoc->AddObject(item.c_str(), record);
    }
    lstVoc->SetAutoRelayout(true);
  });
}

void TVocabularySection::BuildWordFormList() {
  WithTable(*MainData->odfWordForm, [this](TODFFile& file) {
    lstWordForm->Clear();
    lstWordForm->SetAutoRelayout(false);
    for (const std::int32_t record : wordForms_) {
      if (!HasRecord(file, record)) continue;
      file.GotoRecord(record);
      const int category = file.FieldAsByte("CATEGORY");
      const std::u16string item =
          WordFormItem(category, Decoded(file.FieldAsString("DETAIL")), Decoded(file.FieldAsString("KIND")),
                       file.FieldAsWideString("PRONUNC"), file.FieldAsWideString("VIETNAMESE"));
      // A word of record 3 without a sound gets 100003, a heading gets 0. Both the drawing and
      // SpeakItem read these values back.
      lstWordForm->AddObject(item.c_str(), WordFormData(category, record, HasMemo(file, "Sound")));
    }
    lstWordForm->SetAutoRelayout(true);
  });
}

// Widens the columns to fit this item and sets its height from the wrapped meaning. The four TABs
// end the word, an empty column, the kind and the pronunciation; what follows is the meaning. The
// empty column is 12 wide and makes room for the sound picture.
void TVocabularySection::MeasureItem(TUAdvListControl& list, std::int32_t* columns, int index,
                                     const WCHAR* text, int& height) {
  TCanvas& canvas = *list.Canvas();
  const TListKind kind = KindOf(list, *this);
  const bool heading = list.ItemData(index) < 1;
  const std::u16string_view all(text);
  std::size_t start = 0;
  int tabs = 0;
  for (std::size_t at = 0; at < all.size(); ++at) {
    if (all[at] != u'\t') continue;
    // The array has four entries; further TABs are counted but not measured.
    if (tabs < 4) {
      SetColumnFont(*canvas.Font(), kind, tabs, false);
      // A heading's first column is measured small, so that it spans the
      // empty columns after it.
      if (tabs == 0 && kind == TListKind::WordForm && heading) canvas.Font()->SetSize(5);
      const int width = TextWidth(canvas.Handle(), all.substr(start, at - start)) + kColumnGap;
      // Shared by all items of the list, so a width grows to the widest text and does not shrink
      // for a shorter one.
      columns[tabs] = std::max(columns[tabs], width);
    }
    ++tabs;
    start = at + 1;
  }
  // An item with fewer or more than four TABs keeps the height the list passed in.
  if (tabs != 4) return;
  SetColumnFont(*canvas.Font(), kind, 1, false);
  const int left = columns[0] + columns[1] + columns[2] + columns[3];
  RECT box{left, 0, list.ClientWidth(), 0};
  const std::u16string_view last = all.substr(start);
  // With DT_CALCRECT nothing is drawn: the text is wrapped at the box's width and the bottom moves
  // down to fit it.
  DrawTextW(canvas.Handle(), last.data(), int(last.size()), &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  height = box.bottom - box.top;
}

// Draws with the widths MeasureItem has gathered, splitting the text at the same TABs. Each of the
// first four columns is drawn when its TAB is met, and the rest of the text is wrapped in the
// space that remains.
void TVocabularySection::DrawItem(TUAdvListControl& list, const std::int32_t* columns, TCanvas& canvas,
                                  int index, const WCHAR* text, int top, int height, bool selected) {
  if (text == nullptr) return;
  const TListKind kind = KindOf(list, *this);
  const std::int32_t data = list.ItemData(index);
  const int inset = kind == TListKind::Glossary ? 2 : 4;
  SetBkMode(canvas.Handle(), TRANSPARENT);
  const std::u16string_view all(text);
  std::size_t start = 0;
  int column = 0;
  int x = 0;
  // Stops after the fourth TAB, with start on the meaning and x at its left edge.
  for (std::size_t at = 0; at < all.size() && column < 4; ++at) {
    if (all[at] != u'\t') continue;
    SetColumnFont(*canvas.Font(), kind, column, data < 1);
    canvas.Font()->SetColor(ColumnColor(kind, column, data));
    // Fetched after the font is set, since the plain GDI calls below draw with what the device
    // context holds at that moment.
    const HDC dc = canvas.Handle();
    ::SetTextColor(dc, ColorToRGB(canvas.Font()->Color()));
    TextOutW(dc, x + inset, top + 2, all.data() + start, int(at - start));
    x += columns[column];
    // Glossary words get the picture whether or not they have a sound; word forms get it for data
    // 1 to 99999, which leaves out headings and words without sound.
    const bool speaks = kind == TListKind::Glossary || (data > 0 && data < WORDFORM_NO_SOUND);
    // x has already moved on: with a first column of 90 the picture starts at 85, reaching into
    // the empty second column.
    if (column == 0 && speaks) DrawDexBitmap(*imgSound_, canvas, x - 5, top + 3);
    ++column;
    start = at + 1;
  }
  if (column == 4) {
    SetColumnFont(*canvas.Font(), kind, 1, false);
    canvas.Font()->SetColor(kind == TListKind::Glossary ? kPronunciationColor : clBlack);
    const HDC dc = canvas.Handle();
    ::SetTextColor(dc, ColorToRGB(canvas.Font()->Color()));
    RECT box{x, top + 2, list.ClientWidth(), top + height};
    const std::u16string_view last = all.substr(start);
    DrawTextW(dc, last.data(), int(last.size()), &box, DT_WORDBREAK | DT_NOPREFIX);
  }
  // The frame comes last, with a clear brush so that it does not cover the text. Pen width and
  // brush style are then put back for what is drawn next on the same canvas.
  if (!selected) return;
  canvas.Pen()->SetColor(kSelectionFrame);
  canvas.Pen()->SetWidth(2);
  canvas.Brush()->SetStyle(bsClear);
  canvas.Rectangle(1, top + 1, list.ClientWidth(), top + height);
  canvas.Pen()->SetWidth(1);
  canvas.Brush()->SetStyle(bsSolid);
}

// Does nothing when no item is selected. The list decides which table the record number belongs
// to.
void TVocabularySection::SpeakItem(TUAdvListControl& list) {
  if (list.ItemIndex() < 0) return;
  TODFObj& table = KindOf(list, *this) == TListKind::Glossary ? *MainData->odfVoc : *MainData->odfWordForm;
  WithTable(table, [&](TODFFile& file) {
    // The empty call stops the current sound. It comes before the checks, so a heading or a word
    // without sound still silences the word before it.
    PlayWordSound(0, 0);
    const std::int32_t record = RecordOfItemData(list.ItemData(list.ItemIndex()));
    if (!HasRecord(file, record)) return;
    file.GotoRecord(record);
    const HGLOBAL block = file.GetMemoData("Sound");
    if (block == 0) return;
    // The block is freed as soon as this returns, so a function put in PlayWordSound must not
    // count on it afterwards.
    PlayWordSound(block, NotificationWindow());
    GlobalFree(block);
  });
}

// The order matters: the window must exist before the scene is loaded, the old scene is stopped
// first, and the new one is drawn once before it runs. The object can be looked up only in the
// loaded scene, and the word is told last, when the scene is there to receive it.
void TVocabularySection::StartGame(TGame& game) {
  try {
    game.Player->HandleNeeded();
    game.Player->SetRunning(false);
    game.Player->LoadScene(DataFolder + game.SceneFile);
    game.Player->Redraw();
    game.Player->SetRunning(true);
    if (const vxhosts::TSceneObject object = game.Player->FindObject(VOCGAME_MEANING_OBJECT)) {
      BYTE info[vxscene::kObjectInfoSize] = {};
      vxscene::DAGetObjectInfo(object, info);
      // The record's numbers are signed 16-bit values in scene coordinates, which fit the panel as
      // a child of the player. Negative sizes become 0. A scene without the object leaves the
      // panel where it was.
      game.Meaning->SetBounds(le::GetI16(info + kInfoXPos), le::GetI16(info + kInfoYPos),
                              std::max<int>(le::GetI16(info + kInfoWidth), 0),
                              std::max<int>(le::GetI16(info + kInfoHeight), 0));
      PlaceLabels(game);
    }
    for (TControl* label : {static_cast<TControl*>(game.Kind), static_cast<TControl*>(game.Vietnamese),
                            static_cast<TControl*>(game.Pronunciation)})
      if (label != nullptr) label->Invalidate();
    // Shuffles the present order further and does not reset the index. With {1, 2, 3} shuffled to
    // {3, 2, 1} and the index at 0, the game opens with index 1, record 2.
    ShuffleGameWords(gameWords_);
    ShowNextWord(game);
  } catch (const std::exception&) {
    // A game that cannot start leaves its player as it is.
  }
}

// Moves the shared index on and shows that word in the panel, then tells the scene. An empty list
// must return first, as index 0 would name no word.
void TVocabularySection::ShowNextWord(TGame& game) {
  if (gameWords_.empty()) return;
  gameWordIndex_ = NextGameWordIndex(gameWordIndex_, gameWords_.size());
  const std::int32_t record = gameWords_[std::size_t(gameWordIndex_)];
  // Tells whether the table could be opened; if not, neither the panel nor the scene changes,
  // though the index has moved.
  bool opened = false;
  WithTable(*MainData->odfVoc, [&](TODFFile& file) {
    opened = true;
    if (!game.Meaning->Visible()) game.Meaning->Show();
    if (!HasRecord(file, record)) return;
    file.GotoRecord(record);
    const std::string kind = Trimmed(file.FieldAsString("Kind"));
    // "adj" becomes "(adj)"; a word without a kind gets no empty brackets.
    game.Kind->SetCaption(kind.empty() ? kind : "(" + kind + ")");
    if (game.Pronunciation != nullptr) game.Pronunciation->SetContent(file.FieldAsWideString("PRONUNC"));
    game.Vietnamese->SetContent(file.FieldAsWideString("VIETNAMESE"));
  });
  // Three words with record 2 chosen send 10 and 2; twelve words send 12.
  if (opened) game.Player->SetData(GameWordCount(gameWords_.size()), record);
}

// Hiding leaves the index alone, so the word changes with the next event of another value and not
// with the hiding itself.
void TVocabularySection::GameEvent(TGame& game, std::int32_t para1) {
  if (para1 == VOCGAME_EVENT_HIDE) {
    game.Meaning->Hide();
    return;
  }
  ShowNextWord(game);
}

// Makes the panel look transparent by drawing the player's back picture behind its labels. For a
// meaning panel at 100, 200 in the player the picture is drawn at -100, -200, so the part under
// the panel falls on it. Without a picture nothing is drawn.
void TVocabularySection::PaintMeaning(TGame& game) {
  auto* back = reinterpret_cast<TDibBaseObj*>(game.Player->GetBackDib());
  if (back == nullptr) return;
  const TWinControl* screen = game.Panel->Parent();
  const POINT at = screen->ScreenToClient(game.Meaning->ClientToScreen({0, 0}));
  dibDraw(back, game.Meaning->Canvas()->Handle(), game.Panel->Left() - at.x, game.Panel->Top() - at.y);
}

void TVocabularySection::ChooseWords() {
  std::unique_ptr<TPChooseWordFrm> dialog(new TPChooseWordFrm(nullptr));
  // The full glossary list is offered each time, so words dropped in an earlier choice can be
  // taken back.
  dialog->Init(gameWords_, glossaryWords_);
  const int result = dialog->ShowModal();
  btnChooseWords->Invalidate();
  // Cancelling leaves the words, their order and the running game untouched.
  if (result != mrOk || dialog->Result().empty()) return;
  // The index may now lie past the end of a shorter list; NextGameWordIndex brings it back to 0,
  // as from 3 with a single word.
  gameWords_ = dialog->Result();
  // The game on the screen starts again with the chosen words.
  StartGame(panVocGame2->Visible() ? *game2_ : *game1_);
}

}  // namespace lessons

/*
 * Builds the formula editor window in code and connects its menus, font and colour bars and pop-up
 * palettes to one formula control, WinEquation. A palette click becomes an inserted item or a new
 * row, while the bars change the font record of the current equation and the colours of items. The
 * equation's font record is the source of truth, so RefreshFontBar must follow code that replaces
 * it from elsewhere. EditInFormulaEditor runs the window modally on a copy and hands back the
 * edited equation only when it was confirmed.
 */
#include "equations/editor/EqForm.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "controls/labels/LabelW.h"
#include "equations/editor/EqAbout.h"
#include "equations/forms/EqByteForms.h"
#include "graphics/device/ColorGradients.h"
#include "platform/modules/Modules.h"
#include "platform/text/Text.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/WindowGeometry.h"
#include "platform/windows/window/WindowTree.h"

namespace vxeq {

namespace {

// The step between neighbouring palette openers; plain tool buttons are 4 narrower.
constexpr int kToolSize = 26;
constexpr int kPaletteButton = 26;
constexpr int kPaletteColumns = 8;
const char* const kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "32", "48", "72"};

}  // namespace

// The order of the steps matters: the menus must exist before the menu bar points at them, the
// tool panel and formula control before they share a mouse handler, and the font bar and control
// before RefreshFontBar copies between them.
TEQFrm::TEQFrm(TComponent* owner) : TDecoForm(owner) {
  SetCaption("Formula Editor");
  SetBorderIcons({biSystemMenu, biMaximize});
  SetClientWidth(651);
  SetClientHeight(317);
  Constraints()->SetMinWidth(250);
  Constraints()->SetMinHeight(180);
  Font()->SetName("Tahoma");
  SetPosition(poScreenCenter);
  SetKeyPreview(true);

  BuildMenus();
  // Below the caption bar, which is aligned to the top first.
  auto* topBar = PlaceControl<TAdvControlBar>(this, this, 0, 1000, 651, 50);
  topBar->SetAlign(alTop);
  topBar->SetGradient(5);
  topBar->SetRowSize(25);
  topBar->SetAutoSize(true);
  MainMenu = PlaceControl<TPullDownMenu>(this, topBar, 0, 0, 200, 21);
  MainMenu->SetAlign(alNone);
  MainMenu->SetItems({u"File", u"Tùy chọn", u"Hướng dẫn"});
  MainMenu->Item(0)->SetMenu(mnuFile);
  MainMenu->Item(1)->SetMenu(mnuOptions);
  MainMenu->Item(2)->SetMenu(mnuHelp);
  BuildColorBar(*topBar);
  BuildFontBar(*topBar);

  // Top-aligned controls stack by their top position, so 2000 against the first bar's 1000 only
  // puts this one beneath it; alignment then sets the real place.
  auto* toolBar = PlaceControl<TAdvControlBar>(this, this, 0, 2000, 651, 32);
  toolBar->SetAlign(alTop);
  toolBar->SetRowSize(32);
  toolBar->SetAutoSize(true);
  BuildTools(*toolBar);

  auto* status = PlaceControl<TAdvPanel>(this, this, 0, 297, 651, 20);
  status->SetAlign(alBottom);
  auto* statusText = PlaceControl<TLabelW>(this, status, 0, 2, 651, 16);
  statusText->SetAlign(alClient);
  statusText->SetAlignment(taCenter);
  statusText->Font()->SetStyle({fsBold});
  statusText->SetContent(u"Chọn mẫu trên thanh công cụ, gõ chữ vào ô soạn");

  auto* panEq = PlaceControl<TAdvPanel>(this, this, 0, 100, 651, 190);
  panEq->SetAlign(alClient);
  panEq->SetBevelOuter(bvLowered);
  HScroll = PlaceControl<TAdvScrollbar>(this, panEq, 0, 170, 651, 16);
  HScroll->SetStyle(ssHorizontal);
  HScroll->SetAlign(alBottom);
  HScroll->SetMaxRange(100);
  HScroll->SetEnabled(false);
  WinEquation = PlaceControl<TWinEq>(this, panEq, 0, 0, 651, 170);
  WinEquation->SetAlign(alClient);
  WinEquation->SetColor(clWhite);
  WinEquation->SetHScrollbar(HScroll);
  // The palettes are windows of their own on the desktop, so a press in the editor does not close
  // them by itself.
  WinEquation->OnMouseDown = [this](TPersistent*, TMouseButton, TShiftState, int, int) { HidePalettes(); };
  // This copies the handler as it is now; a later change to the formula control's handler would
  // not reach the tool panel.
  PnlMain->OnMouseDown = WinEquation->OnMouseDown;

  BuildPalettes();
  MainColor = new TColorManager(this);
  MainColor->SetAffectedArea(this);
  FontDlg = new TFontDialog(this);
  FontDlg->Options = TFontDialogOptions{fdEffects, fdForceFontExist, fdScalableOnly};
  OpenDlg = new TOpenDialog(this);
  OpenDlg->Filter = "Tarvelix Equation File (*.eqf)|*.eqf|All files (*.*)|*.*";
  OpenDlg->DefaultExt = ".eqf";
  OpenDlg->Options = {ofFileMustExist};
  SaveDlg = new TSaveDialog(this);
  SaveDlg->Filter = "Tarvelix Equation File (*.eqf)|*.eqf|All files|*.*";
  SaveDlg->DefaultExt = ".eqf";
  SaveDlg->Options = {ofOverwritePrompt};

  // The row starts in "Arial" 10, plain.
  WinEquation->Font()->SetName("Arial");
  WinEquation->Font()->SetSize(10);
  // Starting from the default record gives a value to whatever SetFontRecord does not set.
  TEqFontID font = DefaultFontRecord();
  SetFontRecord(font, "Arial", 10, false, false, false);
  WinEquation->Equation()->SetFontID(font);
  WinEquation->SyncFont();
  // The bar reads the equation's record, so this must come after SetFontID.
  RefreshFontBar();
  // PaletteClicked colours each new item or row from these two pickers, so their starting values
  // are also the first items' colours.
  TheColor->SetSelColor(EqDefaultColor);
  TextColor->SetSelColor(EqDefaultTextColor);
  // The keys go to the formula area whenever the form comes back, or to its
  // open edit box, which the form gave the keyboard back to: taken from
  // the box, the next letter would start a new item.
  OnActivate = [this](TPersistent*) {
    if (WinEquation->CanFocus() && !WinEquation->EditBoxOpen()) WinEquation->SetFocus();
  };
  Loaded();
}

void TEQFrm::BuildMenus() {
  mnuFile = new TStripMenuObj(this);
  mnuFile->Items()->Add(u"Tạo mới", cmdNew)->Shortcut = TShortCut(scCtrl | 'N');
  mnuFile->Items()->Add(u"Mở", cmdOpenFile)->Shortcut = TShortCut(scCtrl | 'O');
  mnuFile->Items()->Add(u"Lưu", cmdSaveFile)->Shortcut = TShortCut(scCtrl | 'S');
  mnuFile->Items()->Add(u"Lưu thành file...", cmdSaveAs);
  mnuFile->Items()->Add(u"Thoát", cmdExit);
  mnuFile->OnCommand = [this](TPersistent*, int command) { FileCommand(command); };

  mnuOptions = new TStripMenuObj(this);
  mnuOptions->Items()->Add(u"Font chữ", cmdFont);
  // OptionCommand finds this entry as index 1, the submenu below as index 2, and the two bars in
  // it as 0 and 1. Inserting or moving an entry means changing those indices too.
  mnuOptions->Items()->Add(u"Nhấp chuột một lần để chỉnh nội dung", cmdSingleClick);
  TAdvMenuItem* show = mnuOptions->Items()->Add(u"Trình bày", 0);
  show->SubItems().Add(u"Thanh công cụ chọn màu", cmdColorBar)->Checked = true;
  show->SubItems().Add(u"Thanh công cụ chọn chữ", cmdFontBar)->Checked = true;
  mnuOptions->OnCommand = [this](TPersistent*, int command) { OptionCommand(command); };

  mnuHelp = new TStripMenuObj(this);
  mnuHelp->Items()->Add(u"Thông tin về chương trình...", 100);
  // The handler ignores the command number, so a second entry in this menu would open the about
  // window as well until the number is checked.
  mnuHelp->OnCommand = [](TPersistent*, int) { ShowEquationAbout(ThisModule()); };
}

void TEQFrm::BuildColorBar(TAdvControlBar& bar) {
  panColor = PlaceControl<TAdvPanel>(this, &bar, 220, 0, 250, 21);
  panColor->SetBevelOuter(bvNone);
  auto* textLabel = PlaceControl<TLabelW>(this, panColor, 4, 3, 60, 16);
  textLabel->SetContent(u"Màu chữ:");
  TextColor = PlaceControl<TColorControl>(this, panColor, 66, 0, 40, 21);
  auto* symbolLabel = PlaceControl<TLabelW>(this, panColor, 112, 3, 86, 16);
  symbolLabel->SetContent(u"Màu ký hiệu:");
  TheColor = PlaceControl<TColorControl>(this, panColor, 200, 0, 40, 21);
  for (TColorControl* picker : {TextColor, TheColor}) {
    picker->SetAnimated(true);
    picker->SetMoresVisible(true);
  }
  TextColor->OnClick = [this](TPersistent*) {
    // The colour goes to two places: through the setter for what is there now, and into the New
    // field as the colour for later.
    WinEquation->SetItemTextColor(TextColor->SelColor());
    WinEquation->NewTextColor = TextColor->SelColor();
  };
  TheColor->OnClick = [this](TPersistent*) {
    WinEquation->SetItemColor(TheColor->SelColor());
    WinEquation->NewColor = TheColor->SelColor();
  };
}

void TEQFrm::BuildFontBar(TAdvControlBar& bar) {
  panFont = PlaceControl<TAdvPanel>(this, &bar, 0, 25, 330, 21);
  panFont->SetBevelOuter(bvNone);
  cbFonts = PlaceControl<TAdvFontComboBox>(this, panFont, 0, 0, 160, 21);
  cbFonts->SetFontType(ftScalable);
  cbSize = PlaceControl<TAdvComboBox>(this, panFont, 164, 0, 50, 21);
  for (const char* size : kSizes) cbSize->Items()->Add(size);
  tbBold = MakeTool(panFont, u"B", "Bold", 220);
  tbItalic = MakeTool(panFont, u"I", "Italic", 246);
  tbUnderln = MakeTool(panFont, u"U", "Underline", 272);
  // Each button gets a group of its own, 1 to 3, and may be released, so the three switch
  // independently. In a shared group pressing one would release the others.
  int group = 1;
  for (TDexToolBox* tool : {tbBold, tbItalic, tbUnderln}) {
    tool->SetGroupIndex(group++);
    tool->SetAllowAllUp(true);
    tool->OnClick = [this](TPersistent*) { ApplyStyle(); };
  }
  tbBold->Font()->SetStyle({fsBold});
  tbItalic->Font()->SetStyle({fsItalic});
  tbUnderln->Font()->SetStyle({fsUnderline});
  cbFonts->OnChange = [this](TPersistent*) {
    WinEquation->Equation()->SetFontName(cbFonts->Text().c_str());
    WinEquation->SyncFont();
    WinEquation->Invalidate();
  };
  cbSize->OnChange = [this](TPersistent*) {
    const int size = std::atoi(cbSize->Text().c_str());
    // Text that is empty or does not start with a number parses as 0, so an unfinished entry
    // leaves the font as it is.
    if (size <= 0) return;
    WinEquation->Equation()->SetFontSize(size);
    WinEquation->Equation()->Invalidate();
    WinEquation->SyncFont();
    WinEquation->Invalidate();
  };
}

// The form owns the tool and the parent only shows it. The width is 22 unless the caller sets
// another afterwards.
TDexToolBox* TEQFrm::MakeTool(TWinControl* parent, const std::u16string& caption, const std::string& hint,
                              int left) {
  auto* tool = PlaceControl<TDexToolBox>(this, parent, left, 0, kToolSize - 4, 21);
  tool->SetCaptionW(caption);
  tool->SetHint(hint);
  return tool;
}

void TEQFrm::BuildTools(TAdvControlBar& bar) {
  // The 4 stands for the space of the fixed tools: openers start at 110 and take 26 each, and the
  // panel is 112 + 26 per palette, leaving 2 at the right.
  const int count = 4 + int(EqPalettes().size());
  PnlMain = PlaceControl<TAdvPanel>(this, &bar, 0, 0, 8 + count * kToolSize, 28);
  PnlMain->SetBevelOuter(bvNone);
  cmdSave = MakeTool(PnlMain, u"Lưu", "Save", 2);
  cmdSave->SetWidth(kToolSize + 6);
  cmdSave->OnClick = [this](TPersistent*) { Save(); };
  cmdOpen = MakeTool(PnlMain, u"Mở", "Open", 2 + kToolSize + 6);
  cmdOpen->SetWidth(kToolSize + 6);
  cmdOpen->OnClick = [this](TPersistent*) { Open(); };
  auto* divider = MakeTool(PnlMain, u"", "", 2 + 2 * (kToolSize + 6));
  divider->SetStyle(tsDivider);
  divider->SetWidth(8);
  // Save and Open are 32 wide each from 2, the divider covers 66 to 74, and this button starts at
  // 14 + 64 = 78 and ends at 100.
  cmdSelect = MakeTool(PnlMain, u"1×", "Single click modify text", 14 + 2 * (kToolSize + 6));
  cmdSelect->SetGroupIndex(20);
  cmdSelect->SetAllowAllUp(true);
  cmdSelect->OnClick = [this](TPersistent*) { OptionCommand(cmdSingleClick); };
  int left = 20 + 3 * kToolSize + 12;
  // Every palette needs at least one item, because its opener takes the first one.
  for (std::size_t i = 0; i < EqPalettes().size(); ++i) {
    const EqPalette& palette = EqPalettes()[i];
    // The opener shows its palette's first item.
    auto* opener = new TEqPaletteButton(this, palette.items.front(), palette.boldSymbols);
    opener->SetName(palette.opener);
    // Each UTF-16 unit is cut down to one char, so a hint keeps its text only if it is plain
    // ASCII.
    opener->SetHint(
        std::string(palette.hint, palette.hint + std::char_traits<char16_t>::length(palette.hint)));
    opener->SetBounds(left, 1, kToolSize, 26);
    opener->SetParent(PnlMain);
    // The index is captured by value, since the loop variable is gone when the click comes. It
    // selects the same palette in openers_, palettes_ and EqPalettes().
    opener->OnClick = [this, i](TPersistent*) { OpenPalette(int(i)); };
    openers_[i] = opener;
    left += kToolSize;
  }
}

namespace {

// Captioned buttons take two cells, so their word shows whole.
int CellsOf(const EqPaletteItem& item) { return item.caption != nullptr ? 2 : 1; }

// Each button's cell, filled row by row; a button that does not fit
// beside the last one starts the next row.
std::vector<POINT> PaletteCells(std::span<const EqPaletteItem> items, int& columns, int& rows) {
  int cells = 0;
  for (const EqPaletteItem& item : items) cells += CellsOf(item);
  // A palette of fewer than eight cells becomes a single row just as wide as its contents.
  columns = std::min(cells, kPaletteColumns);
  std::vector<POINT> placed;
  int column = 0, row = 0;
  for (const EqPaletteItem& item : items) {
    // Seven plain buttons and a captioned one make 9 cells, so 8 columns; at column 7 the
    // captioned one would need 9, so it moves to row 1 and the last cell of row 0 stays empty.
    if (column + CellsOf(item) > columns) {
      column = 0;
      ++row;
    }
    placed.push_back({column, row});
    column += CellsOf(item);
  }
  rows = row + 1;
  return placed;
}

}  // namespace

// Makes one hidden panel per palette, in the order of EqPalettes(), which OpenPalette later places
// and shows. The form owns the panels and their buttons, although the panels' parent window is the
// desktop.
void TEQFrm::BuildPalettes() {
  for (std::size_t i = 0; i < EqPalettes().size(); ++i) {
    const EqPalette& palette = EqPalettes()[i];
    int columns = 0, rows = 0;
    const std::vector<POINT> cells = PaletteCells(palette.items, columns, rows);
    auto* panel = new TAdvPanel(this);
    panel->SetName(palette.name);
    // The 4 is a margin of 2 on each side, which leaves room for the frame: 8 columns by 2 rows
    // give 212 by 56.
    panel->SetBounds(0, 0, columns * kPaletteButton + 4, rows * kPaletteButton + 4);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    panel->SetBackColor(clWhite);
    panel->SetVisible(false);
    // As a child of the form the panel would be clipped to it; on the desktop it can hang below a
    // small editor window.
    panel->SetParentWindow(GetDesktopWindow());
    panel->SetToolWin(true);
    panel->OnPaint = [panel](TPersistent*) {
      TCanvas& canvas = *panel->Canvas();
      canvas.Brush()->SetColor(clWhite);
      canvas.FillRect(panel->ClientRect());
      // The colour is worked out at each paint, so a changed shadow colour shows without
      // rebuilding the panel.
      canvas.Brush()->SetColor(TColor(ChangeColorLight(ColorToRGB(panel->ShadColor()), -50)));
      canvas.FrameRect(panel->ClientRect());
    };
    for (std::size_t b = 0; b < palette.items.size(); ++b) {
      const EqPaletteItem& item = palette.items[b];
      auto* button = new TEqPaletteButton(this, item, palette.boldSymbols);
      // PaletteButton looks buttons up by this name among the form's components, so item names
      // must be unique across all palettes, not only within one.
      button->SetName(item.name);
      button->SetBounds(2 + cells[b].x * kPaletteButton, 2 + cells[b].y * kPaletteButton,
                        CellsOf(item) * kPaletteButton, kPaletteButton);
      button->SetParent(panel);
      button->OnClick = [this, button](TPersistent*) { PaletteClicked(*button); };
    }
    palettes_[i] = panel;
  }
}

// Takes the name of the opener, not of the palette panel, and gives null when no palette has it.
TAdvPanel* TEQFrm::Palette(const std::string& opener) const {
  for (std::size_t i = 0; i < EqPalettes().size(); ++i) {
    if (opener == EqPalettes()[i].opener) return palettes_[i];
  }
  return nullptr;
}

TEqPaletteButton* TEQFrm::PaletteOpener(const std::string& opener) const {
  for (std::size_t i = 0; i < EqPalettes().size(); ++i) {
    if (opener == EqPalettes()[i].opener) return openers_[i];
  }
  return nullptr;
}

TEqPaletteButton* TEQFrm::PaletteButton(const std::string& name) const {
  // The cast turns both an unknown name and a component of another kind into null.
  return dynamic_cast<TEqPaletteButton*>(FindComponent(name));
}

void TEQFrm::HidePalettes() {
  for (TAdvPanel* panel : palettes_) panel->SetVisible(false);
}

// Drops a palette below its opener. The others are hidden first, so at most one is open.
void TEQFrm::OpenPalette(int index) {
  HidePalettes();
  TEqPaletteButton* opener = openers_[std::size_t(index)];
  TAdvPanel* panel = palettes_[std::size_t(index)];
  // The panel's parent is the desktop, so its bounds must be in screen coordinates, not the
  // form's.
  const POINT corner = opener->ClientToScreen({0, opener->Height()});
  panel->SetBounds(corner.x, corner.y, panel->Width(), panel->Height());
  panel->SetVisible(true);
  // The flags keep the bounds just set and only raise the panel above other windows, without
  // activating it.
  SetWindowPos(panel->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Typing goes on into the formula while a palette is open.
  if (WinEquation->CanFocus()) WinEquation->SetFocus();
}

void TEQFrm::PaletteClicked(const TEqPaletteButton& button) {
  const EqPaletteItem& item = button.Item();
  // Hidden first, so the edit box the item opens keeps the focus.
  HidePalettes();
  // A row and an item are made by different calls, and either may give null; then nothing is
  // coloured.
  if (item.command == kAddRowCommand) {
    if (TEquation* row = WinEquation->AddRow()) {
      row->SetColor(TheColor->SelColor());
      row->SetTextColor(TextColor->SelColor());
    }
  } else if (TEquationItem* made = WinEquation->InsertItem(item.command, item.a, item.p1, item.p2)) {
    made->SetColor(TheColor->SelColor());
    made->SetTextColor(TextColor->SelColor());
    WinEquation->Invalidate();
  }
}

void TEQFrm::Save() {
  // With KeepEquation set, as EditInFormulaEditor does, saving means closing with mrOk so the
  // caller receives the equation; no file is written. Otherwise Save asks for a file name each
  // time.
  if (WinEquation->KeepEquation)
    SetModalResult(mrOk);
  else
    SaveAs();
}

void TEQFrm::SaveAs() {
  if (SaveDlg->Execute()) WinEquation->SaveToFile(SaveDlg->FileName);
}

void TEQFrm::Open() {
  if (!OpenDlg->Execute()) return;
  WinEquation->LoadFromFile(OpenDlg->FileName);
  WinEquation->Invalidate();
  // The loaded equation brings its own font record, which the bar does not show until it is read
  // again.
  RefreshFontBar();
}

void TEQFrm::FileCommand(int command) {
  switch (command) {
    case cmdNew:
      WinEquation->NewEquation();
      break;
    case cmdOpenFile:
      Open();
      break;
    case cmdSaveFile:
      Save();
      break;
    case cmdSaveAs:
      SaveAs();
      break;
    case cmdExit:
      // EditInFormulaEditor treats any result but mrOk as a cancel, so leaving this way discards
      // the changes.
      SetModalResult(mrCancel);
      break;
    default:
      break;
  }
}

void TEQFrm::OptionCommand(int command) {
  switch (command) {
    case cmdFont:
      ChooseFont();
      break;
    case cmdSingleClick: {
      // The option is worded the other way round from the field: when EditOnDoubleClick turns
      // false, the menu entry is checked and the button is down. Setting both here keeps them in
      // step whether the menu or the button was used.
      WinEquation->EditOnDoubleClick = !WinEquation->EditOnDoubleClick;
      mnuOptions->Items()->Items(1)->Checked = !WinEquation->EditOnDoubleClick;
      cmdSelect->SetDown(!WinEquation->EditOnDoubleClick);
      break;
    }
    case cmdColorBar:
    case cmdFontBar: {
      TAdvPanel* panel = command == cmdColorBar ? panColor : panFont;
      panel->SetVisible(!panel->Visible());
      // The check mark is taken from the panel after the switch, so the two cannot drift apart.
      mnuOptions->Items()->Items(2)->SubItems().Items(command == cmdColorBar ? 0 : 1)->Checked =
          panel->Visible();
      break;
    }
    default:
      break;
  }
}

void TEQFrm::ApplyStyle() {
  // Works on a copy of the record, so the name, size and other fields survive; only the three
  // style flags come from the buttons.
  TEqFontID font = WinEquation->Equation()->FontID();
  font.Bold = tbBold->Down() ? 1 : 0;
  font.Italic = tbItalic->Down() ? 1 : 0;
  font.Underline = tbUnderln->Down() ? 1 : 0;
  WinEquation->Equation()->SetFontID(font);
  WinEquation->Equation()->Invalidate();
  WinEquation->SyncFont();
  WinEquation->Invalidate();
}

void TEQFrm::ChooseFont() {
  TEquation& row = *WinEquation->Equation();
  const TEqFontID& current = row.FontID();
  TFont& start = *FontDlg->Font();
  // The dialog opens on the row's current font. Up to Execute only the dialog's own font is
  // changed, so cancelling leaves the row untouched.
  start.SetName(current.Name);
  start.SetSize(current.Size);
  TFontStyles styles;
  if (current.Bold != 0) styles.Include(fsBold);
  if (current.Italic != 0) styles.Include(fsItalic);
  if (current.Underline != 0) styles.Include(fsUnderline);
  start.SetStyle(styles);
  if (!FontDlg->Execute()) return;
  const TFont& chosen = *FontDlg->Font();
  WinEquation->Font()->Assign(&chosen);
  // A copy is edited and then stored whole through SetFontID, which keeps the fields the dialog
  // has no answer for.
  TEqFontID record = current;
  SetFontRecord(record, chosen.Name().c_str(), chosen.Size(), chosen.Style().Contains(fsBold),
                chosen.Style().Contains(fsItalic), chosen.Style().Contains(fsUnderline));
  row.SetFontID(record);
  row.Invalidate();
  WinEquation->Invalidate();
  WinEquation->SyncFont();
  RefreshFontBar();
}

void TEQFrm::RefreshFontBar() {
  const TEqFontID& font = WinEquation->Equation()->FontID();
  cbFonts->SetText(font.Name);
  cbSize->SetText(std::to_string(font.Size));
  tbBold->SetDown(font.Bold != 0);
  tbItalic->SetDown(font.Italic != 0);
  tbUnderln->SetDown(font.Underline != 0);
}

void TEQFrm::KeyDown(WORD& key, TShiftState shift) {
  if (key == VK_F4) {
    // Clearing the key marks it as used, and the return keeps it from the base class.
    key = 0;
    Save();
    return;
  }
  TDecoForm::KeyDown(key, shift);
}

void TEQFrm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  HidePalettes();
  TDecoForm::MouseDown(button, shift, x, y);
}

// Opens the editor on a copy of source, or on a fresh equation when source is null, and gives the
// caller ownership of the result. Null means the user did not confirm; source itself is not
// changed in either case.
std::unique_ptr<TEquation> EditInFormulaEditor(TEquation* source, const EqFormColors& colors) {
  auto editor = std::make_unique<TEQFrm>(nullptr);
  editor->MainColor->SetBackColor(colors.back);
  editor->MainColor->SetHighColor(colors.high);
  editor->MainColor->SetShadColor(colors.shadow);
  TWinEq& control = *editor->WinEquation;
  control.KeepEquation = true;
  if (source != nullptr) {
    // Going through the stored form makes an independent equation, so edits in the window cannot
    // reach source.
    const EqBytes copy = SaveToBuffer(*source);
    control.LoadFromBuffer(copy.data(), copy.size());
    editor->RefreshFontBar();
  }
  const bool confirmed = editor->ShowModal() == mrOk;
  // The equation must be taken before the reset, because control refers into the editor. The
  // pointer owns it from here on, so on a cancel the early return below also deletes it.
  std::unique_ptr<TEquation> result(control.Equation());
  editor.reset();
  if (!confirmed) return nullptr;
  return result;
}

}  // namespace vxeq

// The formula editor window: a menu bar, a colour bar, a font bar and the
// palette buttons above the equation editing control. Each palette button
// drops down a small panel of item buttons that insert their item at the
// caret. Opened modally by the library for a host's equation, where Save
// closes the window with OK.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "controls/colors/ColorControl.h"
#include "controls/combo/AdvComboBox.h"
#include "controls/dex/DexToolBox.h"
#include "controls/fonts/AdvFontComboBox.h"
#include "controls/scheme/ColorManager.h"
#include "controls/std/AdvScrollbar.h"
#include "controls/tools/AdvPanel.h"
#include "equations/editor/EqPalettes.h"
#include "equations/editor/WinEq.h"
#include "platform/vcl/dialogs/FontDialog.h"
#include "platform/vcl/dialogs/OpenSaveDialogs.h"
#include "ui/decoform/DecoForm.h"
#include "ui/menus/AdvControlBar.h"
#include "ui/menus/PullDownMenu.h"
#include "ui/menus/StripMenuObj.h"

namespace vxeq {

// The commands of the menus.
enum EqFileCommand { cmdNew = 100, cmdOpenFile = 101, cmdSaveFile = 102, cmdSaveAs = 103, cmdExit = 104 };
enum EqOptionCommand { cmdFont = 100, cmdSingleClick = 101, cmdColorBar = 200, cmdFontBar = 201 };

class TEQFrm final : public TDecoForm {
 public:
  explicit TEQFrm(TComponent* owner);

  TWinEq* WinEquation = nullptr;
  TAdvScrollbar* HScroll = nullptr;
  TPullDownMenu* MainMenu = nullptr;
  TStripMenuObj* mnuFile = nullptr;
  TStripMenuObj* mnuOptions = nullptr;
  TStripMenuObj* mnuHelp = nullptr;
  TAdvPanel* panColor = nullptr;
  TAdvPanel* panFont = nullptr;
  TColorControl* TextColor = nullptr;
  TColorControl* TheColor = nullptr;
  TAdvFontComboBox* cbFonts = nullptr;
  TAdvComboBox* cbSize = nullptr;
  TDexToolBox* tbBold = nullptr;
  TDexToolBox* tbItalic = nullptr;
  TDexToolBox* tbUnderln = nullptr;
  TAdvPanel* PnlMain = nullptr;
  TDexToolBox* cmdSave = nullptr;
  TDexToolBox* cmdOpen = nullptr;
  TDexToolBox* cmdSelect = nullptr;
  TColorManager* MainColor = nullptr;
  TFontDialog* FontDlg = nullptr;
  TOpenDialog* OpenDlg = nullptr;
  TSaveDialog* SaveDlg = nullptr;

  // The equation the window works on: the editing control's top row.
  TEquation* ResultEquation() const { return WinEquation->Equation(); }
  // The palette panel of an opener button's name ("cmdFraction"), and its
  // opener.
  TAdvPanel* Palette(const std::string& opener) const;
  TEqPaletteButton* PaletteOpener(const std::string& opener) const;
  TEqPaletteButton* PaletteButton(const std::string& name) const;

  void OpenPalette(int index);
  void HidePalettes();
  // Save, "Lưu" and F4: OK in library mode, else Save as.
  void Save();
  // "Lưu thành file...": the save dialog, then the row to that file.
  void SaveAs();
  // "Mở": the open dialog, then the row from that file.
  void Open();
  void FileCommand(int command);
  void OptionCommand(int command);
  // Shows the row's face, size and styles in the font bar.
  void RefreshFontBar();
  // "Font chữ": the font dialog on the row's font; OK gives the row and
  // the control the chosen face, size and styles.
  void ChooseFont();

 protected:
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void BuildMenus();
  void BuildColorBar(TAdvControlBar& bar);
  void BuildFontBar(TAdvControlBar& bar);
  void BuildTools(TAdvControlBar& bar);
  void BuildPalettes();
  void PaletteClicked(const TEqPaletteButton& button);
  void ApplyStyle();
  TDexToolBox* MakeTool(TWinControl* parent, const std::u16string& caption, const std::string& hint,
                        int left);

  std::array<TAdvPanel*, 13> palettes_{};
  std::array<TEqPaletteButton*, 13> openers_{};
};

// The colours the window is given when the library opens it.
struct EqFormColors {
  TColor back;
  TColor high;
  TColor shadow;
};

// Opens the window modally in library mode on a copy of `source` (a new
// equation when null); the edited equation on OK, null otherwise.
std::unique_ptr<TEquation> EditInFormulaEditor(TEquation* source, const EqFormColors& colors);

}  // namespace vxeq

// The formula editor window: its size and focus when it opens, its
// palettes as data, one palette open at a time, Save as OK in library mode,
// the panels behind "Trình bày", and the colours of inserted and typed
// items.
#include "equations/editor/EqForm.h"

#include "testsupport/equations/FormulaScript.h"

#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "equations/model/TextItems.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/dialogs/FileDialogForm.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/text/Text.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/WindowGeometry.h"
#include "testsupport/KitTestSupport.h"
#include "ui/fontdlg/SelFontDlg.h"

namespace vxeq {
namespace {

TEST(EqPalettes, TheTableHoldsEveryPaletteAndItsButtons) {
  struct Expected {
    const char* opener;
    std::size_t count;
  };
  const Expected expected[] = {{"cmdLess", 10},   {"cmdText", 23},      {"cmdFraction", 21}, {"cmdSum", 17},
                               {"cmdBrackets", 29}, {"cmdPolynomical", 9}, {"cmdGroup", 14},    {"cmdArithmetics", 12},
                               {"cmdGeometry", 9},  {"cmdArrow", 10},      {"cmdAlpha", 39},    {"cmdChemistry", 12},
                               {"cmdCos", 8}};
  ASSERT_EQ(EqPalettes().size(), std::size(expected));
  std::set<std::string> names;
  for (std::size_t i = 0; i < EqPalettes().size(); ++i) {
    EXPECT_STREQ(EqPalettes()[i].opener, expected[i].opener);
    EXPECT_EQ(EqPalettes()[i].items.size(), expected[i].count) << expected[i].opener;
    for (const EqPaletteItem& item : EqPalettes()[i].items) EXPECT_TRUE(names.insert(item.name).second) << item.name;
  }
  auto find = [](const std::string& name) -> const EqPaletteItem& {
    for (const EqPalette& palette : EqPalettes()) {
      for (const EqPaletteItem& item : palette.items) {
        if (name == item.name) return item;
      }
    }
    throw std::runtime_error(name);
  };
  struct Button {
    const char* name;
    int command, a, p1, p2;
  };
  for (const Button& b : {Button{"s0", 10, 0, 163, 0}, Button{"a6", 10, 10, 37, 0}, Button{"AdvToolBox19", 26, 2, 1, 1},
                          Button{"b18", 18, 0, 0, 0}, Button{"poAdd", kAddRowCommand, 0, 0, 0},
                          Button{"AdvToolBox26", 37, 3, 0, 0}, Button{"c2", 24, 0, 3, 0}, Button{"al27", 10, 0, 70, 0},
                          Button{"AdvToolBox16", 35, 1, 1, 2}}) {
    const EqPaletteItem& item = find(b.name);
    EXPECT_EQ(item.command, b.command) << b.name;
    EXPECT_EQ(item.a, b.a) << b.name;
    EXPECT_EQ(item.p1, b.p1) << b.name;
    EXPECT_EQ(item.p2, b.p2) << b.name;
  }
  // The caption shows the name the item draws.
  EXPECT_EQ(std::u16string(find("cs5").caption), u"arccos");
}

class EqFormTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MenuAnimation = false;
    editor = new TEQFrm(nullptr);
    editor->WinEquation->KeepEquation = true;
    editor->Show();
    Pump();
  }
  void TearDown() override {
    TEquation* result = editor->ResultEquation();
    delete editor;
    delete result;
    MenuAnimation = true;
    KitTest::TearDown();
  }
  // The editor and its open palette, as the screen shows them.
  void SaveScreen(const std::string& path) {
    Surface screen;
    screen.Resize(800, 600);
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0x808080u);
    auto paste = [&](HWND window) {
      RECT rect{};
      GetWindowRect(window, &rect);
      const Surface* pixels = vxheadless::WindowPixels(window);
      for (int y = 0; pixels != nullptr && y < pixels->height; ++y) {
        for (int x = 0; x < pixels->width; ++x) {
          const int sx = rect.left + x, sy = rect.top + y;
          if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height) screen.Row(sy)[sx] = pixels->Row(y)[x];
        }
      }
    };
    paste(editor->Handle());
    for (const EqPalette& palette : EqPalettes()) {
      TAdvPanel* panel = editor->Palette(palette.opener);
      if (panel->Visible()) paste(panel->Handle());
    }
    ASSERT_TRUE(SavePng(screen, path));
  }

  // Runs action on a dialog of the given kind once its modal run has
  // started.
  template <class Dialog>
  void WhileOpen(std::function<void(Dialog&)> action) {
    timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(50);
    timer->SetOnTimer([this, action](TPersistent*) {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        if (auto* dialog = dynamic_cast<Dialog*>(Screen->Forms(i)); dialog && dialog->Visible()) {
          timer->SetEnabled(false);
          action(*dialog);
          return;
        }
      }
    });
  }
  void WhileFontDialogOpen(std::function<void(TSelFontDlg&)> action) { WhileOpen<TSelFontDlg>(action); }
  // Types a name into the open or save dialog and takes it.
  void ChooseFile(const std::string& path) {
    WhileOpen<TFileDialogForm>([path](TFileDialogForm& dialog) {
      dialog.NameEdit()->SetFocus();
      dialog.NameEdit()->SetText(path);
      Press(VK_RETURN);
    });
  }

  TEQFrm* editor = nullptr;
  std::unique_ptr<TTimer> timer;
};

TEST_F(EqFormTest, FontChuTakesTheDialogsFontOnOkAndNothingOnCancel) {
  EXPECT_TRUE(editor->mnuOptions->Items()->Items(0)->Enabled);
  TEquation& row = *editor->ResultEquation();
  const TEqFontID before = row.FontID();
  for (const TModalResult answer : {mrCancel, mrOk}) {
    WhileFontDialogOpen([answer](TSelFontDlg& dialog) {
      TFontSelector& selector = *dialog.Selector();
      // Opened on the row's font.
      EXPECT_EQ(selector.FontSize(), 10);
      EXPECT_EQ(selector.ExLogFont().LogFont.lfWeight, FW_NORMAL);
      selector.StyleList()->SetItemIndex(3);
      selector.StyleList()->OnClick(selector.StyleList());
      selector.SizeList()->SetItemIndex(selector.SizeList()->Items()->IndexOf("20"));
      selector.SizeList()->OnClick(selector.SizeList());
      dialog.SetModalResult(answer);
    });
    editor->mnuOptions->OnCommand(editor->mnuOptions, cmdFont);
    if (answer == mrCancel) EXPECT_EQ(std::memcmp(&row.FontID(), &before, sizeof before), 0);
  }
  const TEqFontID& after = row.FontID();
  EXPECT_STREQ(after.Name, before.Name);
  EXPECT_EQ(after.Size, 20);
  EXPECT_EQ(after.Bold, 1);
  EXPECT_EQ(after.Italic, 1);
  EXPECT_EQ(after.Underline, 0);
  EXPECT_EQ(editor->WinEquation->Font()->Size(), 20);
  EXPECT_EQ(editor->WinEquation->Font()->Style(), TFontStyles({fsBold, fsItalic}));
  // The font bar follows.
  EXPECT_EQ(editor->cbSize->Text(), "20");
  EXPECT_TRUE(editor->tbBold->Down());
  EXPECT_TRUE(editor->tbItalic->Down());
  EXPECT_FALSE(editor->tbUnderln->Down());
}

TEST_F(EqFormTest, OnePaletteIsOpenAtATimeAndTheEquationAreaClosesIt) {
  ClickMiddle(*editor->PaletteOpener("cmdFraction"));
  EXPECT_TRUE(editor->Palette("cmdFraction")->Visible());
  ClickMiddle(*editor->PaletteOpener("cmdSum"));
  EXPECT_FALSE(editor->Palette("cmdFraction")->Visible());
  EXPECT_TRUE(editor->Palette("cmdSum")->Visible());
  ClickMiddle(*editor->WinEquation);
  EXPECT_FALSE(editor->Palette("cmdSum")->Visible());
}

TEST_F(EqFormTest, TheWindowOpensAtItsDesignSizeWithTheEquationFocused) {
  EXPECT_EQ(editor->ClientWidth(), 651);
  EXPECT_EQ(editor->ClientHeight(), 317);
  EXPECT_EQ(editor->DecoCaption()->Width(), 651) << "the caption bar and its buttons inside the frame";
  EXPECT_EQ(GetFocus(), editor->WinEquation->Handle());
}

TEST_F(EqFormTest, InLibraryModeSaveLuuAndF4CloseWithOk) {
  for (int way = 0; way < 3; ++way) {
    editor->SetModalResult(mrNone);
    if (way == 0) ClickMiddle(*editor->cmdSave);
    if (way == 1) editor->mnuFile->OnCommand(editor->mnuFile, cmdSaveFile);
    if (way == 2) Press(VK_F4);
    EXPECT_EQ(editor->ModalResult(), mrOk) << way;
  }
  // Outside library mode Save asks for a file name.
  editor->SetModalResult(mrNone);
  editor->WinEquation->KeepEquation = false;
  bool asked = false;
  WhileOpen<TFileDialogForm>([&asked](TFileDialogForm&) {
    asked = true;
    Press(VK_ESCAPE);
  });
  ClickMiddle(*editor->cmdSave);
  EXPECT_TRUE(asked);
  EXPECT_EQ(editor->ModalResult(), mrNone);
  editor->WinEquation->KeepEquation = true;
}

TEST_F(EqFormTest, SaveAsAndOpenCarryTheRowThroughAnEqfFile) {
  const std::string folder = testing::TempDir();
  const std::string path = folder + "/vx-formula-save-as.eqf";
  std::remove(path.c_str());
  TEquation& row = *editor->ResultEquation();
  ComposeXSquaredPlusHalf(*editor, [] {});
  std::string written;
  row.GetTextTo(written);

  ChooseFile(folder + "/vx-formula-save-as");  // the dialog adds ".eqf"
  editor->mnuFile->OnCommand(editor->mnuFile, cmdSaveAs);
  ASSERT_TRUE(std::ifstream(path).good());

  editor->mnuFile->OnCommand(editor->mnuFile, cmdNew);
  ChooseFile(path);
  ClickMiddle(*editor->cmdOpen);
  std::string read;
  editor->ResultEquation()->GetTextTo(read);
  EXPECT_EQ(read, written);

  // A file that is not an equation leaves a row the caret can still work in.
  const std::string garbage = folder + "/vx-formula-garbage.eqf";
  std::ofstream(garbage, std::ios::binary) << "not an equation file at all, only words";
  ChooseFile(garbage);
  editor->mnuFile->OnCommand(editor->mnuFile, cmdOpenFile);
  Press(VK_END);
  Type("AB");
  editor->WinEquation->Repaint();
  std::remove(path.c_str());
  std::remove(garbage.c_str());
}

TEST_F(EqFormTest, TrinhBayShowsAndHidesThePanelsWithTheirCheckMarks) {
  TAdvMenuItem& colorItem = *editor->mnuOptions->Items()->Items(2)->SubItems().Items(0);
  EXPECT_TRUE(colorItem.Checked);
  editor->OptionCommand(cmdColorBar);
  EXPECT_FALSE(editor->panColor->Visible());
  EXPECT_FALSE(colorItem.Checked);
  editor->OptionCommand(cmdColorBar);
  EXPECT_TRUE(editor->panColor->Visible());
  EXPECT_TRUE(colorItem.Checked);
}

TEST_F(EqFormTest, PaletteItemsTakeThePickedColoursAndTypedItemsTheTypingOnes) {
  editor->TheColor->SetSelColor(RGB(255, 0, 0));
  editor->TheColor->OnClick(editor->TheColor);
  ClickMiddle(*editor->PaletteOpener("cmdFraction"));
  ClickMiddle(*editor->PaletteButton("f0"));
  TEquation& row = *editor->ResultEquation();
  ASSERT_EQ(row.GetCount(), 1);
  EXPECT_EQ(row.GetItem(0)->Color, RGB(255, 0, 0));
  // Typing after the choice: the typing colours, which follow the picker.
  TEquationItem* typed = editor->WinEquation->InsertItem(1);
  editor->WinEquation->NewTextColor = 0;
  EXPECT_EQ(typed->TextColor, 0u);
}

TEST_F(EqFormTest, AFormulaComposedByKeysAndPaletteClicks) {
  ComposeXSquaredPlusHalf(*editor, [this] { SaveScreen("formula-editor-palette.png"); });
  TEquation& row = *editor->ResultEquation();
  ASSERT_EQ(row.GetCount(), 4);
  std::string text;
  row.GetTextTo(text);
  EXPECT_EQ(text, kXSquaredPlusHalf);
}

}  // namespace
}  // namespace vxeq

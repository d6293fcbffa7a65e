// The formula editor window: its size and focus when it opens, its
// palettes as data, one palette open at a time, Save as OK in library mode,
// the panels behind "Trình bày", and the colours of inserted and typed
// items.
#include "equations/editor/EqForm.h"

#include "testsupport/equations/FormulaScript.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>

#include "equations/items/TextItems.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/text/Text.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/dialogs/FileDialogForm.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/windows/input/VirtualKeys.h"
#include "platform/windows/window/WindowGeometry.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/ScreenshotCompare.h"

namespace vxeq {
namespace {

TEST(EqPalettes, TheTableHoldsEveryPaletteAndItsButtons) {
  struct Expected {
    const char* opener;
    std::size_t count;
  };
  const Expected expected[] = {{"cmdLess", 10},  {"cmdText", 23},        {"cmdFraction", 21},
                               {"cmdSum", 17},   {"cmdBrackets", 29},    {"cmdPolynomical", 9},
                               {"cmdGroup", 14}, {"cmdArithmetics", 12}, {"cmdGeometry", 9},
                               {"cmdArrow", 10}, {"cmdAlpha", 39},       {"cmdChemistry", 12},
                               {"cmdCos", 8}};
  ASSERT_EQ(EqPalettes().size(), std::size(expected));
  std::set<std::string> names;
  for (std::size_t i = 0; i < EqPalettes().size(); ++i) {
    EXPECT_STREQ(EqPalettes()[i].opener, expected[i].opener);
    EXPECT_EQ(EqPalettes()[i].items.size(), expected[i].count) << expected[i].opener;
    for (const EqPaletteItem& item : EqPalettes()[i].items)
      EXPECT_TRUE(names.insert(item.name).second) << item.name;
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
  for (const Button& b :
       {Button{"s0", 10, 0, 163, 0}, Button{"a6", 10, 10, 37, 0}, Button{"AdvToolBox19", 26, 2, 1, 1},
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
  // The editor and its open palette, as the screen shows them, compared
  // with the reference of that name.
  void ExpectScreenLooksLike(const std::string& name) {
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
          if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height)
            screen.Row(sy)[sx] = pixels->Row(y)[x];
        }
      }
    };
    paste(editor->Handle());
    for (const EqPalette& palette : EqPalettes()) {
      TAdvPanel* panel = editor->Palette(palette.opener);
      if (panel->Visible()) paste(panel->Handle());
    }
    ExpectMatchesReference(screen, name);
  }
  static void ExpectMatchesReference(const Surface& surface, const std::string& name) {
    const ReferenceComparison result = CompareWithReference(surface, name, testing::TempDir(), kTextEdges);
    if (result.written) GTEST_SKIP() << result.failure;
    EXPECT_EQ(result.failure, "");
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

// "Font chữ" opens the platform's font dialog limited to existing scalable
// faces, on the row's font.
TEST_F(EqFormTest, FontChuTakesTheDialogsFontOnOkAndNothingOnCancel) {
  EXPECT_TRUE(editor->mnuOptions->Items()->Items(0)->Enabled);
  TEquation& row = *editor->ResultEquation();
  const TEqFontID before = row.FontID();
  for (const TModalResult answer : {mrCancel, mrOk}) {
    WhileOpen<TFontDialogForm>([answer](TFontDialogForm& dialog) {
      // Opened on the row's font.
      EXPECT_EQ(dialog.FaceEdit()->Text(), "Arial");
      EXPECT_EQ(dialog.SizeEdit()->Text(), "10");
      EXPECT_EQ(dialog.StyleEdit()->Text(), "Regular");
      dialog.StyleList()->SetItemIndex(3);
      dialog.StyleList()->OnClick(dialog.StyleList());
      dialog.SizeList()->SetItemIndex(dialog.SizeList()->Items()->IndexOf("20"));
      dialog.SizeList()->OnClick(dialog.SizeList());
      if (answer == mrOk) {
        dialog.OkButton()->Click();
      } else {
        dialog.SetModalResult(answer);
      }
    });
    editor->mnuOptions->OnCommand(editor->mnuOptions, cmdFont);
    if (answer == mrCancel) {
      EXPECT_EQ(std::memcmp(&row.FontID(), &before, sizeof before), 0);
    }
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
  EXPECT_EQ(editor->FontDlg->Options, (TFontDialogOptions{fdEffects, fdForceFontExist, fdScalableOnly}));
}

// An equation file may carry any size: the dialog opens on it held to the
// largest size it takes, and OK hands that back.
TEST_F(EqFormTest, FontChuHoldsASizeFromAFileToTheDialogsBounds) {
  TEquation& row = *editor->ResultEquation();
  for (const int stored : {2000000000, std::numeric_limits<int>::min()}) {
    TEqFontID font = row.FontID();
    font.Size = stored;
    row.SetFontID(font);
    WhileOpen<TFontDialogForm>([stored](TFontDialogForm& dialog) {
      EXPECT_EQ(dialog.SizeEdit()->Text(), "1638") << stored;
      dialog.OkButton()->Click();
    });
    editor->mnuOptions->OnCommand(editor->mnuOptions, cmdFont);
    EXPECT_EQ(editor->FontDlg->Font()->Size(), 1638) << stored;
  }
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

// Minimised, left for another program and brought back from the task bar,
// the window gives the keyboard back to its open edit box: the letters
// typed next go on in the same item, not into a new one. The desktop may
// give the window back its activation before it restores it, or after.
TEST_F(EqFormTest, AnOpenEditBoxKeepsTheKeyboardWhenTheWindowComesBack) {
  Type("AB");
  ASSERT_TRUE(editor->WinEquation->EditBoxOpen());
  const HWND box = GetFocus();
  ASSERT_NE(box, editor->WinEquation->Handle());
  const int items = editor->WinEquation->Equation()->GetCount();
  for (const bool activatedMinimised : {false, true}) {
    SendMessageW(editor->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SetActiveWindow(0);
    if (activatedMinimised) SetActiveWindow(editor->Handle());
    SendMessageW(editor->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_EQ(GetFocus(), box) << "activated minimised " << activatedMinimised;
    Type("C");
    EXPECT_TRUE(editor->WinEquation->EditBoxOpen());
    EXPECT_EQ(editor->WinEquation->Equation()->GetCount(), items) << "a new item";
  }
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

// Where a typed character went: the classes and row numbers from the top
// row down to the text item that holds it; a text item of the top row is
// named by its class, "" for a plain one.
std::string SlotOf(const TEquation& row, char16_t typed) {
  for (int i = 0; i < row.GetCount(); ++i) {
    const TEquationItem& item = *row.GetItem(i);
    if (auto* text = dynamic_cast<const TSimpleExpr*>(&item);
        text != nullptr && std::u16string_view(text->GetText()).find(typed) != std::u16string_view::npos)
      return std::string(item.ClassName()) == "TSimpleExpr" ? "" : item.ClassName();
    for (int r = 0; r < item.GetRowCount(); ++r) {
      const std::string inner = SlotOf(*item.GetRow(r), typed);
      if (inner != "-")
        return std::string(item.ClassName()) + "/" + std::to_string(r) + (inner.empty() ? "" : " ") + inner;
    }
  }
  return "-";
}

// Each item button of every palette, clicked on an empty equation, then
// "z" typed: the "z" lands in the item's first slot; buttons not named
// here insert an item without slots, and the "z" follows it in the top row.
TEST_F(EqFormTest, EveryPaletteButtonPutsTheCaretInItsFirstSlot) {
  const std::map<std::string, std::string> slots = {
      {"t6", "TSimpleAngle"},
      {"t7", "TSimpleArc"},
      {"t18", "TSimpleArc"},
      {"t0", "TSimpleValueEx/0"},
      {"t10", "TSimpleVectorEx/0"},
      {"t1", "TSimpleVectorEx/0"},
      {"t11", "TSimpleVectorEx/0"},
      {"t12", "TAngleVecto/0"},
      {"t13", "TAngleVecto/0 TSimpleValueEx/0"},
      {"t14", "TAngleVecto/0 TSimpleVectorEx/0"},
      {"t15", "TArcVecto/0"},
      {"t16", "TArcVecto/0 TSimpleValueEx/0"},
      {"t17", "TArcVecto/0 TSimpleVectorEx/0"},
      {"t2", "TSimpleValueEx/0"},
      {"t3", "TSimpleValueEx/0"},
      {"t4", "TSimpleValueEx/0"},
      {"t5", "TSimpleValueEx/0"},
      {"t8", "TSimpleSuper/0"},
      {"t9", "TSimpleSub/0"},
      {"t19", "TAbsolute/0"},
      {"AdvToolBox23", "TSimpleValueEx/0"},
      {"AdvToolBox24", "TSimpleValueEx/0"},
      {"AdvToolBox25", "TSimpleVectorEx/0"},
      {"f0", "TFraction/0"},
      {"f1", "TFractionEx/0"},
      {"f2", "TSquareRoot/0"},
      {"f3", "TSquareRoot/0"},
      {"f4", "TIntegral/0"},
      {"f5", "TIntegral/0"},
      {"f10", "TIntegralEx/0"},
      {"f11", "TIntegralEx/0"},
      {"f8", "TIntegralEx/0 TIntegralEx/0"},
      {"f9", "TIntegralEx/0 TIntegralEx/0"},
      {"f6", "TMultiIntegral/0"},
      {"AdvToolBox17", "TMultiIntegral/0"},
      {"AdvToolBox19", "TMultiIntegral/0"},
      {"f7", "TMultiIntegral/0"},
      {"AdvToolBox18", "TMultiIntegral/0"},
      {"AdvToolBox20", "TMultiIntegral/0"},
      {"f12", "TLim/0"},
      {"f13", "TLog/0"},
      {"f14", "TLog/0"},
      {"f15", "TLog/0"},
      {"f16", "TLog/0"},
      {"sum0", "T3SubOtherwise/0"},
      {"sum1", "T3SubOtherwise/0"},
      {"sum2", "T3SubOtherwise/0"},
      {"sum3", "T3SubOtherwise/0"},
      {"sum4", "T3SubOtherwise/0"},
      {"sum5", "T3SubOtherwise/0"},
      {"sum6", "T3SubOtherwise/0"},
      {"sum7", "T3SubOtherwise/0"},
      {"AdvToolBox3", "TMinMax/0"},
      {"AdvToolBox4", "TMinMax/0"},
      {"AdvToolBox5", "TMinMax/0"},
      {"AdvToolBox10", "TMinMax/0"},
      {"AdvToolBox11", "TMinMax/0"},
      {"AdvToolBox12", "TMinMax/0"},
      {"AdvToolBox13", "TMinMax/0"},
      {"AdvToolBox15", "TMinMax/0"},
      {"AdvToolBox16", "TMinMax/0"},
      {"b0", "TFence/0"},
      {"b6", "TFence/0"},
      {"b7", "TFence/0"},
      {"b8", "TFence/0"},
      {"b1", "TFence/0"},
      {"b9", "TFence/0"},
      {"b10", "TFence/0"},
      {"b11", "TFence/0"},
      {"b2", "TFence/0"},
      {"b12", "TFence/0"},
      {"b13", "TFence/0"},
      {"b14", "TFence/0"},
      {"b4", "TAbsolute/0"},
      {"b15", "TAbsolute/0"},
      {"b16", "TAbsolute/0"},
      {"b17", "TAbsolute/0"},
      {"b19", "TAbsolute/0"},
      {"b20", "TAbsolute/0"},
      {"b21", "TAbsolute/0"},
      {"b5", "TRightIntegral/0"},
      {"b3", "TFence/0"},
      {"b23", "TBracketHor/0"},
      {"b24", "TBracketHor/1"},
      {"b25", "TBracketHor/0"},
      {"b26", "TEquationSystem/0"},
      {"AdvToolBox21", "TFence/0"},
      {"AdvToolBox22", "TFence/0"},
      {"po0", "TEquationSystem/0"},
      {"po1", "TEquationSystem/0"},
      {"po2", "TEquationOr/0"},
      {"po3", "TArrayEquation/0"},
      {"po4", "TArrayEquation/0"},
      {"po5", "TArrayEquation/0"},
      {"po6", "TArrayEquation/0"},
      {"po7", "TDeterminant/0"},
      {"c3", "TArrow/0"},
      {"c4", "TArrow/1"},
      {"c5", "TArrow/0"},
      {"AdvToolBox14", "TArrow/0"},
      {"AdvToolBox2", "TArrow/1"},
      {"AdvToolBox6", "TArrow/0"},
      {"AdvToolBox7", "TArrow/0"},
      {"AdvToolBox8", "TArrow/1"},
      {"AdvToolBox9", "TArrow/0"},
      {"cs1", "TCos/0"},
      {"cs2", "TCos/0"},
      {"cs3", "TCos/0"},
      {"cs4", "TCos/0"},
      {"cs5", "TCos/0"},
      {"cs6", "TCos/0"},
      {"cs7", "TCos/0"},
      {"cs8", "TCos/0"},
  };
  for (const EqPalette& palette : EqPalettes()) {
    for (const EqPaletteItem& item : palette.items) {
      editor->WinEquation->NewEquation();
      ClickMiddle(*editor->WinEquation);
      ClickMiddle(*editor->PaletteOpener(palette.opener));
      ClickMiddle(*editor->PaletteButton(item.name));
      TypeText(u"z");
      ClickMiddle(*editor->WinEquation);
      const auto expected = slots.find(item.name);
      EXPECT_EQ(SlotOf(*editor->WinEquation->Equation(), u'z'),
                expected != slots.end() ? expected->second : "")
          << item.name;
    }
  }
}

// Every item button shows its whole picture: ink on it, none in the two
// pixels round its edge, and no button is a solid block. The palettes are
// written three times enlarged, to be looked at; the Text palette is
// compared with its reference.
TEST_F(EqFormTest, EveryPaletteButtonShowsItsWholePicture) {
  constexpr int kZoom = 3;
  for (const EqPalette& palette : EqPalettes()) {
    ClickMiddle(*editor->PaletteOpener(palette.opener));
    TAdvPanel* panel = editor->Palette(palette.opener);
    ASSERT_TRUE(panel->Visible()) << palette.opener;
    panel->Repaint();
    const Surface* pixels = vxheadless::WindowPixels(panel->Handle());
    ASSERT_NE(pixels, nullptr);
    for (const EqPaletteItem& item : palette.items) {
      // A button without an action, and so without a picture.
      if (std::string_view(item.name) == "b18") continue;
      const TEqPaletteButton& button = *editor->PaletteButton(item.name);
      int ink = 0, edge = 0;
      for (int y = 0; y < button.Height(); ++y) {
        for (int x = 0; x < button.Width(); ++x) {
          if ((pixels->Row(button.Top() + y)[button.Left() + x] & 0xFFFFFFu) == 0xFFFFFFu) continue;
          ++ink;
          if (x < 2 || y < 2 || x >= button.Width() - 2 || y >= button.Height() - 2) ++edge;
        }
      }
      EXPECT_GT(ink, 4) << item.name << " shows nothing";
      EXPECT_EQ(edge, 0) << item.name << " is cropped";
      EXPECT_LT(ink, button.Width() * button.Height() / 3) << item.name << " is a block";
    }
    Surface zoomed;
    zoomed.Resize(pixels->width * kZoom, pixels->height * kZoom);
    for (int y = 0; y < zoomed.height; ++y)
      for (int x = 0; x < zoomed.width; ++x) zoomed.Row(y)[x] = pixels->Row(y / kZoom)[x / kZoom];
    ASSERT_TRUE(SavePng(zoomed, std::string("formula-palette-") + palette.opener + ".png"));
    // The scripts and the marks over text, pinned.
    if (std::string_view(palette.opener) == "cmdText") ExpectMatchesReference(zoomed, "formula-palette-text");
  }
}

// y² and x₁ as a user writes them: the letter typed, the script from the
// Text palette, its character typed, End to leave the script. Saved,
// opened again and drawn, the script stands above the base letter and the
// lower script below it.
TEST_F(EqFormTest, YSquaredAndXOneWrittenSavedOpenedAndDrawn) {
  const std::string path = testing::TempDir() + "/vx-formula-scripts.eqf";
  std::remove(path.c_str());
  ClickMiddle(*editor->WinEquation);
  for (const auto& [letter, script, typed] : {std::tuple{u"y", "t8", u"2"}, std::tuple{u"x", "t9", u"1"}}) {
    TypeText(letter);
    ClickMiddle(*editor->PaletteOpener("cmdText"));
    ClickMiddle(*editor->PaletteButton(script));
    TypeText(typed);
    ClickMiddle(*editor->WinEquation);
    Press(VK_END);
  }
  ChooseFile(path);
  editor->mnuFile->OnCommand(editor->mnuFile, cmdSaveAs);
  editor->mnuFile->OnCommand(editor->mnuFile, cmdNew);
  ChooseFile(path);
  ClickMiddle(*editor->cmdOpen);
  editor->WinEquation->Repaint();
  const TEquation& row = *editor->WinEquation->Equation();
  ASSERT_EQ(row.GetCount(), 4);
  const struct {
    const char16_t* base;
    const char* script;
    const char16_t* text;
    bool raised;
  } kScripts[] = {{u"y", "TSimpleSuper", u"2", true}, {u"x", "TSimpleSub", u"1", false}};
  for (int i = 0; i < 2; ++i) {
    const auto& expected = kScripts[i];
    SCOPED_TRACE(expected.script);
    const auto* base = dynamic_cast<const TSimpleExpr*>(row.GetItem(2 * i));
    const TEquationItem& script = *row.GetItem(2 * i + 1);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(std::u16string(base->GetText()), expected.base);
    EXPECT_STREQ(script.ClassName(), expected.script);
    ASSERT_EQ(script.GetRowCount(), 1);
    ASSERT_EQ(script.GetRow(0)->GetCount(), 1);
    const auto* scripted = dynamic_cast<const TSimpleExpr*>(script.GetRow(0)->GetItem(0));
    ASSERT_NE(scripted, nullptr);
    EXPECT_EQ(std::u16string(scripted->GetText()), expected.text);
    EXPECT_LT(scripted->FontID.Size, base->FontID.Size) << "drawn smaller";
    const int baseMiddle = (base->Region.top + base->Region.bottom) / 2;
    const int scriptMiddle = (scripted->Region.top + scripted->Region.bottom) / 2;
    if (expected.raised) {
      EXPECT_LT(scriptMiddle, baseMiddle);
      EXPECT_LT(scripted->Region.top, base->Region.top);
    } else {
      EXPECT_GT(scriptMiddle, baseMiddle);
      EXPECT_GT(scripted->Region.bottom, base->Region.bottom);
    }
  }
  ExpectScreenLooksLike("formula-editor-scripts");
  std::remove(path.c_str());
}

TEST_F(EqFormTest, AFormulaComposedByKeysAndPaletteClicks) {
  ComposeXSquaredPlusHalf(*editor, [this] { ExpectScreenLooksLike("formula-editor-palette"); });
  TEquation& row = *editor->ResultEquation();
  ASSERT_EQ(row.GetCount(), 4);
  std::string text;
  row.GetTextTo(text);
  EXPECT_EQ(text, kXSquaredPlusHalf);
}

}  // namespace
}  // namespace vxeq

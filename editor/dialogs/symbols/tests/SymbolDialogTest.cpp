// The character map and the symbol dialog: the grid's geometry, clicks and
// keys, the preview, and the Insert Symbol command through the dialog.
#include <gtest/gtest.h>

#include "editor/dialogs/symbols/SymbolDlg.h"
#include "editor/editing/EditingCommands.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Forms.h"
#include "testsupport/editor/FontFormsFixture.h"

namespace vxedit {
namespace {

// A shown form with one map on it; changes counts the OnChange calls, so a test can tell a
// reported selection from a silent one.
class CharMapTest : public FontFormsTest {
 protected:
  void SetUp() override {
    FontFormsTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(10, 10, 500, 300);
    // The form owns the map, so form.reset() in TearDown frees it too.
    map = new TCharMap(form.get());
    map->SetParent(form.get());
    // The zero size is ignored; the map works out its own.
    map->SetBounds(4, 4, 0, 0);
    map->OnChange = [this](TPersistent*) { ++changes; };
    form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The form goes before the base fixture takes down what it was built on.
    form.reset();
    FontFormsTest::TearDown();
  }
  // Sends the press alone, so the preview stays up until a test sends the release.
  void ClickCell(int x, int y) { SendMessageW(map->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  bool PreviewShown() const { return map->Preview() != nullptr && map->Preview()->Visible(); }

  std::unique_ptr<TForm> form;
  TCharMap* map = nullptr;
  int changes = 0;
};

// Code 100 is 68 past the first character, and 68 is two rows of 28 and 12 more. Codes 59 and 60
// lie on either side of a row's end.
TEST_F(CharMapTest, CharactersSitInRowsOfTwentyEight) {
  const struct {
    BYTE code;
    int column, row;
  } kCases[] = {{32, 0, 0}, {59, 27, 0}, {60, 0, 1}, {100, 12, 2}, {255, 27, 7}};
  for (const auto& c : kCases) {
    const RECT cell = map->CellRect(c.code);
    EXPECT_EQ(cell.left, c.column * 16) << int(c.code);
    EXPECT_EQ(cell.top, c.row * 16) << int(c.code);
  }
  EXPECT_EQ(map->Width(), 28 * 16 + 4);
  EXPECT_EQ(map->ClientWidth(), 28 * 16);
  // Out-of-range sizes are pulled to the nearest limit. The steps build on each other: the size of
  // 12 set below stays in force for the border checks.
  map->SetGridSize(30);
  EXPECT_EQ(map->GridSize(), 24);
  EXPECT_EQ(map->Width(), 28 * 24 + 4);
  map->SetGridSize(5);
  EXPECT_EQ(map->GridSize(), 12);
  map->SetCtl3D(false);
  EXPECT_EQ(map->Width(), 28 * 12 + 2);
  map->SetBorderStyle(bsNone);
  EXPECT_EQ(map->Height(), 8 * 12);
  // The asked size of 500 has no effect; without a border the width is exactly 28 cells.
  map->SetBounds(0, 0, 500, 500);
  EXPECT_EQ(map->Width(), 28 * 12);
  EXPECT_STREQ(map->Font()->Name().c_str(), "Wingdings");
}

TEST_F(CharMapTest, ClicksSelectCellsAndAlwaysPreview) {
  ClickCell(5 * 16 + 3, 16 + 3);  // character 32 + 28 + 5
  EXPECT_EQ(map->SelChar(), 65);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(PreviewShown());
  EXPECT_EQ(map->Preview()->Caption(), "A");
  // The same point as the first click, (83, 19).
  SendMessageW(map->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(83, 19));
  EXPECT_FALSE(PreviewShown());
  ClickCell(5 * 16 + 8, 16 + 8);  // the selected cell again
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(PreviewShown());
  // Row 8, column 9 gives index 233, past the last index of 223, so the selection stays.
  ClickCell(9 * 16 + 2, 8 * 16 + 1);  // past the last row
  EXPECT_EQ(map->SelChar(), 65);
  EXPECT_EQ(changes, 1);
  // Selecting from code reports no change, yet the preview's caption follows: 200 is 0xC8.
  map->SetSelChar(200);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(map->Preview()->Caption(), "\xC8");
}

TEST_F(CharMapTest, ArrowKeysStopAtTheEdges) {
  // Rows start at 32, 60 and so on to 228. Up from 60 reaches 32 and down from 227 reaches 255,
  // while 59 and 228 have no row to go to. Shift moves nothing but still brings up the preview.
  const struct {
    BYTE from;
    WORD key;
    BYTE to;
  } kCases[] = {{59, VK_UP, 59},   {60, VK_UP, 32},      {228, VK_DOWN, 228},  {227, VK_DOWN, 255},
                {32, VK_LEFT, 32}, {255, VK_RIGHT, 255}, {100, VK_RIGHT, 101}, {100, VK_SHIFT, 100}};
  for (const auto& c : kCases) {
    map->SetSelChar(c.from);
    // Reset for each case, so the count belongs to the one key sent below.
    changes = 0;
    // Hidden first, so that a visible preview afterwards is the work of this key.
    map->HidePreview();
    SendMessageW(map->Handle(), WM_KEYDOWN, c.key, 0);
    EXPECT_EQ(map->SelChar(), c.to) << int(c.from) << " " << c.key;
    EXPECT_EQ(changes, c.from == c.to ? 0 : 1);
    EXPECT_TRUE(PreviewShown());
  }
  EXPECT_EQ(SendMessageW(map->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(CharMapTest, AFaceListChangeGivesThePreviewTheMapsFaceAgain) {
  // Creates the preview with the old face. The font changes that follow do not reach it by
  // themselves; the message does that.
  map->ShowPreview();
  map->Font()->SetName("Symbol");
  map->Font()->SetStyle(TFontStyles{fsBold});
  // Told to the top-level window, as the platform tells it.
  PostMessageW(form->Handle(), WM_FONTCHANGE, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(map->Preview()->Font()->Name(), "Symbol");
  EXPECT_TRUE(map->Preview()->Font()->Style().Contains(fsBold));
}

TEST_F(CharMapTest, WingdingsMatchesTheReference) {
  map->SetSelChar(74);
  // Repaints the whole grid, not just the two cells that the selection touched.
  map->Invalidate();
  Application->ProcessMessages();
  ExpectLooksLike(form->Handle(), "char-map-wingdings");
}

using SymbolDialogTest = FontFormsTest;

// Cancel runs before OK on the same document. Had Cancel typed anything, the final text would hold
// an extra character.
TEST_F(SymbolDialogTest, InsertSymbolTypesTheChosenCharacterInTheChosenFace) {
  const HWND hwnd = MakeDocument(u"ab", 1, 2);
  for (const TModalResult answer : {mrCancel, mrOk}) {
    // Set up before the command is sent, because sending it returns only after the dialog has
    // closed.
    WhileOpen<TSymbolDlg>([answer](TSymbolDlg& form) {
      EXPECT_EQ(form.Map()->Font()->Name(), "Symbol");
      form.SetChoice("Wingdings", 32);
      form.Map()->SetFocus();
      // From 32 one row down is 60, the "<" that the text check expects in place of the selected
      // "b".
      SendMessageW(form.Map()->Handle(), WM_KEYDOWN, VK_DOWN, 0);
      EXPECT_EQ(form.CodeLabel()->Content(), u"  Mã ký tự:  60");
      (answer == mrOk ? form.OkButton() : form.CancelButton())->Click();
    });
    SendMessageW(hwnd, WM_COMMAND, EDC_INSERTSYMBOL, 0);
  }
  EXPECT_EQ(Text(hwnd), u"a<");
  EXPECT_STREQ(FontOf(hwnd, 1).FaceName, "Wingdings");
  // The character outside the selection keeps its own face.
  EXPECT_STREQ(FontOf(hwnd, 0).FaceName, "VX Test Fixed");
}

TEST_F(SymbolDialogTest, TheDialogMatchesTheReference) {
  std::string face = "Wingdings";
  BYTE code = 74;
  // The look at the dialog is arranged first, as SelectSymbolDialog below returns only once Cancel
  // has been clicked.
  WhileOpen<TSymbolDlg>([](TSymbolDlg& form) {
    Application->ProcessMessages();
    ExpectLooksLike(form.Handle(), "symbol-dialog");
    form.CancelButton()->Click();
  });
  EXPECT_EQ(SelectSymbolDialog(face, code), mrCancel);
}

}  // namespace
}  // namespace vxedit

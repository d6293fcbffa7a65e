// Every dialog of the editor library as an author opens it from an editor
// window, with every dialog group installed as the library installs them:
// the client size its design gives, every control inside the client area,
// and the first control of its tab order focused, so typing or the arrow
// keys work before any click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/dialogs/animation/AniDlg.h"
#include "editor/dialogs/caption/CaptionAnimationHooks.h"
#include "editor/dialogs/caption/CaptionDlg.h"
#include "editor/dialogs/drawing/DrawingDialogs.h"
#include "editor/dialogs/drawing/DrawingDlg.h"
#include "editor/dialogs/drawing/TextDlg.h"
#include "editor/dialogs/find/EditorWindowDialogs.h"
#include "editor/dialogs/find/FindForms.h"
#include "editor/dialogs/fonts/ExFontDialogW.h"
#include "editor/dialogs/fonts/FontDialogs.h"
#include "editor/dialogs/fonts/SelFontDlgW.h"
#include "editor/dialogs/formats/FormatDlg.h"
#include "editor/dialogs/keyboard/CustomizeForm.h"
#include "editor/dialogs/links/LinkDialogs.h"
#include "editor/dialogs/media/MediaDialogs.h"
#include "editor/dialogs/media/MetafileDlg.h"
#include "editor/dialogs/media/SoundDlg.h"
#include "editor/dialogs/media/VideoDlg.h"
#include "editor/dialogs/paragraph/BorderDlg.h"
#include "editor/dialogs/paragraph/BulletDlg.h"
#include "editor/dialogs/paragraph/ParaDlg.h"
#include "editor/dialogs/paragraph/ParagraphDialogs.h"
#include "editor/dialogs/paragraph/TabDlg.h"
#include "editor/dialogs/pickers/FormatPickers.h"
#include "editor/dialogs/pictures/JPEGDlg.h"
#include "editor/dialogs/pictures/PicDlg.h"
#include "editor/dialogs/pictures/PictureDialogs.h"
#include "editor/dialogs/symbols/SymbolDlg.h"
#include "editor/dialogs/tests/EveryDialog.h"
#include "editor/dialogs/transparent/DexDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/editing/EditingCommands.h"
#include "editor/editing/KeyboardCommands.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/FileDialogs.h"
#include "platform/vcl/controls/panels/ComCtrls.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/editor/DialogRun.h"
#include "testsupport/editor/EditingFixture.h"

namespace vxedit {
namespace {

// What a dialog showed while it was open.
struct TShown {
  // Stays false until Look has run, which tells a dialog that never appeared from one with wrong
  // values.
  bool open = false;
  SIZE client{};
  // The outer size with frame and caption, for forms whose design gives a window height.
  SIZE window{};
  // The window that had the focus and the first control of the tab order.
  HWND focus = 0;
  // Stays 0 when the tab order has no control at all.
  HWND first = 0;
  std::string firstName;
  // A focused edit's text length and selection: whole when it opens, so
  // that what is typed replaces it.
  bool focusOnEdit = false;
  int textLength = 0;
  // Both stay 0 unless a single-line edit has the focus. The whole text is selected when selFrom
  // is 0 and selTo equals textLength.
  DWORD selFrom = 0, selTo = 0;
  // The controls the client area cuts, by class name.
  std::vector<std::string> cut;
};

// The controls of parent that reach past its client area, and theirs. A
// bevel's line may run out at the edge.
void CollectCut(const TWinControl& parent, std::vector<std::string>& cut) {
  // Positions are relative to the parent, so each level is measured against its own parent's
  // client area and not the form's.
  const RECT client = parent.ClientRect();
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    // A hidden control is passed over together with whatever it holds.
    if (!control->Visible()) continue;
    const bool line = dynamic_cast<TBevel*>(control) != nullptr;
    // Right and bottom are exclusive: a control at 400 that is 59 wide just fits a client width of
    // 459.
    if (!line && (control->Left() < client.left || control->Top() < client.top ||
                  control->Left() + control->Width() > client.right ||
                  control->Top() + control->Height() > client.bottom))
      cut.push_back(control->ClassName() + " " + std::to_string(control->Left()) + "," +
                    std::to_string(control->Top()) + " " + std::to_string(control->Width()) + "x" +
                    std::to_string(control->Height()) + " in " + std::to_string(client.right) + "x" +
                    std::to_string(client.bottom));
    // Only windowed controls can hold others, so the search goes down through those.
    if (auto windowed = dynamic_cast<TWinControl*>(control)) CollectCut(*windowed, cut);
  }
}

// Runs while the dialog is open and copies all it finds into plain values, since the form may be
// gone by the time the test checks them.
TShown Look(TForm& form) {
  TShown shown;
  shown.open = true;
  shown.client = {form.ClientWidth(), form.ClientHeight()};
  shown.window = {form.Width(), form.Height()};
  shown.focus = GetFocus();
  // Multi-line edits are left out, so their text need not be selected. When the focus belongs to
  // no control, the cast of a null pointer gives null and the block is skipped.
  if (dynamic_cast<TCustomEdit*>(FindControl(shown.focus)) != nullptr &&
      (GetWindowLongW(shown.focus, GWL_STYLE) & ES_MULTILINE) == 0) {
    shown.focusOnEdit = true;
    shown.textLength = GetWindowTextLengthW(shown.focus);
    // The message writes the start and end of the selection through the two pointers.
    SendMessageW(shown.focus, EM_GETSEL, WPARAM(&shown.selFrom), LPARAM(&shown.selTo));
  }
  // Starting from no control and going forward over tab stops gives the first one, nested controls
  // included.
  TWinControl* first = form.FindNextControl(nullptr, true, true, false);
  // A page control hands the focus on to its page, where the author types.
  if (dynamic_cast<TPageControl*>(first) != nullptr)
    first = first->FindNextControl(nullptr, true, true, false);
  // Without a first control the handle stays 0, and the test then reports it instead of failing
  // here.
  if (first != nullptr) {
    shown.first = first->Handle();
    shown.firstName = first->ClassName();
  }
  CollectCut(form, shown.cut);
  return shown;
}

// One dialog to check. A zero in client switches off that one dimension, so {389, 0} checks the
// width alone, and {} checks neither. The look function has to be set up before open is called.
struct TDialogRow {
  const char* name;
  // The client size of the dialog's design; 0 where it gives none.
  SIZE client;
  // Opens the dialog from the editor window.
  std::function<void(HWND)> open;
  // Looks at the dialog once it is open, then closes it.
  std::function<void(TModalScript&, TShown&)> look;
  // False for a form cut down to its left part, past which its other
  // controls lie on purpose.
  bool whole = true;
};

// Makes the look function for one form class. It keeps a reference to shown, which must therefore
// outlive the dialog.
template <class Form>
std::function<void(TModalScript&, TShown&)> LookAt() {
  return [](TModalScript& script, TShown& shown) {
    script.WhileOpen<Form>([&shown](Form& form) {
      // Taken before the form closes, while its focus and controls are still in place.
      shown = Look(form);
      // A modal dialog would otherwise keep the command that opened it from returning.
      form.Close();
    });
  };
}

// The insertion commands of the popup menus.
enum : WPARAM {
  kInsertPicture = 1009,
  kInsertAnimation = 1010,
  kInsertJpeg = 1011,
  kInsertCaption = 1012,
  kInsertSound = 1014,
  kInsertVideo = 1015,
  kInsertMetafile = 1023,
  kInsertTextBox = 1025,
  kInsertTransparent = 1026,
};

// The message is sent, not posted, so for a modal dialog the call returns after the dialog has
// closed.
std::function<void(HWND)> Command(WPARAM id) {
  return [id](HWND hwnd) { SendMessageW(hwnd, WM_COMMAND, id, 0); };
}

class DialogTableTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    InstallEveryDialog();
    // Requests that come through this hook are answered with false, so a command that wants a file
    // does not wait for a user.
    FileDialogHook() = [](TFileDialogRequest&) { return false; };
  }
  // The hook and the installed dialogs outlast the fixture object, so they are removed here,
  // before the base fixture is taken down, or later tests would still meet them.
  void TearDown() override {
    FileDialogHook() = nullptr;
    RemoveObjectDialogs();
    EditingTest::TearDown();
  }
  // A document with a selection over its first word.
  HWND MakeDocument() {
    const HWND hwnd = MakeTypingEditor(640, 480);
    Type(hwnd, u"Words to format, find and link.");
    // The five letters of "Words".
    Select(hwnd, 0, 5);
    return hwnd;
  }
  // The look is registered before the dialog opens, because a modal one does not return until it
  // is closed. A modeless one returns at once and gets up to 20 waits of 100 to show itself. Both
  // locals live through that loop, as the callback writes into shown.
  TShown Open(const TDialogRow& row, HWND hwnd) {
    TShown shown;
    TModalScript script;
    row.look(script, shown);
    row.open(hwnd);
    // A modeless window is looked at while the messages run.
    for (int i = 0; i < 20 && !shown.open; ++i) Wait(100);
    return shown;
  }
};

// All rows share one document, opened one after another. Some go through the menu command; others
// call the dialog's function directly with a value that is thrown away, as nothing is chosen in
// these runs.
TEST_F(DialogTableTest, EveryDialogOpensAtItsSizeWithNothingCutAndItsFirstControlFocused) {
  const HWND hwnd = MakeDocument();
  const std::vector<TDialogRow> rows = {
      {"font", {389, 0}, Command(EDC_FORMATFONT), LookAt<TSelFontDlgW>()},
      {"paragraph", {}, Command(EDC_FORMATPARAGRAPH), LookAt<TParaDlg>()},
      {"tabs", {}, Command(EDC_FORMATTABS), LookAt<TTabDlg>()},
      {"borders", {}, Command(EDC_FORMATBORDER), LookAt<TBorderDlg>()},
      {"bullets", {}, Command(EDC_FORMATBULLET), LookAt<TBulletDlg>()},
      {"formats", {369, 350}, Command(EDC_MODIFYFORMATS), LookAt<TFormatDlg>()},
      {"symbol", {459, 211}, Command(EDC_INSERTSYMBOL), LookAt<TSymbolDlg>()},
      {"find", {416, 208}, Command(EDC_FIND), LookAt<TFindFrm>()},
      {"replace", {471, 279}, Command(EDC_REPLACE), LookAt<TReplaceFrm>()},
      {"customize", {319, 281}, Command(EDC_CUSTOMIZE), LookAt<TCustomizeFrm>()},
      {"hyperlink", {365, 220}, [this](HWND h) { EditHyperLink(Editor(h).Editing); }, LookAt<TLinkDlg>()},
      {"links browser",
       {279, 198},
       [this](HWND h) { EditorDialogs().BrowseHyperLinks(Editor(h)); },
       LookAt<TLinkBrowser>()},
      {"format characters",
       {331, 407},
       [this](HWND h) {
         // Local to the call: the dialog needs something to fill, and the result is not looked at.
         TCharFormat format;
         FastFontDialog(Editor(h).State().Document.Fonts, format, u"");
       },
       LookAt<TFastFontDlg>()},
      {"format paragraphs",
       {392, 387},
       [this](HWND h) {
         TParagraphFormat format;
         FastParaDialog(Editor(h).State().Document.Paragraphs, format, 200);
       },
       LookAt<TFastParaDlg>()},
      {"8-bit font",
       {389, 0},
       [](HWND) {
         TExLogFont font{};
         SelectFontDialog(font, 0, "", cts_Auto);
       },
       LookAt<TSelFontDlg>()},
      {"new drawing",
       {245, 0},
       [](HWND) {
         // Starts zeroed, as a drawing that does not exist yet.
         TDrawingData data{};
         NewDrawingDialog(data);
       },
       LookAt<TDrawingFrm>(),
       false},
      {"picture", {}, Command(kInsertPicture), LookAt<TPicFrm>()},
      {"jpeg", {}, Command(kInsertJpeg), LookAt<TJPEGFrm>()},
      {"animation", {}, Command(kInsertAnimation), LookAt<TAnimatedDlg>()},
      {"caption", {460, 0}, Command(kInsertCaption), LookAt<TCaptionFrm>()},
      {"sound", {}, Command(kInsertSound), LookAt<TSoundFrm>()},
      {"video", {}, Command(kInsertVideo), LookAt<TVideoFrm>()},
      {"metafile", {}, Command(kInsertMetafile), LookAt<TWMFFrm>()},
      {"text box", {}, Command(kInsertTextBox), LookAt<TTextFrm>()},
      {"transparent picture", {}, Command(kInsertTransparent), LookAt<TDexFrm>()},
  };
  // The trace puts the row's name into any failure, since the checks are the same for all dialogs.
  for (const TDialogRow& row : rows) {
    SCOPED_TRACE(row.name);
    const TShown shown = Open(row, hwnd);
    // The later checks mean nothing for a dialog that never opened. This ends the test, so the
    // rows after it are not run.
    ASSERT_TRUE(shown.open);
    // Width and height are tested separately because a design may give just one of them.
    if (row.client.cx != 0) {
      EXPECT_EQ(shown.client.cx, row.client.cx);
    }
    if (row.client.cy != 0) {
      EXPECT_EQ(shown.client.cy, row.client.cy);
    }
    // Left out for the drawing form, whose row passes false because it is cut down on purpose.
    if (row.whole) {
      EXPECT_EQ(shown.cut, std::vector<std::string>{});
    }
    // Checked apart from the comparison below, which two zero handles would pass.
    EXPECT_NE(shown.first, 0u);
    EXPECT_EQ(shown.focus, shown.first) << shown.firstName;
    if (shown.focusOnEdit) {
      EXPECT_EQ(shown.selFrom, 0u);
      // An empty edit passes too, with 0 for both the end and the length.
      EXPECT_EQ(shown.selTo, DWORD(shown.textLength)) << "the focused edit's text is selected";
    }
  }
}

// Compares the outer window height, where the table above compares client sizes; the same two
// dialogs have no client size there.
TEST_F(DialogTableTest, TheFormsGivenAHeightStandThatHigh) {
  const HWND hwnd = MakeDocument();
  const struct {
    const char* name;
    int height;
    std::function<void(HWND)> open;
    std::function<void(TModalScript&, TShown&)> look;
  } kRows[] = {
      {"picture", 220, Command(kInsertPicture), LookAt<TPicFrm>()},
      {"metafile", 249, Command(kInsertMetafile), LookAt<TWMFFrm>()},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    TShown shown;
    TModalScript script;
    row.look(script, shown);
    // There is no waiting loop as in Open: the dialog has to have been open and closed again when
    // the command returns.
    row.open(hwnd);
    ASSERT_TRUE(shown.open);
    // The client height is printed on failure, to show how much of the difference is frame.
    EXPECT_EQ(shown.window.cy, row.height) << shown.client.cy;
  }
}

// Goes beyond comparing with the tab order: it names the face edit as the expected control, and
// for the symbol dialog it sends a real key to see where it lands.
TEST_F(DialogTableTest, TheFontAndSymbolDialogsOpenOnTheControlTheUserTypesInto) {
  const HWND hwnd = MakeDocument();
  // Both stay 0 if the callback never runs, which the first check after the block catches.
  HWND faceEdit = 0, focused = 0;
  {
    TModalScript script;
    script.WhileOpen<TSelFontDlgW>([&](TSelFontDlgW& form) {
      faceEdit = form.Selector()->FaceEdit()->Handle();
      // Read inside the callback, because closing the dialog moves the focus elsewhere.
      focused = GetFocus();
      form.Close();
    });
    SendMessageW(hwnd, WM_COMMAND, EDC_FORMATFONT, 0);
  }
  EXPECT_NE(faceEdit, 0u);
  // On failure the message names the class of the control that had the focus, or "none".
  EXPECT_EQ(focused, faceEdit) << (FindControl(focused) ? FindControl(focused)->ClassName() : "none");
  BYTE moved = 0;
  {
    TModalScript script;
    script.WhileOpen<TSymbolDlg>([&](TSymbolDlg& form) {
      // A known start: one step right from 65 must give 66. This call does not touch the focus, so
      // the key below still tests where the dialog put it.
      form.Map()->SetSelChar(65);
      // Pressed as keyboard input and not sent to the map's handle, so it arrives only if the map
      // has the focus.
      vxheadless::PressKey(VK_RIGHT);
      // The key has to be handled before the selection is read.
      vxheadless::PumpMessages();
      // Copied out before the form closes; 0 would mean that the callback never ran.
      moved = form.Map()->SelChar();
      form.Close();
    });
    SendMessageW(hwnd, WM_COMMAND, EDC_INSERTSYMBOL, 0);
  }
  EXPECT_EQ(moved, 66) << "the arrow keys move in the map before any click";
}

// Alt with the "&" key of a label moves the focus to the label's control.
template <class Form>
std::function<void(TModalScript&, std::vector<std::string>&)> PressAltKeys(
    std::vector<std::pair<char, std::function<TWinControl*(Form&)>>> keys) {
  // The list of keys is copied into the function, since the parameter is gone when it runs. The
  // list of wrong keys is held by reference and must outlive the dialog.
  return [keys](TModalScript& script, std::vector<std::string>& wrong) {
    script.WhileOpen<Form>([&wrong, keys](Form& form) {
      for (const auto& [key, control] : keys) {
        // Alt is held down around the letter and let go afterwards, so that each pair starts with
        // no key down.
        vxheadless::KeyDown(VK_MENU);
        vxheadless::PressKey(key);
        vxheadless::KeyUp(VK_MENU);
        // Lets the focus change take effect before it is checked.
        Application->ProcessMessages();
        TWinControl* expected = control(form);
        // The focus may also lie in a window inside the expected control, as with the edit part of
        // a combo box.
        if (!expected->Focused() && !IsChild(expected->Handle(), GetFocus()))
          wrong.push_back(std::string(1, key));
      }
      // Closed after the last key, so one opening of the dialog covers the whole list.
      form.Close();
    });
  };
}

// Each row gives a letter and the control its label belongs to. The controls are named by
// functions because the form does not exist until the dialog opens.
TEST_F(DialogTableTest, AltWithALabelsKeyFocusesTheLabelledControl) {
  const HWND hwnd = MakeDocument();
  // The English font dialog; the editor's own has no "&" keys.
  using Font = TSelFontDlg;
  const struct {
    const char* name;
    std::function<void(HWND)> open;
    std::function<void(TModalScript&, std::vector<std::string>&)> press;
  } kRows[] = {
      {"hyperlink", [this](HWND h) { EditHyperLink(Editor(h).Editing); },
       PressAltKeys<TLinkDlg>({{'D', [](TLinkDlg& f) -> TWinControl* { return f.edData; }},
                               {'T', [](TLinkDlg& f) -> TWinControl* { return f.edText; }}})},
      {"links browser", [this](HWND h) { EditorDialogs().BrowseHyperLinks(Editor(h)); },
       PressAltKeys<TLinkBrowser>({{'H', [](TLinkBrowser& f) -> TWinControl* { return f.List; }}})},
      {"font",
       [](HWND) {
         TExLogFont font{};
         SelectFontDialog(font, 0, "", cts_Auto);
       },
       PressAltKeys<Font>({{'S', [](Font& f) -> TWinControl* { return f.Selector()->SizeEdit(); }},
                           {'Y', [](Font& f) -> TWinControl* { return f.Selector()->StyleEdit(); }},
                           {'U', [](Font& f) -> TWinControl* { return f.Selector()->UnderlineStyle(); }},
                           {'A', [](Font& f) -> TWinControl* { return f.Selector()->Scale(); }},
                           {'F', [](Font& f) -> TWinControl* { return f.Selector()->FaceEdit(); }}})},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // Collects the letters that missed their control, so one failure lists them all instead of
    // stopping at the first.
    std::vector<std::string> wrong;
    TModalScript script;
    // Registers the key presses; they run while the next line has the dialog open.
    row.press(script, wrong);
    row.open(hwnd);
    EXPECT_EQ(wrong, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vxedit

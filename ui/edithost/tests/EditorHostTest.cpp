// The editor host controls over real editor windows of the editor library:
// the commands they send (seen through a recording sub-class of the
// control), and the notifications they answer.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/vcl/forms/Screen.h"
#include "platform/vcl/printers/Printers.h"
#include "testsupport/editor/EditorDocuments.h"
#include "testsupport/platform/KitTestSupport.h"
#include "ui/edithost/CustomFormatEditor.h"
#include "ui/edithost/DrawDoc.h"
#include "ui/edithost/EditorLibrary.h"

namespace vxhosts {
namespace {

using namespace vxedit;

// Logs every command the control sends to its window, in order; the
// editor's own notifications in the command range are left out.
template <class Base>
class TRecording final : public Base {
 public:
  using Base::Base;
  struct Entry {
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
  };
  std::vector<Entry> Sent;

  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (const Entry& entry : Sent) messages.push_back(entry.Message);
    return messages;
  }
  std::vector<Entry> Of(UINT message) const {
    std::vector<Entry> found;
    for (const Entry& entry : Sent)
      if (entry.Message == message) found.push_back(entry);
    return found;
  }
  void Dispatch(TMessage& message) override {
    // Logged before the base class handles it, so a command sent while another is being handled
    // stands after the one that caused it.
    if (IsCommand(message.Msg)) Sent.push_back({message.Msg, message.WParam, message.LParam});
    Base::Dispatch(message);
  }

 private:
  static bool IsCommand(UINT message) {
    // The four notifications named here have numbers inside the command range. Logged, they would
    // break the tests that compare the whole list of messages.
    return message > WM_USER && message <= WM_USER + 130 && message != FEN_UPDATESTATE &&
           message != FEN_ORIGINCHANGE && message != FEN_EXOBJMOUSEDOWN && message != FEN_EXOBJMOUSEUP;
  }
};

using TRecordingEditor = TRecording<TFormatEditor>;
using TRecordingDoc = TRecording<TDrawDoc>;

// Compared as a whole, order included, so a command added to or moved within the control's
// creation must be changed here too. FEM_SETBITMAPMODE is absent because it is not sent for the
// default mode.
const std::vector<UINT> kEditorCreation = {
    FEM_SETCOLORSTYLE, FEM_SETVIETKEY, FEM_SETVSCROLLBAR,        FEM_SETHSCROLLBAR, FEM_SETDOCTYPE,
    FEM_SETOPTIONS,    FEM_REFORMAT,   FEM_HIDEPICTURES,         FEM_SETKEYTYPE,    FEM_SETFITTINGOBJECTS,
    FEM_SETBKCOLOR,    FEM_SETCOLORS,  FEM_SETSPECIALRIGHTCLICK, FEM_SETDEFFONT,
};
// What TDrawDoc::CreateWnd adds after the base class. FEM_SETAUTODRAW is missing because it is
// sent only when automatic drawing is off.
const std::vector<UINT> kDrawDocExtra = {FEM_SETBACKNEEDED, FEM_SETCOLUMNS, FEM_SETLINEBETWEEN,
                                         FEM_SETSPACING, FEM_SETSPECIALRIGHTCLICK};

class EditorHostTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Without the library the controls would be plain windows that answer nothing, so the set-up
    // stops here with a message instead of letting each test fail in its own way.
    ASSERT_NE(EditInstance(), HINSTANCE(0)) << "the editor library lies beside the test";
    ShowForm();
  }
  template <class T>
  T* Make() {
    return Place<T>(form.get(), 0, 0, 200, 150);
  }
  // Plays the editor's part: the message goes to the control's own window, and the control's
  // answer comes back as the result.
  static LRESULT Notify(TWinControl* host, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(host->Handle(), message, wParam, lParam);
  }
};

TEST_F(EditorHostTest, CreationSendsEverySettingInOrder) {
  auto* editor = Make<TRecordingEditor>();
  auto* doc = Make<TRecordingDoc>();
  editor->HandleNeeded();
  doc->HandleNeeded();
  EXPECT_EQ(editor->Messages(), kEditorCreation);
  std::vector<UINT> docCreation = kEditorCreation;
  docCreation.insert(docCreation.end(), kDrawDocExtra.begin(), kDrawDocExtra.end());
  EXPECT_EQ(doc->Messages(), docCreation);
  // The display document's own defaults.
  EXPECT_EQ(doc->Of(FEM_SETOPTIONS)[0].LParam, 0x80007);
  // Index 1 is the second sending, the one from TDrawDoc::CreateWnd; index 0 is the base class's
  // with the control's own setting.
  EXPECT_EQ(doc->Of(FEM_SETSPECIALRIGHTCLICK)[1].WParam, 1u);
  EXPECT_EQ(doc->Of(FEM_SETLINEBETWEEN)[0].WParam, 1u);
  EXPECT_EQ(doc->Of(FEM_SETSPACING)[0].WParam, 10u);
  // Only eoControl is set by default, which adds 2 to the constant 0x80000. The display document
  // adds eoNoModify (1) and eoNoScrollbar (4), hence the 7 above.
  EXPECT_EQ(editor->Of(FEM_SETOPTIONS)[0].LParam, 0x80002);
  EXPECT_EQ(editor->Of(FEM_SETDOCTYPE)[0].LParam, 1281);
  EXPECT_EQ(editor->Of(FEM_SETFITTINGOBJECTS)[0].WParam, 1u);
  EXPECT_EQ(editor->Of(FEM_SETBKCOLOR)[0].LParam, 0xFFFFFF);
}

TEST_F(EditorHostTest, OptionsBecomeTheirBitsFollowedByAReformat) {
  // The empty set shows the bit that is always added. In the third case four options fill the four
  // bits of 0x7800. In the last, five options give 0x178000, which skips 0x80000, and together
  // with that constant bit the word is 0x1F8000.
  const struct {
    TEditorOptions options;
    LPARAM bits;
  } cases[] = {
      {{}, 0x80000},
      {{eoControl, eoNoModify, eoNoScrollbar}, 0x80007},
      {{eoWithHotspot, eoExpert, eoCanLoadSave, eoRespond}, 0x87800},
      {{eoAutoBuffer, eoTransparent, eoObjectClick, eoSingleClickWord, eoSimple}, 0x1F8000},
  };
  auto* editor = Make<TRecordingEditor>();
  editor->HandleNeeded();
  for (const auto& c : cases) {
    editor->Sent.clear();
    editor->SetOptions(c.options);
    ASSERT_EQ(editor->Messages(), (std::vector<UINT>{FEM_SETOPTIONS, FEM_REFORMAT}));
    EXPECT_EQ(editor->Sent[0].LParam, c.bits);
  }
}

TEST_F(EditorHostTest, SettingsBeforeTheWindowAreSentAtItsCreation) {
  // Made without a parent, so the setters below run while there is no window; they can only store
  // their values.
  auto* editor = new TRecordingEditor(form.get());
  editor->SetDocumentType(dtUseTemplate);
  editor->SetOptions({eoNoModify});
  editor->SetBitmapMode(bmHalfTone);
  EXPECT_TRUE(editor->Sent.empty());
  EXPECT_FALSE(editor->HandleAllocated());
  editor->SetParent(form.get());
  editor->HandleNeeded();
  EXPECT_EQ(editor->Of(FEM_SETDOCTYPE)[0].LParam, 1282);
  EXPECT_EQ(editor->Of(FEM_SETOPTIONS)[0].LParam, 0x80001);
  // Not among the settings of every creation, but kept all the same.
  ASSERT_EQ(editor->Of(FEM_SETBITMAPMODE).size(), 1u);
  EXPECT_EQ(editor->Of(FEM_SETBITMAPMODE)[0].LParam, 4096);
  // The bitmap mode comes after the whole usual list.
  EXPECT_EQ(editor->Messages().back(), FEM_SETBITMAPMODE);

  auto* doc = new TRecordingDoc(form.get());
  doc->SetAutoDraw(false);
  doc->SetParent(form.get());
  doc->HandleNeeded();
  ASSERT_EQ(doc->Of(FEM_SETAUTODRAW).size(), 1u);
  EXPECT_EQ(doc->Of(FEM_SETAUTODRAW)[0].WParam, 0u);
}

TEST_F(EditorHostTest, SettersSendOnChangeOrOnEveryCall) {
  auto* editor = Make<TRecordingEditor>();
  editor->HandleNeeded();
  // Drops the commands of the creation, so that only those of the setters are compared.
  editor->Sent.clear();
  editor->SetKeyType(ktVietnamese);     // unchanged: nothing
  editor->SetShowObject(true);          // unchanged: nothing
  editor->SetBitmapMode(bmExact);       // unchanged: nothing
  editor->SetColorStyle(cts_Auto);      // unchanged: nothing
  editor->SetSpecialRightClick(false);  // unchanged: nothing
  EXPECT_TRUE(editor->Sent.empty());
  // This call and the next pass the values the control already has, yet both are expected in the
  // log: these two setters send on every call.
  editor->SetEnableVietKey(false);
  editor->SetFittingObjects(true);
  editor->SetKeyType(ktInternational);
  editor->SetShowObject(false);
  editor->SetBitmapMode(bmBackground);
  editor->SetColorStyle(cts_256Color);
  EXPECT_EQ(editor->Messages(), (std::vector<UINT>{FEM_SETVIETKEY, FEM_SETFITTINGOBJECTS, FEM_SETKEYTYPE,
                                                   FEM_HIDEPICTURES, FEM_SETBITMAPMODE, FEM_SETCOLORSTYLE}));
  EXPECT_EQ(editor->Of(FEM_SETKEYTYPE)[0].WParam, 1u);
  // The command hides while the property shows, so the value is inverted: false becomes 1.
  EXPECT_EQ(editor->Of(FEM_HIDEPICTURES)[0].WParam, 1u);
  EXPECT_EQ(editor->Of(FEM_SETBITMAPMODE)[0].LParam, 512);
  EXPECT_EQ(editor->Of(FEM_SETCOLORSTYLE)[0].LParam, LPARAM(cts_256Color));
}

TEST_F(EditorHostTest, LoadsADocumentTheCallerKeeps) {
  auto* doc = Make<TRecordingDoc>();
  doc->HandleNeeded();
  int formatChanges = 0;
  doc->OnFormatChanged = [&](TPersistent*) { ++formatChanges; };
  doc->Sent.clear();
  // A nil block must send nothing and report no change of format.
  doc->LoadFromMemory(0);
  EXPECT_TRUE(doc->Sent.empty());
  EXPECT_EQ(formatChanges, 0);

  const HGLOBAL block = DocumentOfLineCount(form.get(), 3);
  ASSERT_NE(block, HGLOBAL(0));
  doc->LoadFromMemory(block);
  ASSERT_EQ(doc->Of(FEM_LOADFROMMEMORY).size(), 1u);
  EXPECT_EQ(doc->Of(FEM_LOADFROMMEMORY)[0].WParam, 1u);
  EXPECT_GT(formatChanges, 0);
  // The block still has a size after loading, so the control has not freed it; the test frees it
  // itself.
  EXPECT_NE(GlobalSize(block), 0u);
  const int threeLines = doc->DocHeight();
  EXPECT_GT(threeLines, 0);
  GlobalFree(block);

  // Heights are only compared with each other, six lines against three and the cleared document
  // against three, so the test does not depend on the metrics of a font.
  const HGLOBAL longer = DocumentOfLineCount(form.get(), 6);
  doc->LoadFromMemory(longer);
  EXPECT_GT(doc->DocHeight(), threeLines);
  GlobalFree(longer);
  doc->Clear();
  EXPECT_LT(doc->DocHeight(), threeLines);
}

TEST_F(EditorHostTest, ClearSendsTheDefaultFontUnlessATemplateRules) {
  // The number of FEM_SETDEFFONT commands that one Clear sends for each document type.
  const struct {
    TDocTypes type;
    std::size_t defFonts;
  } cases[] = {{dtNormal, 1}, {dtTemplate, 1}, {dtUseTemplate, 0}};
  auto* editor = Make<TRecordingEditor>();
  editor->HandleNeeded();
  for (const auto& c : cases) {
    editor->SetDocumentType(c.type);
    // Cleared after the type is set, so what SetDocumentType sends is not counted as part of
    // Clear.
    editor->Sent.clear();
    editor->Clear();
    EXPECT_EQ(editor->Of(FEM_CLEAR).size(), 1u);
    EXPECT_EQ(editor->Of(FEM_SETDEFFONT).size(), c.defFonts) << c.type;
  }
}

TEST_F(EditorHostTest, DefaultFontRecordCarriesTheFontAndTheEditorDefaults) {
  TFont font;
  font.SetName("VX Test Fixed");
  font.SetSize(14);
  font.SetStyle({fsBold, fsItalic, fsUnderline});
  font.SetColor(TColor(0x123456));
  const TCharFormatRecord record = CharFormatOfFont(font);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.data()), "VX Test Fixed");
  // The points follow the face directly: its field takes bytes 0 to 50.
  EXPECT_EQ(le::Get16(&record[51]), 14);
  // Three styles were set, but this byte holds only two bits, for bold and italic; the underline
  // has its own place in the record.
  EXPECT_EQ(record[53], 3);
  EXPECT_EQ(le::Get32(&record[54]), 0x123456u);
  EXPECT_EQ(le::Get16(&record[58]), 0);
  EXPECT_EQ(le::Get32(&record[60]), 0xC0C0C0u);
  EXPECT_EQ(le::Get16(&record[64]), 100);
  EXPECT_EQ(le::Get16(&record[66]), 0);
  EXPECT_EQ(le::Get16(&record[68]), 1);
  EXPECT_EQ(le::Get32(&record[80]), 0u);

  // A face longer than the field is cut and stays NUL-terminated.
  font.SetName(std::string(80, 'x'));
  const TCharFormatRecord cut = CharFormatOfFont(font);
  // 80 characters are cut to 50, which leaves the last of the field's 51 bytes for the NUL.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(cut.data())), 50u);
}

TEST_F(EditorHostTest, AddFontFindsOrAppendsAFontTableEntry) {
  auto* editor = Make<TFormatEditor>();
  TFont font;
  font.SetName("VX Test Fixed");
  font.SetSize(20);
  const int first = editor->Characters()->AddFont(CharFormatOfFont(font));
  EXPECT_GT(first, 0);
  // An equal record gives the index found before and appends nothing.
  EXPECT_EQ(editor->Characters()->AddFont(CharFormatOfFont(font)), first);
  font.SetSize(22);
  // The size alone makes the record differ, so 22 points get the next entry after the one for 20.
  EXPECT_EQ(editor->Characters()->AddFont(CharFormatOfFont(font)), first + 1);
}

TEST_F(EditorHostTest, NotificationsBecomeEventsAndAnswers) {
  auto* editor = Make<TFormatEditor>();
  // Without an OnClick the answer is 0; with one the event runs and the answer is 1.
  EXPECT_EQ(Notify(editor, FEN_CLICK, 0, 0), 0);
  int clicks = 0;
  editor->OnClick = [&](TPersistent*) { ++clicks; };
  EXPECT_EQ(Notify(editor, FEN_CLICK, 0, 0), 1);
  EXPECT_EQ(clicks, 1);

  EXPECT_EQ(Notify(editor, FEN_GETPRINTERDC, 0, 0), LRESULT(Printer()->Handle()));
  EXPECT_NE(Printer()->Handle(), HDC(0));
  // The shape travels as a WPARAM, so a negative number arrives as a huge unsigned one and must be
  // taken as signed again.
  EXPECT_EQ(Notify(editor, FEN_GETCURSOR, WPARAM(-21), 0), LRESULT(Screen->Cursors(-21)));
  EXPECT_EQ(Notify(editor, FEN_GETCURSOR, WPARAM(-4), 0), LRESULT(Screen->Cursors(-4)));
  editor->ArrowCursor = -3;
  // The editor still asks for shape -2, but the control now maps its arrow to -3, so the answer is
  // the cursor chosen in ArrowCursor.
  EXPECT_EQ(Notify(editor, FEN_GETCURSOR, WPARAM(-2), 0), LRESULT(Screen->Cursors(-3)));

  std::array<char, kSystemFontFaceSize> face{};
  Notify(editor, FEN_GETSYSTEMFONT, 0, LPARAM(face.data()));
  EXPECT_STREQ(face.data(), "Tahoma");
  editor->SetSystemFont(std::string(300, 'f'));
  // Filled with non-zero bytes, so the NUL that strlen finds below must have been written by the
  // answer. The 300-character face is cut to the buffer's size less one.
  face.fill('?');
  Notify(editor, FEN_GETSYSTEMFONT, 0, LPARAM(face.data()));
  EXPECT_EQ(std::strlen(face.data()), kSystemFontFaceSize - 1);

  int inputChanges = 0;
  editor->OnInputChanged = [&](TPersistent*) { ++inputChanges; };
  // EnableVietKey is false until now; the notification alone turns it on, and the event reports
  // it.
  Notify(editor, FEN_INPUTCHANGED, 0xFFFF, 0);
  EXPECT_TRUE(editor->EnableVietKey());
  EXPECT_EQ(inputChanges, 1);

  BYTE key = 0;
  bool isControl = false;
  editor->OnKeyDown = [&](TPersistent*, BYTE k, bool control) { key = k, isControl = control; };
  // Only the low byte is the key: 0x141 gives 0x41. The LParam of 1 becomes isControl.
  Notify(editor, FEN_KEYDOWN, 0x141, 1);
  EXPECT_EQ(key, 0x41);
  EXPECT_TRUE(isControl);

  WORD command = 0;
  editor->OnCommand = [&](TPersistent*, WORD id) { command = id; };
  Notify(editor, WM_COMMAND, 0x1234, 0);
  EXPECT_EQ(command, 0x1234);

  bool asked = false;
  // With no OnFileEvent the request is refused with 0; below, the event sets accept and the answer
  // becomes 1.
  EXPECT_EQ(Notify(editor, FEN_FILENAME, 2, LPARAM("a.doc")), 0);
  editor->OnFileEvent = [&](TPersistent*, WORD kind, bool& accept, const char* name) {
    asked = kind == 2 && std::string(name) == "a.doc";
    accept = true;
  };
  EXPECT_EQ(Notify(editor, FEN_FILENAME, 2, LPARAM("a.doc")), 1);
  EXPECT_TRUE(asked);

  // The record is packed: the device context in bytes 0 to 3, the page in 4 and 5, then four
  // 32-bit sides at 6, 10, 14 and 18, which makes 22 bytes. The sides hold 10, 20, 30 and 40, so
  // left is 10 and bottom is 40.
  std::array<BYTE, 22> headerFooter{};
  le::Put32(&headerFooter[0], 0x55);
  le::Put16(&headerFooter[4], 3);
  for (int side = 0; side < 4; ++side) le::Put32(&headerFooter[6 + 4 * side], DWORD(10 * (side + 1)));
  RECT given{};
  WORD page = 0;
  editor->OnQueryHeaderFooter = [&](TPersistent*, HDC dc, WORD p, const RECT& rect) {
    EXPECT_EQ(dc, HDC(0x55));
    page = p;
    given = rect;
  };
  Notify(editor, FEN_QUERYHEADERFOOTER, 0, LPARAM(headerFooter.data()));
  EXPECT_EQ(page, 3);
  EXPECT_EQ(given.left, 10);
  EXPECT_EQ(given.bottom, 40);
}

TEST_F(EditorHostTest, ObjectClickDeactivatesOnlyAnotherObject) {
  auto* doc = Make<TRecordingDoc>();
  std::array<BYTE, objectinfo::kRecordSize> record{};
  int clicks = 0;
  doc->OnObjClick = [&](TPersistent*, WPARAM data, const BYTE* attr) {
    EXPECT_EQ(data, 77u);
    EXPECT_EQ(attr, record.data());
    ++clicks;
  };
  doc->HandleNeeded();
  doc->Sent.clear();
  // Byte 2 of the record is the object's id, which the control remembers from click to click; it
  // starts at 0, for no object.
  record[2] = 5;
  Notify(doc, FEN_OBJCLICK, 77, LPARAM(record.data()));
  EXPECT_TRUE(doc->Of(FEM_DEACTIVATEOBJECT).empty());  // nothing was active
  Notify(doc, FEN_OBJCLICK, 77, LPARAM(record.data()));
  EXPECT_TRUE(doc->Of(FEM_DEACTIVATEOBJECT).empty());  // the same object
  record[2] = 6;
  Notify(doc, FEN_OBJCLICK, 77, LPARAM(record.data()));
  ASSERT_EQ(doc->Of(FEM_DEACTIVATEOBJECT).size(), 1u);
  // The command names the object that is left, 5, not the newly clicked 6.
  EXPECT_EQ(doc->Of(FEM_DEACTIVATEOBJECT)[0].WParam, 5u);
  EXPECT_EQ(clicks, 3);
  Notify(doc, FEN_OBJCLICK, 77, 0);  // no record: nothing read
  EXPECT_EQ(clicks, 3);
}

TEST_F(EditorHostTest, DrawDocAsksForItsBackground) {
  auto* doc = Make<TDrawDoc>();
  HDC painted = 0;
  int after = 0;
  doc->OnDrawBack = [&](TPersistent* sender, HDC dc) {
    EXPECT_EQ(sender, doc);
    painted = dc;
  };
  doc->OnPostDrawBack = [&](TPersistent*, HDC) { ++after; };
  // 0x66 is no real device context. The test can pass it because OnDrawBack is set and takes the
  // place of the fill, so nothing is painted into it.
  Notify(doc, FEN_DRAWBACK, 0x66, 0);
  Notify(doc, FEN_POSTDRAWBACK, 0x66, 0);
  EXPECT_EQ(painted, HDC(0x66));
  EXPECT_EQ(after, 1);
}

TEST_F(EditorHostTest, ScrollbarIsBoundSentAndDroppedWhenFreed) {
  auto* doc = Make<TRecordingDoc>();
  auto* bar = Place<TAdvScrollbar>(form.get(), 200, 0, 16, 150);
  doc->HandleNeeded();
  doc->Sent.clear();
  doc->SetVScrollbar(bar);
  ASSERT_EQ(doc->Of(FEM_SETVSCROLLBAR).size(), 1u);
  EXPECT_EQ(doc->Of(FEM_SETVSCROLLBAR)[0].WParam, WPARAM(bar->Handle()));
  doc->SetBackColor(TColor(0x202020));
  // A bound scroll bar follows the control's background colour.
  EXPECT_EQ(bar->BackColor(), TColor(0x202020));
  delete bar;
  // Freeing the bar must clear the control's pointer to it, or the next creation of the window
  // would use a destroyed object.
  EXPECT_EQ(doc->VScrollbar(), nullptr);
  doc->Sent.clear();
  doc->RecreateWnd();
  doc->HandleNeeded();
  // The new window is sent 0 for the bar, not the handle of the freed one.
  EXPECT_EQ(doc->Of(FEM_SETVSCROLLBAR)[0].WParam, 0u);
}

}  // namespace
}  // namespace vxhosts

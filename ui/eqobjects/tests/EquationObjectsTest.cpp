// Equations and equation-list choices in real editor windows, with the
// editor and equation libraries beside the test: the objects' headers and
// stored bytes, a page's lists checked, answered and cleared, a document
// saved and read back, and the equation list dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "graphics/formats/PackedDib.h"
#include "platform/base/ByteOrder.h"
#include "platform/gdi/bitmaps/Png.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/forms/Application.h"
#include "platform/vcl/forms/Screen.h"
#include "testsupport/equations/EquationDocuments.h"
#include "testsupport/platform/KitTestSupport.h"
#include "testsupport/platform/RectCompare.h"
#include "ui/edithost/DrawDoc.h"
#include "ui/edithost/EditorLibrary.h"
#include "ui/eqobjects/EQListFrm.h"
#include "ui/eqobjects/EQListObj.h"
#include "ui/eqobjects/EquationLibrary.h"
#include "ui/eqobjects/EquationObjects.h"
#include "ui/eqobjects/ObjectHeader.h"

namespace vxeqobjects {
namespace {

using namespace vxedit;

using TMessageRecord = std::array<BYTE, exobjmessage::kRecordSize>;

// The fourth value, the correct entry, counts from 1, while Choose and Chosen count from 0: here
// Choose(0) is right, and in the second list Choose(1).
const TEqListData kRightFirst{"Times New Roman", 11, 0, 1, {u"x + 1", u"x \\- 2"}};
const TEqListData kRightSecond{"Times New Roman", 11, 0, 2, {u"a", u"b", u"c"}};

HGLOBAL BlockOf(const std::vector<BYTE>& bytes) { return BlockOfBytes(bytes); }

// Gives each test a shown form and helpers that load documents into editors in it or pass stored
// lists straight to the list handler.
class EquationObjectsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // equation objects.
    ASSERT_TRUE(EquationObjectsReady());
    form->SetBounds(0, 0, 520, 260);
    ShowForm();
  }

  template <class Editor>
  Editor* DocumentOf(const std::u16string& text, const std::vector<TPlacedObject>& objects) {
    auto* editor = Place<Editor>(form.get(), 0, 0, 520, 260);
    editor->HandleNeeded();
    const HGLOBAL block = BlockOf(DocumentWithObjects(form.get(), text, objects));
    editor->LoadFromMemory(block);
    GlobalFree(block);
    Pump();
    return editor;
  }

  // A list read from its stored bytes as the editor hands them over, the
  // header saying the block holds `size` bytes of them.
  struct TReadList {
    std::vector<BYTE> Stored;
    std::array<BYTE, objectinfo::kRecordSize> Info{};
    DWORD Obj = 0;
  };
  // A sizeChange of -1 makes the header claim one byte less than was stored, the way to a cut
  // block. Obj stays 0 if the handler refuses the data; otherwise the caller has to free it
  // through FreeData.
  static TReadList ReadList(const TEqListData& data, std::ptrdiff_t sizeChange = 0) {
    TReadList read;
    read.Stored.resize(EqListDataSize(data));
    WriteEqListData(data, read.Stored.data());
    // The sum is made in a signed type so that a negative change lowers the size, then converted
    // for the 32-bit field.
    le::Put32(&read.Info[objectinfo::kDataSizeAt], DWORD(std::ptrdiff_t(read.Stored.size()) + sizeChange));
    Lists()->GetData(0, read.Stored.data(), read.Info, read.Obj);
    return read;
  }
  static vxhosts::TExternalObj* Lists() { return vxhosts::FindExternalObj(EXOBJ_KIND_EQLIST); }

  // With VX_SCREENSHOT_DIR set: what the window shows, with a pop-up
  // window drawn over it where it lies on the screen.
  static void SaveShot(HWND window, const char* name, HWND popup = 0) {
    const char* folder = std::getenv("VX_SCREENSHOT_DIR");
    if (folder == nullptr) return;
    // A copy, because the pop-up is drawn into it and the window's own pixels have to stay as they
    // are.
    Surface shot = *vxheadless::WindowPixels(window);
    if (popup != 0) {
      RECT under, over;
      GetWindowRect(window, &under);
      GetWindowRect(popup, &over);
      const Surface* pixels = vxheadless::WindowPixels(popup);
      for (int y = 0; y < pixels->height; ++y)
        for (int x = 0; x < pixels->width; ++x) {
          // Moves a pop-up pixel by the distance between the two windows' screen corners: with the
          // window at (10, 20) and the pop-up at (30, 50), pixel (0, 0) lands on (20, 30).
          const int tx = over.left - under.left + x, ty = over.top - under.top + y;
          // A pop-up may reach past the window's edges; those pixels have no place in the picture.
          if (tx >= 0 && ty >= 0 && tx < shot.width && ty < shot.height)
            shot.pixels[std::size_t(ty * shot.width + tx)] =
                pixels->pixels[std::size_t(y * pixels->width + x)];
        }
    }
    EXPECT_TRUE(SavePng(shot, std::string(folder) + "/" + name + ".png"));
  }
};

// Cancels every modal form but the one given, the formula editor that
// editing an equation opens among them, once its modal run has started.
void CancelModalFormsWith(TTimer& timer, TForm* keep = nullptr) {
  timer.SetInterval(10);
  // The callback holds the timer by reference, so the timer has to outlive its own ticks. Ticks
  // that find no modal form change nothing and the timer keeps trying.
  timer.SetOnTimer([&timer, keep](TPersistent*) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TForm* form = Screen->Forms(i);
      if (form != keep && form->Modal()) {
        // Stops the timer at the first form found, so that a later modal form is not cancelled
        // too; the loop still goes on through the forms open at this tick.
        timer.SetEnabled(false);
        form->SetModalResult(mrCancel);
      }
    }
  });
  timer.SetEnabled(true);
}

TEST_F(EquationObjectsTest, TheProgramsHandlersServeTheTwoKinds) {
  EXPECT_EQ(vxhosts::FindExternalObj(kEquationKind)->TypeCode(), kEquationKind);
  EXPECT_EQ(vxhosts::FindExternalObj(EXOBJ_KIND_EQLIST)->TypeCode(), EXOBJ_KIND_EQLIST);
}

TEST_F(EquationObjectsTest, AnEmptyListIsAFrameOfTwelveByFourAndWritesItsHeaderAlone) {
  // With no entries the frame is 12 wide and 4 high, all of it above the base line, so the
  // header's descent is 0.
  TReadList read = ReadList({"Palatino Linotype", 11, 0, 0, {}});
  auto& info = read.Info;
  const TEQListSelector* selector = FindSelector(read.Obj);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->Rect(), (RECT{0, 0, 12, 4}));
  EXPECT_EQ(le::Get16(&info[objectinfo::kKindAt]), EXOBJ_KIND_EQLIST);
  EXPECT_EQ(le::Get16(&info[objectinfo::kWidthAt]), 12);
  EXPECT_EQ(le::Get16(&info[objectinfo::kHeightAt]), 4);
  EXPECT_EQ(le::Get16(&info[objectinfo::kDescentAt]), 0);
  EXPECT_EQ(le::Get32(&info[objectinfo::kDataSizeAt]), 264u);
  // The 0xEE bytes would differ from the stored ones wherever SetData wrote nothing.
  std::vector<BYTE> written(264, 0xEE);
  Lists()->SetData(written.data(), read.Obj, info);
  EXPECT_EQ(written, read.Stored);
  Lists()->FreeData(read.Obj);
  // Freeing also takes the handle out of the lookup, so a stale handle finds nothing.
  EXPECT_EQ(FindSelector(read.Obj), nullptr);
}

TEST_F(EquationObjectsTest, AListsHeaderCarriesItsMeasuredSizes) {
  TReadList read = ReadList(kRightSecond);
  auto& info = read.Info;
  const TEQListSelector* selector = FindSelector(read.Obj);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(le::Get16(&info[objectinfo::kWidthAt]), selector->Rect().right - selector->Rect().left);
  // The base line lies 4 below the line's ascent, and height and descent add up to the line
  // height: a line of 24 with an ascent of 15 gives 19 above and 5 below.
  EXPECT_EQ(le::Get16(&info[objectinfo::kHeightAt]), selector->Ascent() + 4);
  EXPECT_EQ(le::Get16(&info[objectinfo::kDescentAt]), selector->LineHeight() - selector->Ascent() - 4);
  // Each row takes 2 more than the line height and the list 8 more in all: three rows of line
  // height 20 make 22 * 3 + 8 = 74.
  EXPECT_EQ(selector->ListHeight(), (selector->LineHeight() + 2) * 3 + 8);
  EXPECT_EQ(selector->Data(), kRightSecond);
  Lists()->FreeData(read.Obj);
}

TEST_F(EquationObjectsTest, ListDataCutShortMakesNoObject) { EXPECT_EQ(ReadList(kRightSecond, -1).Obj, 0u); }

TEST_F(EquationObjectsTest, APageWithoutListsScoresNothing) {
  auto* page = DocumentOf<vxhosts::TDrawDoc>(u"x \u0001", {EquationObject(1)});
  // The equation does not count as a list, and with no lists to divide by the score is 0.
  EXPECT_EQ(CheckEQLists(*page), 0.0);
}

TEST_F(EquationObjectsTest, ThePagesListsAreCheckedAnsweredAndCleared) {
  auto* page = DocumentOf<vxhosts::TDrawDoc>(u"1. \u0001  2. \u0001  3. \u0001  4. \u0001",
                                             {ListObject(1, kRightFirst), EquationObject(2),
                                              ListObject(3, kRightSecond), ListObject(4, kRightFirst)});
  const std::vector<TEQListSelector*> lists = EQListsOf(*page);
  // Four objects but three lists: the equation in the second place is passed over, so lists[1] is
  // the third object.
  ASSERT_EQ(lists.size(), 3u);
  lists[0]->Choose(0);  // right
  lists[1]->Choose(0);  // wrong
  // One list is right, one wrong and one left unanswered; the unanswered one still counts in the
  // divisor.
  EXPECT_DOUBLE_EQ(CheckEQLists(*page), 1.0 / 3.0);
  for (const TEQListSelector* list : lists) EXPECT_EQ(list->State(), eqsChecked);

  // A checked list does not open.
  TMessageRecord press{};
  // Builds the record of a mouse press on the page's first object, which is lists[0]; the handler
  // is found by the kind and the list by the handle.
  le::Put32(&press[exobjmessage::kHandleAt], DWORD(SendMessageW(page->Handle(), FEM_GETOBJECTHANDLE, 0, 0)));
  le::Put16(&press[exobjmessage::kInfoAt], EXOBJ_KIND_EQLIST);
  // The answer is 1 here and also below, where the list opens, so only the list's visibility tells
  // the two apart.
  EXPECT_EQ(SendMessageW(page->Handle(), FEN_EXOBJMOUSEDOWN, 0, LPARAM(press.data())), 1);
  EXPECT_FALSE(lists[0]->Combo()->List()->Visible());

  ShowEQListAnswers(*page);
  for (const TEQListSelector* list : lists) {
    EXPECT_EQ(list->State(), eqsAnswerShown);
    // Showing the answers replaces the reader's choice: a correct number of 2 becomes the chosen
    // index 1.
    EXPECT_EQ(list->Chosen(), list->Correct() - 1);
  }
  ResetEQLists(*page);
  for (const TEQListSelector* list : lists) {
    EXPECT_EQ(list->State(), eqsChoosing);
    EXPECT_EQ(list->Chosen(), -1);
  }
  // The same record still works after the reset, which keeps the objects and their handles and
  // changes only state and choice.
  EXPECT_EQ(SendMessageW(page->Handle(), FEN_EXOBJMOUSEDOWN, 0, LPARAM(press.data())), 1);
  EXPECT_TRUE(lists[0]->Combo()->List()->Visible());
  lists[0]->Combo()->CloseUp();
}

TEST_F(EquationObjectsTest, ACorrectNumberNamingNoEntryShowsNoneAsTheAnswer) {
  // Number 5 would be index 4 in a list of two entries, and number 0 would be index -1; both have
  // to end as no choice.
  const TEqListData pastTheEntries{"Times New Roman", 11, 0, 5, {u"a", u"b"}};
  const TEqListData none{"Times New Roman", 11, 0, 0, {u"a", u"b"}};
  auto* page =
      DocumentOf<vxhosts::TDrawDoc>(u"\u0001 \u0001", {ListObject(1, pastTheEntries), ListObject(2, none)});
  ShowEQListAnswers(*page);
  for (const TEQListSelector* list : EQListsOf(*page)) {
    EXPECT_EQ(list->State(), eqsAnswerShown);
    EXPECT_EQ(list->Chosen(), -1) << list->Correct();
  }
  // A list with no choice is not counted as right, even where its correct number names no entry
  // either.
  EXPECT_EQ(CheckEQLists(*page), 0.0);
}

TEST_F(EquationObjectsTest, OpeningAListClosesTheOneOpenBefore) {
  auto* page = DocumentOf<vxhosts::TDrawDoc>(u"\u0001 \u0001",
                                             {ListObject(1, kRightFirst), ListObject(2, kRightSecond)});
  const std::vector<TEQListSelector*> lists = EQListsOf(*page);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_TRUE(lists[0]->Open());
  EXPECT_TRUE(lists[1]->Open());
  EXPECT_FALSE(lists[0]->Combo()->List()->Visible());
  EXPECT_TRUE(lists[1]->Combo()->List()->Visible());
  // A click on an entry chooses it.
  const TDropList* list = lists[1]->Combo()->List();
  // The point is one row height further down than a point in the first row, so it hits the second
  // entry, index 1, which is the correct one in this list.
  ClickAt(const_cast<TDropList*>(list), {10, 3 + list->ItemHeight() + 2});
  EXPECT_EQ(lists[1]->Chosen(), 1);
  EXPECT_TRUE(lists[1]->ChosenRight());
}

TEST_F(EquationObjectsTest, ADocumentSavedAndReadBackDrawsTheSameAndFreesEachObjectOnce) {
  // Later counts are compared with this one, so selectors that already exist do not disturb the
  // test.
  const std::size_t before = SelectorCount();
  auto* editor =
      DocumentOf<vxhosts::TFormatEditor>(u"Chọn: \u0001 = \u0001   and \u0001",
                                         {EquationObject(1), ListObject(2, kRightFirst), EquationObject(3)});
  // Keeps the first equation's handle, to ask after the reload whether it was freed.
  const DWORD equation = DWORD(SendMessageW(editor->Handle(), FEM_GETOBJECTHANDLE, 0, 0));
  // Of the three objects only the list has a selector.
  EXPECT_EQ(SelectorCount(), before + 1);
  EQListsOf(*editor)[0]->Choose(1);
  editor->Repaint();
  Pump();
  // Copied, since the window is drawn again before the comparison.
  const Surface first = *vxheadless::WindowPixels(form->Handle());
  SaveShot(form->Handle(), "equation-document");

  const std::vector<BYTE> saved = SavedDocument(editor);
  const HGLOBAL again = BlockOf(saved);
  // Loading into the same editor replaces its document, so the old objects have to be freed while
  // the new ones are made.
  editor->LoadFromMemory(again);
  GlobalFree(again);
  EXPECT_EQ(SelectorCount(), before + 1) << "the first list was freed, a new one read";
  EXPECT_EQ(EquationExports()->GetDataSize(equation), 0) << "the first equation was freed";
  // The stored list has no field for the reader's choice, so the same entry is chosen again before
  // the pixels are compared.
  EQListsOf(*editor)[0]->Choose(1);
  editor->Repaint();
  Pump();
  EXPECT_EQ(vxheadless::WindowPixels(form->Handle())->pixels, first.pixels);

  EQListsOf(*editor)[0]->Open();
  Pump();
  // The open list is a window of its own, so its handle is passed for it to be drawn over the
  // form's picture.
  SaveShot(form->Handle(), "equation-document-open-list", EQListsOf(*editor)[0]->Combo()->List()->Handle());
  EQListsOf(*editor)[0]->Combo()->CloseUp();
  delete editor;
  Pump();
  // Deleting the editor frees the list it still held; a count below the starting one would mean a
  // selector freed twice.
  EXPECT_EQ(SelectorCount(), before);
}

// A document whose equation's stored bytes are cut short or garbage opens
// with its text whole and draws: the equation alone is lost.
TEST_F(EquationObjectsTest, ADocumentWithADamagedEquationOpensWithItsTextWhole) {
  const TPlacedObject whole = EquationObject(1);
  // The header is given the shortened length as well, so that the equation's own bytes are what is
  // damaged and the document around them stays well formed.
  const auto cut = [&](std::size_t keep) {
    TPlacedObject object = whole;
    object.Data.resize(keep);
    le::Put32(&object.Header[objectinfo::kDataSizeAt], DWORD(keep));
    return object;
  };
  TPlacedObject garbage = whole;
  // A fixed pattern, the same in each run: it begins 0xA5, 0x80, as 37 is 0x25. The length is
  // unchanged, so only the contents are wrong.
  for (std::size_t i = 0; i < garbage.Data.size(); ++i) garbage.Data[i] = BYTE(0xA5 ^ (i * 37));
  TPlacedObject ones = whole;
  std::fill(ones.Data.begin(), ones.Data.end(), BYTE(0xFF));
  const struct {
    const char* name;
    TPlacedObject object;
  } cases[] = {{"no bytes", cut(0)},
               {"one byte", cut(1)},
               {"half", cut(whole.Data.size() / 2)},
               {"all but one", cut(whole.Data.size() - 1)},
               {"garbage", garbage},
               {"all ones", ones}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* editor = DocumentOf<vxhosts::TFormatEditor>(u"before \u0001 after", {c.object});
    editor->Repaint();
    Pump();
    const auto length = SendMessageW(editor->Handle(), FEM_GETTEXTLENGTH, 0, 0);
    const auto* text =
        reinterpret_cast<const char16_t*>(SendMessageW(editor->Handle(), FEM_GETTEXTPTR, 0, 0));
    ASSERT_NE(text, nullptr);
    const std::u16string shown(text, std::size_t(length));
    // Only the text on both sides is compared, 7 characters before and 6 after; what stands at the
    // object's place is left open.
    EXPECT_EQ(shown.substr(0, 7), u"before ");
    EXPECT_EQ(shown.substr(shown.size() - 6), u" after");
    // The damaged document also has to save without failing, not only open and draw.
    const std::vector<BYTE> saved = SavedDocument(editor);
    EXPECT_FALSE(saved.empty());
    delete editor;
    Pump();
  }
}

// An equation made in the formula editor has the header its stored bytes
// give when read back: an undo, which reads the document again, draws it
// at the size it had.
TEST_F(EquationObjectsTest, AnEquationMadeInTheFormulaEditorReadsBackAtItsSize) {
  vxhosts::TExternalObj* equations = vxhosts::FindExternalObj(kEquationKind);
  ASSERT_NE(equations, nullptr);
  TTimer confirm(nullptr);
  confirm.SetInterval(10);
  // CreateData returns only after the formula editor closes, so the typing and the OK have to come
  // from a timer that ticks inside its modal loop.
  confirm.SetOnTimer([&confirm](TPersistent*) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TForm* editor = Screen->Forms(i);
      if (!editor->Modal()) continue;
      // Has to come before ProcessMessages, which could otherwise run this callback again and type
      // the formula twice.
      confirm.SetEnabled(false);
      vxheadless::TypeCharacters(u"x+1");
      // Lets the typed characters be handled before the form is told to close.
      Application->ProcessMessages();
      editor->SetModalResult(mrOk);
    }
  });
  std::array<BYTE, objectinfo::kRecordSize> made{};
  DWORD obj = 0;
  bool accept = false;
  equations->CreateData(form->Handle(), obj, made, accept);
  ASSERT_TRUE(accept);
  // SetData gets no length, so the buffer has to be sized from the header that CreateData filled.
  std::vector<BYTE> stored(ObjectDataSize(made));
  ASSERT_FALSE(stored.empty());
  equations->SetData(stored.data(), obj, made);
  std::array<BYTE, objectinfo::kRecordSize> read{};
  // The second header starts as zeros with only the data size set, so the sizes compared below can
  // come only from GetData.
  le::Put32(&read[objectinfo::kDataSizeAt], DWORD(stored.size()));
  DWORD again = 0;
  equations->GetData(form->Handle(), stored.data(), read, again);
  ASSERT_NE(again, 0u);
  for (const std::size_t field : {objectinfo::kWidthAt, objectinfo::kHeightAt, objectinfo::kDescentAt})
    EXPECT_EQ(le::Get16(&read[field]), le::Get16(&made[field])) << "field at " << field;
  // Without this, two headers full of zeros would pass the comparison above.
  EXPECT_GT(le::Get16(&made[objectinfo::kWidthAt]), 0);
  // The made equation and the one read back are separate objects, each freed by its own handle.
  equations->FreeData(obj);
  equations->FreeData(again);
}

TEST_F(EquationObjectsTest, EditingAnEquationTheEditorRefusesChangesNothingButTheKind) {
  auto* editor = DocumentOf<vxhosts::TFormatEditor>(u"\u0001", {EquationObject(1)});
  const DWORD equation = DWORD(SendMessageW(editor->Handle(), FEM_GETOBJECTHANDLE, 0, 0));
  TMessageRecord modify{};
  le::Put32(&modify[exobjmessage::kHandleAt], equation);
  le::Put16(&modify[exobjmessage::kInfoAt], kEquationKind);
  // The formula editor opens on the equation; cancelled, the equation stays.
  TTimer cancel(nullptr);
  // Started before the message is sent, because SendMessageW does not return while the formula
  // editor is open.
  CancelModalFormsWith(cancel);
  EXPECT_EQ(SendMessageW(editor->Handle(), FEN_EXOBJMODIFY, 0, LPARAM(modify.data())), 0);
  // A result of 0 means nothing was modified; the record has to keep the old handle, which must
  // still be a live equation: a freed one would give a data size of 0.
  EXPECT_EQ(le::Get32(&modify[exobjmessage::kHandleAt]), equation);
  EXPECT_EQ(le::Get16(&modify[exobjmessage::kInfoAt]), kEquationKind);
  EXPECT_GT(EquationExports()->GetDataSize(equation), 0);
}

// Drives the list dialog from a timer, as EditEqList returns only once the dialog is closed. A
// test first hands its steps to WhileOpen and then calls EditEqList; the steps have to close the
// dialog, or the call would not come back.
class EQListDialogTest : public EquationObjectsTest {
 protected:
  void SetUp() override {
    EquationObjectsTest::SetUp();
    timer = std::make_unique<TTimer>(nullptr);
    timer->SetInterval(10);
  }
  // Runs the action on the dialog once it is open.
  void WhileOpen(std::function<void(TEQListFrm&)> action) {
    timer->SetEnabled(true);
    // The action is held by value, since it runs after WhileOpen has returned.
    timer->SetOnTimer([this, action](TPersistent*) {
      // Makes it run once: an action may open another modal form, whose message loop would
      // otherwise tick this timer and start the action again.
      timer->SetEnabled(false);
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto dialog = dynamic_cast<TEQListFrm*>(Screen->Forms(i))) action(*dialog);
    });
  }

  std::unique_ptr<TTimer> timer;
};

TEST_F(EQListDialogTest, TheDialogShowsTheListAndGivesItBackOnOk) {
  WhileOpen([](TEQListFrm& dialog) {
    // The size its design gives the window, and the first control of its
    // tab order focused.
    EXPECT_EQ(dialog.Width(), TEQListFrm::kWidth);
    EXPECT_EQ(dialog.Height(), TEQListFrm::kHeight);
    TWinControl* first = dialog.FindNextControl(nullptr, true, true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetFocus(), first->Handle()) << first->ClassName();
    // Checks the right and bottom edges of each direct child, so that no control is cut off at the
    // dialog's fixed size.
    for (int i = 0; i < dialog.ControlCount(); ++i) {
      const TControl& control = *dialog.Controls(i);
      EXPECT_LE(control.Left() + control.Width(), dialog.ClientWidth()) << control.ClassName();
      EXPECT_LE(control.Top() + control.Height(), dialog.ClientHeight()) << control.ClassName();
    }
    EXPECT_EQ(dialog.DecoCaption()->CaptionW(), u"Đối tượng danh sách");
    EXPECT_EQ(dialog.List()->Items()->Count(), 3);
    EXPECT_EQ(dialog.EdCorrect()->GetValue(), 2);
    // The correct number can go up to the number of entries, 3 here.
    EXPECT_EQ(dialog.EdCorrect()->Max(), 3);
    dialog.List()->SetItemIndex(0);
    dialog.DeleteEntry();
    EXPECT_EQ(dialog.Entries(), (std::vector<std::u16string>{u"b", u"c"}));
    // With "a" deleted, "b" moves from number 2 to number 1, so the same entry stays the correct
    // one.
    dialog.EdCorrect()->SetValue(1);
    dialog.CmdOK()->Click();
  });
  const std::optional<TEqListData> edited = EditEqList(&kRightSecond);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->Entries, (std::vector<std::u16string>{u"b", u"c"}));
  EXPECT_EQ(edited->Correct, 1);
  // The face was not touched in the dialog and has to come back as it went in.
  EXPECT_EQ(edited->FaceName, kRightSecond.FaceName);
}

TEST_F(EQListDialogTest, CancelGivesNothingBack) {
  WhileOpen([](TEQListFrm& dialog) { dialog.CmdCancel()->Click(); });
  // Cancel gives an empty optional, which a caller can tell from a list without entries.
  EXPECT_FALSE(EditEqList(&kRightSecond));
}

TEST_F(EQListDialogTest, AnEmptyDocumentAddsNoEntry) {
  // With no list passed in, the dialog starts without entries, and adding from the empty document
  // has to leave it so.
  WhileOpen([](TEQListFrm& dialog) {
    dialog.AddEntry();
    EXPECT_TRUE(dialog.Entries().empty());
    EXPECT_EQ(dialog.List()->Items()->Count(), 0);
    dialog.CmdCancel()->Click();
  });
  EXPECT_FALSE(EditEqList(nullptr));
}

TEST_F(EQListDialogTest, FourAsksTheDocumentForAnEquation) {
  WhileOpen([this](TEQListFrm& dialog) {
    SaveShot(dialog.Handle(), "equation-list-dialog");
    // The key press goes to the focused window, so the document needs the focus before F4 is sent.
    dialog.Doc()->SetFocus();
    // The document sets the host colours from its own as it asks for a
    // new object.
    vxhosts::HostBackColor = clFuchsia;
    TTimer cancel(nullptr);
    // The list dialog is itself modal, so it is named as the form to keep; otherwise it would be
    // cancelled along with the formula editor.
    CancelModalFormsWith(cancel, &dialog);
    Press(VK_F4);
    EXPECT_EQ(vxhosts::HostBackColor, dialog.Doc()->BackColor());
    // The formula editor cancelled, nothing is inserted.
    EXPECT_EQ(SendMessageW(dialog.Doc()->Handle(), FEM_GETOBJECTCOUNT, 0, 0), 0);
    // The dialog was kept open and has to be closed here for EditEqList to return.
    dialog.CmdCancel()->Click();
  });
  EXPECT_FALSE(EditEqList(nullptr));
}

}  // namespace
}  // namespace vxeqobjects

#include "editor/editing/Editing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "editor/editing/FormatCommands.h"
#include "editor/editing/tests/EditingOnView.h"
#include "editor/objects/ImageObjects.h"
#include "foundation/vietnamese/VietProcW.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/windows/exchange/Clipboard.h"
#include "testsupport/foundation/AccentTyping.h"
#include "testsupport/graphics/DexStrips.h"

namespace vxedit {
namespace {

using Typing = EditingOnView;

TEST_F(Typing, LettersBackspaceAndParagraphBreaks) {
  Type(u"ab\rc");
  EXPECT_EQ(view.Text(), u"ab\r\nc");
  EXPECT_EQ(view.State().Lines.Count(), 2);
  Type(u"\b\b");
  EXPECT_EQ(view.Text(), u"ab") << "Backspace after a paragraph break removes CR and LF";
  EXPECT_EQ(view.State().Caret(), 2u);
  EXPECT_EQ(view.State().CaretLine(), 0);
  EXPECT_NE(view.State().Modified(), 0);
}

// After a paragraph break the character before the caret is a LF, whose
// attribute byte is an alignment: the typed letter takes the font of the
// letter before the break instead.
TEST_F(Typing, TypedLettersTakeTheFontOfTheLetterBefore) {
  TCharFormat bold = view.State().Document.Fonts.GetItem(0)->Format;
  bold.Style = 1;
  const int boldIndex = view.State().Document.Fonts.FindOrAdd(bold);
  ASSERT_EQ(boldIndex, 1);
  Send(FEM_INSERTTEXT, boldIndex, u"A");
  // A centred paragraph: its LF byte is 1, and the paragraph format index 0.
  Type(u"\r");
  Command(EDC_ALIGNCENTER);
  Type(u"\rb");
  const TEditorBuffer& buffer = view.State().Document.Buffer;
  EXPECT_EQ(view.Text(), u"A\r\n\r\nb");
  EXPECT_EQ(buffer.Attr[5], boldIndex);
  view.SetCaret(0);
  view.State().SetTypingFont(0);
  Type(u"z");
  EXPECT_EQ(buffer.Attr[0], boldIndex) << "at the start the letter after the caret gives the font";
}

TEST_F(Typing, EnterKeepsTheParagraphsAlignment) {
  Type(u"Title");
  Command(EDC_ALIGNCENTER);
  Type(u"\r");
  const TEditorParagraphs& paragraphs = view.State().Document.Paragraphs;
  EXPECT_EQ(paragraphs.AlignmentAt(0), kAlignCenter);
  EXPECT_EQ(paragraphs.AlignmentAt(7), kAlignCenter);
}

TEST_F(Typing, SmartQuotes) {
  view.State().StoreOptions(FEO_SMARTQUOTES);
  Type(u"\"it's\" 'x'");
  EXPECT_EQ(view.Text(), u"\u201Cit\u2019s\u201D \u2018x\u2019");
  view.State().StoreOptions(0);
  Type(u" \"");
  EXPECT_EQ(view.Text().back(), u'"');
}

// Ctrl+O and Ctrl+Shift+minus give the control codes 15 and 31: with
// smart quotes and Shift and Ctrl held they become the degree sign and the
// dash, Alt+minus the short dash; otherwise they type nothing.
TEST_F(Typing, ControlCodesTypeOnlyTheirSymbols) {
  Send(WM_CHAR, 0x0F);
  Send(WM_CHAR, 0x1F);
  EXPECT_EQ(view.Text(), u"");
  view.State().StoreOptions(FEO_SMARTQUOTES);
  Send(WM_CHAR, 0x1F, 0, kCtrlKey | kShiftKey);
  Send(WM_CHAR, 0x0F, 0, kCtrlKey | kShiftKey);
  Send(WM_SYSCHAR, '-');
  EXPECT_EQ(view.Text(), u"\u2014\u00B0\u2013");
}

TEST_F(Typing, VietnameseLettersCompose) {
  LoadCodeTableResource();
  // The Backspace that takes a letter back reaches the window, which types
  // it as any key.
  view.HostAnswer = [this](const testing::Notice& n) -> LRESULT {
    if (n.Code == WM_CHAR) editing.TypeKey(WCHAR(n.WParam), 0);
    return 0;
  };
  view.State().SetVietTyping(1);
  Type(u"Tie61ng Vie65t");
  EXPECT_EQ(view.Text(), u"Tiếng Việt");
  view.State().SetVietTyping(0);
  Type(u" a1");
  EXPECT_EQ(view.Text(), u"Tiếng Việt a1");
  view.State().SetVietTyping(1);
  for (const TAccentTyping& c : kAccentTypings) {
    view.State().ClearDocument();
    editing.ResetComposition();
    Type(c.keys);
    EXPECT_EQ(view.Text(), c.text) << c.Keys();
  }
}

// Tab, space and Enter tell the host where the word they end began (the
// caret counted back); Shift+Enter inserts nothing and counts as Enter.
TEST_F(Typing, BreakCharNotices) {
  const struct {
    const char16_t* before;
    WCHAR key;
    BYTE keys;
    LPARAM position;
  } cases[] = {
      {u"one", 9, 0, 2},  {u"one two", ' ', 0, 6},    {u"word.", ' ', 0, 3},
      {u"one", 13, 0, 2}, {u"one", 13, kShiftKey, 0},
  };
  for (const auto& c : cases) {
    testing::RecordingOutside outside;
    testing::RecordingView view(outside);
    TEditing editing(view);
    for (const char16_t typed : std::u16string(c.before)) editing.TypeKey(typed, 0);
    view.Notices.clear();
    editing.TypeKey(c.key, c.keys);
    ASSERT_EQ(view.Notices.size(), 1u) << int(c.key);
    EXPECT_EQ(view.Notices[0].Code, FEN_BREAKCHAR);
    EXPECT_EQ(view.Notices[0].WParam, c.key);
    EXPECT_EQ(view.Notices[0].LParam, c.position) << int(c.key) << " after " << int(c.before[0]);
  }
}

// With editing off the keys go to the host: Enter over a selection is a
// click, any other key a key notice naming it; the text stays.
TEST_F(Typing, WhileEditingIsOffKeysGoToTheHost) {
  Start(u"text");
  view.State().AllowEditing(false);
  editing.TypeKey(13, 0);
  editing.TypeKey('x', 0);
  view.SelectRange(0, 2);
  editing.TypeKey(13, 0);
  ASSERT_EQ(view.Notices.size(), 3u);
  EXPECT_EQ(view.Notices[0].Code, FEN_KEYDOWN);
  EXPECT_EQ(view.Notices[0].WParam, 13u);
  EXPECT_EQ(view.Notices[1].Code, FEN_KEYDOWN);
  EXPECT_EQ(view.Notices[1].WParam, WPARAM('x'));
  EXPECT_EQ(view.Notices[2].Code, FEN_CLICK);
  EXPECT_EQ(view.Text(), u"text");
}

// Keystrokes make one undo step while their burst runs; the timer ending
// it starts another. Undoing brings the text, the caret and the modified
// state back.
TEST_F(Typing, UndoStepsFollowBursts) {
  Type(u"ab");
  EXPECT_EQ(editing.Undo.Count, 1);
  view.State().EndBurst();
  Type(u"c");
  EXPECT_EQ(editing.Undo.Count, 2);
  editing.UndoLast();
  EXPECT_EQ(view.Text(), u"ab");
  EXPECT_EQ(view.State().Caret(), 2u);
  EXPECT_NE(view.State().Modified(), 0);
  editing.UndoLast();
  EXPECT_EQ(view.Text(), u"");
  EXPECT_EQ(view.State().Modified(), 0) << "back to the state the document was loaded in";
  EXPECT_EQ(view.Count("DocumentLoaded"), 2);
}

// Deleting every character resets the format tables of a document of its
// own and tells the host; a document on a template keeps its tables.
TEST_F(Typing, DeletingTheWholeTextResetsTheTablesUnlessTemplated) {
  for (const WORD type : {DOC_NORMAL, DOC_USETEMPLATE}) {
    testing::RecordingOutside outside;
    testing::RecordingView view(outside);
    TEditing editing(view);
    view.State().Document.Context.DocType = type;
    for (const char16_t typed : std::u16string(u"abc")) editing.TypeKey(typed, 0);
    TCharFormat big = view.State().Document.Fonts.GetItem(0)->Format;
    big.Size = 30;
    view.State().Document.Fonts.FindOrAdd(big);
    const int fonts = view.State().Document.Fonts.Count;
    outside.Calls.clear();
    view.SelectRange(0, 3);
    editing.TypeKey(8, 0);
    EXPECT_EQ(view.Text(), u"");
    EXPECT_EQ(view.State().Document.Fonts.Count, type == DOC_NORMAL ? 1 : fonts);
    EXPECT_EQ(outside.Count("FormatChanged"), type == DOC_NORMAL ? 1 : 0);
  }
}

// Emptying the document and loading one start afresh: the caret at the
// start, nothing selected or highlighted, unmodified.
TEST_F(Typing, ClearingAndLoadingStartAfresh) {
  const struct {
    const char* name;
    void (*run)(TEditing&);
  } cases[] = {
      {"clear", [](TEditing& e) { e.View.Clear(); }},
      {"undo, which loads the step before", [](TEditing& e) { e.UndoLast(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingOutside outside;
    testing::RecordingView view(outside);
    TEditing editing(view);
    for (const char16_t typed : std::u16string(u"some text")) editing.TypeKey(typed, 0);
    TEditorContext& context = view.State().Document.Context;
    context.HighlightFirst = 2;
    context.HighlightLast = 5;
    view.SelectRange(1, 4);
    c.run(editing);
    EXPECT_EQ(view.Text(), u"");
    EXPECT_EQ(context.HighlightFirst, 0u);
    EXPECT_EQ(context.HighlightLast, 0u);
    EXPECT_FALSE(view.State().Selection().Active());
    EXPECT_EQ(view.State().Caret(), 0u);
    EXPECT_EQ(view.State().CaretLine(), 0);
    EXPECT_EQ(view.State().Modified(), 0);
  }
}

// A picture standing in the text at the position.
void AddPicture(EditingBench& b, LONG position) {
  auto* picture = new TDEXObject(b.view.State().Objects.Settings);
  picture->Info.Id = b.view.State().Objects.NextFreeId();
  ASSERT_TRUE(picture->LoadData(SolidCellStrip({0x2040C0}, 8, 0)));
  b.view.State().Objects.Add(picture);
  b.view.State().Document.Buffer.ReplaceText(DWORD(position), 0, u"\u0001", 1, picture->Info.Id);
  b.view.Reformat();
}

// The author's "Xóa hết" is an edit: one undo step, after which a document
// that held anything is modified, so that closing asks about it; undoing it
// brings the document back whole, as modified as it was. Emptying an empty
// document is no edit. The EditClear shortcut, which the menu item shows,
// does as the item does. The host's FEM_CLEAR starts a new document.
TEST(ClearAll, TheAuthorsClearIsOneUndoStepAndLeavesTheDocumentModified) {
  enum TClearBy { kMenu, kShortcut, kHost };
  const struct {
    const char* name;
    std::u16string text;
    bool picture;
    bool saved;  // unmodified before the clear
    TClearBy by;
    LONG modifiedAfter;
    int undoSteps;
  } cases[] = {
      {"a line typed into a saved worksheet", u"Saved text.", false, false, kMenu, -1, 1},
      {"a saved worksheet", u"Saved text.", false, true, kMenu, -1, 1},
      {"a saved worksheet, by the shortcut", u"Saved text.", false, true, kShortcut, -1, 1},
      {"a document of one picture", u"", true, true, kMenu, -1, 1},
      {"an empty document", u"", false, true, kMenu, 0, 0},
      {"an emptied document", u"", false, false, kMenu, -1, 0},
      {"the host's new document", u"Saved text.", false, false, kHost, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditingBench b;
    b.StartDocument(c.text);
    if (c.picture) AddPicture(b, 0);
    b.view.State().SetModified(c.saved ? 0 : -1);
    if (!c.saved && !c.text.empty()) b.Type(u" A line typed.");
    const std::u16string typed = b.view.Text();
    const int stepsBefore = b.editing.Undo.Count;
    if (c.by == kHost) {
      b.view.Clear();
    } else if (c.by == kShortcut) {
      b.Send(FEM_SETSHORTCUT, kcEditClear, kCtrlBit | kShiftBit | 'Q');
      b.Press('Q', kCtrlKey | kShiftKey);
    } else {
      b.Command(EDC_CLEARALL);
    }
    EXPECT_EQ(b.view.Text(), u"");
    EXPECT_EQ(b.view.State().Objects.Count, 0);
    EXPECT_EQ(b.view.State().Modified(), c.modifiedAfter);
    EXPECT_EQ(b.editing.Undo.Count - stepsBefore, c.undoSteps);
    if (c.undoSteps == 0) continue;
    b.Press('Z', kCtrlKey);
    EXPECT_EQ(b.view.Text(), typed) << "Ctrl+Z brings the whole document back";
    EXPECT_EQ(b.view.State().Objects.Count, c.picture ? 1 : 0);
    EXPECT_EQ(b.view.State().Modified(), c.saved ? 0 : -1);
    EXPECT_EQ(b.editing.Undo.Count, stepsBefore);
  }
}

// A selection the host replaces leaves the caret at the end of what took
// its place, also when nothing did (typing goes on there).
TEST(ReplaceSelection, TheCaretStandsAtTheEndOfWhatTookTheSelectionsPlace) {
  for (const std::u16string& replacement : {std::u16string(), std::u16string(u"XY")}) {
    SCOPED_TRACE(std::string(replacement.begin(), replacement.end()));
    EditingBench b;
    b.StartDocument(u"abcdefgh");
    b.Select(2, 5);
    const TReplaceSelRec replace{replacement.c_str(), nullptr};
    b.Send(FEM_REPLACESEL, 0, &replace);
    EXPECT_EQ(b.view.Text(), u"ab" + replacement + u"fgh");
    EXPECT_EQ(b.view.State().Caret(), 2 + replacement.size());
    // What took its place is selected.
    const TTextSelection& selection = b.view.State().Selection();
    EXPECT_EQ(selection.Active(), !replacement.empty());
    EXPECT_EQ(std::max(selection.First(), selection.Second()), 2 + replacement.size());
  }
}

// Edits as a host and a user make them, each judged by what it leaves: the
// text, the objects, the highlight and the undo list.
TEST(EditOutcomes, EachEditLeavesTheTextObjectsHighlightAndUndoListItShould) {
  const auto highlight = [](EditingBench& b) {
    b.view.State().Document.Context.HighlightFirst = 5;
    b.view.State().Document.Context.HighlightLast = 8;
  };
  const auto replaceSelection = [](EditingBench& b, const char16_t* text) {
    const TReplaceSelRec replace{text, nullptr};
    b.Send(FEM_REPLACESEL, 0, &replace);
  };
  const struct {
    const char* name;
    std::u16string text;
    std::function<void(EditingBench&)> edit;
    std::u16string expectedText;
    int objects;
    std::pair<DWORD, DWORD> highlight;
    int undoSteps;
  } cases[] = {
      {"typing before the highlight moves it",
       u"0123456789",
       [&](EditingBench& b) {
         highlight(b);
         b.view.SetCaret(0);
         b.Type(u"X");
       },
       u"X0123456789",
       0,
       {6, 9},
       1},
      {"a paragraph break before it moves it by two",
       u"0123456789",
       [&](EditingBench& b) {
         highlight(b);
         b.view.SetCaret(2);
         b.Type(u"\r");
       },
       u"01\r\n23456789",
       0,
       {7, 10},
       0},
      {"deleting before it moves it back",
       u"0123456789",
       [&](EditingBench& b) {
         highlight(b);
         b.view.SetCaret(1);
         b.Press(VK_DELETE);
       },
       u"023456789",
       0,
       {4, 7},
       1},
      {"a deleted selection over its start cuts it",
       u"0123456789",
       [&](EditingBench& b) {
         highlight(b);
         b.Select(3, 7);
         b.Press(VK_DELETE);
       },
       u"012789",
       0,
       {3, 4},
       1},
      {"a deletion over the whole of it removes it",
       u"0123456789",
       [&](EditingBench& b) {
         highlight(b);
         b.Select(4, 10);
         b.Press(VK_DELETE);
       },
       u"0123",
       0,
       {0, 0},
       1},
      {"typing after it leaves it",
       u"0123456789",
       [&](EditingBench& b) {
         highlight(b);
         b.view.SetCaret(10);
         b.Type(u"!");
       },
       u"0123456789!",
       0,
       {5, 8},
       1},
      {"a replacement the buffer limit refuses changes nothing",
       u"abcd",
       [&](EditingBench& b) {
         AddPicture(b, 2);
         b.view.State().Document.Buffer.SetMaxBytes(2 * DWORD(b.view.State().TextLength() + 1));
         b.Select(1, 4);
         replaceSelection(b, u"WXYZ");
       },
       u"ab\u0001cd",
       1,
       {0, 0},
       0},
      {"a replacement within the limit takes the objects it covers",
       u"abcd",
       [&](EditingBench& b) {
         AddPicture(b, 2);
         b.Select(1, 4);
         replaceSelection(b, u"WXY");
       },
       u"aWXYd",
       0,
       {0, 0},
       1},
      {"a paste that inserts nothing leaves a full undo list as it was",
       u"",
       [](EditingBench& b) {
         for (int i = 0; i < kUndoLimit; ++i) {
           b.Pause();
           b.Type(std::u16string(1, char16_t(u'a' + i)));
         }
         const TItemNode* oldest = b.editing.Undo.First;
         b.Press(VK_INSERT, kShiftKey);
         EXPECT_EQ(b.editing.Undo.First, oldest);
       },
       u"abcdefghij",
       0,
       {0, 0},
       kUndoLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditingBench b;
    b.StartDocument(c.text);
    c.edit(b);
    const TEditorContext& context = b.view.State().Document.Context;
    EXPECT_EQ(b.view.Text(), c.expectedText);
    EXPECT_EQ(b.view.State().Objects.Count, c.objects);
    EXPECT_EQ(std::make_pair(context.HighlightFirst, context.HighlightLast), c.highlight);
    EXPECT_EQ(b.editing.Undo.Count, c.undoSteps);
  }
}

using ClipboardCommands = EditingOnView;

// Copy writes the selection to the document's outside, Cut then deletes
// it, Paste inserts at the caret; a clipboard another program holds gives
// nothing to paste and takes no undo step.
TEST_F(ClipboardCommands, CopyCutAndPasteGoThroughTheOutside) {
  Start(u"one two");
  view.SelectRange(4, 7);
  editing.CopyToClipboard();
  EXPECT_EQ(outside.Count("WriteClipboard"), 1);
  EXPECT_EQ(ClipboardText(), u"two");
  EXPECT_EQ(view.Text(), u"one two");

  editing.CutToClipboard();
  EXPECT_EQ(view.Text(), u"one ");
  EXPECT_EQ(outside.Count("WriteClipboard"), 2);

  view.SetCaret(0);
  editing.PasteFromClipboard();
  EXPECT_EQ(view.Text(), u"twoone ");
  EXPECT_EQ(view.State().Caret(), 3u);

  const int steps = editing.Undo.Count;
  outside.ClipboardHeld = true;
  editing.PasteFromClipboard();
  EXPECT_EQ(view.Text(), u"twoone ");
  EXPECT_EQ(editing.Undo.Count, steps);
}

// Text with two fonts and a paragraph break, copied and pasted into a
// second editor, keeps its characters, fonts and paragraph format, and
// pastes as one undo step.
TEST_F(ClipboardCommands, TheFormattedBlockKeepsTheFormats) {
  Start(u"plain ");
  Command(EDC_BOLD);
  Type(u"bold\rnext");
  Command(EDC_SELECTALL);
  Command(EDC_COPY);
  ASSERT_FALSE(outside.ClipboardBytes(TClipFormat::FormattedText).empty());

  testing::RecordingOutside targetOutside;
  targetOutside.Clipboard = outside.Clipboard;
  testing::RecordingView target(targetOutside);
  TEditing targetEditing(target);
  targetEditing.TypeKey('>', 0);
  targetEditing.PasteFromClipboard();
  EXPECT_EQ(target.Text(), u">plain bold\r\nnext");
  const TEditorBuffer& buffer = target.State().Document.Buffer;
  const TEditorFonts& fonts = target.State().Document.Fonts;
  EXPECT_EQ(fonts.GetItem(buffer.Attr[1])->Format.Style & 1, 0);
  EXPECT_EQ(fonts.GetItem(buffer.Attr[7])->Format.Style & 1, 1);
  EXPECT_EQ(fonts.GetItem(buffer.Attr[13])->Format.Style & 1, 1)
      << "the typing format went on after the break";
  EXPECT_EQ(target.State().Caret(), 17u);
  EXPECT_EQ(targetEditing.Undo.Count, 2);
  targetEditing.UndoLast();
  EXPECT_EQ(target.Text(), u">");
}

// A picture on the clipboard pastes as a picture object; objects then
// travel with their text: a cut takes them out, and each paste brings a
// copy with an id of its own.
TEST_F(ClipboardCommands, ObjectsTravelWithTheirText) {
  StartDocument(u"ab");
  std::vector<BYTE> dib(40 + 16, 0);
  le::Put32(&dib[0], 40);
  le::Put32(&dib[4], 2);
  le::Put32(&dib[8], 2);
  le::Put16(&dib[12], 1);
  le::Put16(&dib[14], 24);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
  std::memcpy(GlobalLock(block), dib.data(), dib.size());
  GlobalUnlock(block);
  SetClipboardData(CF_DIB, block);
  CloseClipboard();
  view.PictureOnClipboard = true;
  view.SetCaret(1);
  Command(EDC_PASTE);
  view.PictureOnClipboard = false;
  ASSERT_EQ(view.Text(),
            u"a\x01"
            u"b")
      << "a bitmap pastes as a picture object";
  ASSERT_EQ(view.State().Objects.Count, 1);
  EXPECT_EQ(editing.Undo.Count, 1);

  Command(EDC_SELECTALL);
  Command(EDC_CUT);
  EXPECT_EQ(view.Text(), u"");
  EXPECT_EQ(view.State().Objects.Count, 0);
  Command(EDC_PASTE);
  Command(EDC_PASTE);
  EXPECT_EQ(view.Text(),
            u"a\x01"
            u"ba\x01"
            u"b");
  ASSERT_EQ(view.State().Objects.Count, 2);
  const TEditorBuffer& buffer = view.State().Document.Buffer;
  EXPECT_NE(buffer.Attr[1], buffer.Attr[4]) << "each copy has its own id";
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
}

// Text another program wrote pastes in the typing format, its control
// characters as spaces and with no objects.
TEST_F(ClipboardCommands, TextFromAnotherWriterPastesPlain) {
  const std::u16string text = u"Việt\x01";
  std::vector<BYTE> bytes((text.size() + 1) * 2, 0);
  std::memcpy(bytes.data(), text.data(), text.size() * 2);
  outside.SetClipboard(TClipFormat::UnicodeText, bytes.data(), bytes.size());
  Command(EDC_PASTE);
  EXPECT_EQ(view.Text(), u"Việt ");
  EXPECT_EQ(view.State().Objects.Count, 0);
}

// Plain text more than the document may hold is refused, with the
// editor's message, before it is converted; a text that fits pastes.
TEST(ClipboardPaste, PlainTextPastTheDocumentsBoundIsRefusedWithAMessage) {
  const std::u16string wide = u"0123456789";
  std::vector<BYTE> unicode((wide.size() + 1) * 2, 0);
  std::memcpy(unicode.data(), wide.data(), wide.size() * 2);
  const std::string ansi = "0123456789";
  const struct {
    const char* name;
    TClipFormat format;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"UTF-16", TClipFormat::UnicodeText, unicode},
      {"8-bit", TClipFormat::AnsiText, std::vector<BYTE>(ansi.begin(), ansi.end() + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditingBench b;
    b.StartDocument(u"");
    b.outside.SetClipboard(c.format, c.bytes.data(), c.bytes.size());
    b.view.State().Document.Buffer.SetMaxBytes(20);
    b.Command(EDC_PASTE);
    EXPECT_EQ(b.view.Text(), u"");
    EXPECT_EQ(b.view.Errors.size(), 1u);
    EXPECT_EQ(b.editing.Undo.Count, 0);
    b.view.State().Document.Buffer.SetMaxBytes(64);
    b.Command(EDC_PASTE);
    EXPECT_EQ(b.view.Text(), u"0123456789");
    EXPECT_EQ(b.view.Errors.size(), 1u);
  }
}

TEST_F(ClipboardCommands, CutAndCopyNeedASelection) {
  Start(u"abc");
  Command(EDC_CUT);
  Command(EDC_COPY);
  EXPECT_EQ(outside.Count("WriteClipboard"), 0);
  EXPECT_EQ(view.Text(), u"abc");
}

TEST_F(ClipboardCommands, AnEmptyClipboardPastesNoStep) {
  StartDocument(u"");
  Command(EDC_PASTE);
  EXPECT_EQ(editing.Undo.Count, 0);
  EXPECT_EQ(outside.Count("ReadClipboard"), 1);
}

TEST_F(ClipboardCommands, NothingPastesWhileEditingIsOff) {
  Start(u"ab");
  view.SelectRange(0, 2);
  editing.CopyToClipboard();
  view.State().AllowEditing(false);
  outside.Calls.clear();
  editing.PasteFromClipboard();
  EXPECT_EQ(view.Text(), u"ab");
  EXPECT_EQ(outside.Count("ReadClipboard"), 0);
}

}  // namespace
}  // namespace vxedit

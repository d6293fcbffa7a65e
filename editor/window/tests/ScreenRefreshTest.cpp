// Whatever an edit shrinks, grows or moves, the window it leaves painted is
// the window a fresh paint of a fresh layout of the same document gives: no
// ghost lines below the text's end, no copies of a picture where it stood,
// no caret left behind, no line cut short where its font grew.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/objects/ImageObjects.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/objects/TextObjects.h"
#include "editor/window/ObjectCommands.h"
#include "platform/print/Printing.h"
#include "platform/windows/input/Caret.h"
#include "testsupport/editor/EditingFixture.h"
#include "testsupport/graphics/DexStrips.h"

// Declared outside the namespaces, since a declaration inside them would name a different
// function. SetUp calls it and drops the count.
int EditorPictureCount();

namespace vxedit {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace screen_refresh {

// The first paragraph has 87 characters, \r\n takes 87 and 88, and the second starts at 89. The
// cases rely on this: 4 to 9 is the word "lines", 6 lies inside it, and 0 to 88 covers the whole
// first paragraph. Recount them when changing the text.
constexpr char16_t kText[] =
    u"The lines of this paragraph wrap in the window and run beside a picture when it floats.\r\n"
    u"A second paragraph follows it.";

class ScreenRefreshTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    static_cast<void>(EditorPictureCount());
  }
  void TearDown() override {
    ObjectDialog(OBJ_DEX) = {};
    ObjectDialog(OBJ_CAPTION) = {};
    EditingTest::TearDown();
  }

 public:
  using EditingTest::SetText;
  TFormatEditor& E() { return Editor(hwnd); }
  // A picture of three coloured cells, inline at the position or floating.
  TDEXObject& AddPicture(LONG position, bool floating) {
    auto* picture = new TDEXObject(E().State().Objects.Settings);
    picture->Info.Id = E().State().Objects.NextFreeId();
    EXPECT_TRUE(picture->LoadData(SolidCellStrip({0x2040C0, 0x20A040, 0xC04020}, 24, 0)));
    picture->Info.Floating = BYTE(floating ? 1 : 0);
    picture->Info.InFlow = 1;
    picture->Info.Anchor = position;
    E().State().Objects.Add(picture);
    if (!floating)
      E().State().Document.Buffer.ReplaceText(DWORD(position), 0, u"\u0001", 1, picture->Info.Id);
    E().Reformat();
    return *picture;
  }
  // Paints only what the edit invalidated, then handles the queued messages. An area that an edit
  // changed without invalidating it keeps its old pixels, which is what the comparison is there to
  // find.
  void Shown() {
    UpdateWindow(hwnd);
    vxheadless::PumpMessages();
  }
  std::vector<std::uint32_t> Painted() {
    Shown();
    return vxheadless::WindowPixels(hwnd)->pixels;
  }

  // The window of the current case. AddPicture, E and Shown all work on it, so it must be set
  // before they are called.
  HWND hwnd = 0;
};

// Only these fields decide whether two lines are the same; the limits TextLeft and TextRight are
// not compared.
bool SameLine(const TLineItem& a, const TLineItem& b) {
  return a.Start == b.Start && a.Width == b.Width && a.Height == b.Height && a.Ascent == b.Ascent &&
         a.TextHeight == b.TextHeight && a.Extra == b.Extra;
}

struct TScreenCase {
  const char* name;
  std::function<void(ScreenRefreshTest&)> prepare;  // shown before the edit
  std::function<void(ScreenRefreshTest&)> edit;
};

TEST_F(ScreenRefreshTest, ThePaintedWindowIsAFreshPaintAfterEachEdit) {
  using T = ScreenRefreshTest;
  const std::vector<TScreenCase> cases = {
      {"typed lines undone", [](T&) {},
       [](T& t) {
         Wait(3000);
         Type(t.hwnd, u"\rone more line\rand another\rand a third");
         // The new lines must reach the screen before the undo; otherwise there would be nothing
         // for it to leave behind.
         t.Shown();
         Press('Z', true);
       }},
      {"a word grown to 128 points, then undone", [](T& t) { Select(t.hwnd, 4, 9); },
       [](T& t) {
         SendMessageW(t.hwnd, FEM_SETSELFONTPART, 3, 128);
         t.Shown();
         Press('Z', true);
       }},
      {"the first paragraph grown twice, from 11 to 20 and from 20 to 28 points",
       [](T& t) {
         Select(t.hwnd, 0, 88);
         SendMessageW(t.hwnd, FEM_SETSELFONTPART, 3, 11);
       },
       [](T& t) {
         SendMessageW(t.hwnd, FEM_SETSELFONTPART, 3, 20);
         // Painted in between, so the second growth starts from 20-point lines already on the
         // screen.
         t.Shown();
         SendMessageW(t.hwnd, FEM_SETSELFONTPART, 3, 28);
       }},
      {"a long text selected whole and set to 14 points",
       [](T& t) {
         std::u16string text = kText;
         // Makes five copies of the text, ten paragraphs in all.
         for (int i = 0; i < 4; ++i) text += u"\r\n" + std::u16string(kText);
         t.SetText(t.hwnd, text);
         Select(t.hwnd, 0, t.E().State().TextLength());
       },
       [](T& t) { SendMessageW(t.hwnd, FEM_SETSELFONTPART, 3, 14); }},
      {"an inline picture made floating on the right",
       [](T& t) { t.AddPicture(t.E().State().TextLength() - 6, false); },
       [](T& t) {
         ObjectDialog(OBJ_DEX).Edit = [](TObjectItem& object) {
           object.Info.Floating = 1;
           object.Info.Side = 1;
           return true;
         };
         // The properties command acts on the object under the mouse; no mouse moves here, so the
         // Id is set by hand.
         t.E().Mouse.UnderMouseId = t.E().State().Objects.Item(0)->Info.Id;
         SendMessageW(t.hwnd, WM_COMMAND, EDC_OBJECTPROPERTIES, 0);
       }},
      {"a bullet put on the caret's paragraph", [](T& t) { t.E().SetCaret(t.E().State().TextLength()); },
       [](T& t) { SendMessageW(t.hwnd, FEM_PARACOMMAND, 2, 1); }},
      {"a floating picture dragged up", [](T& t) { t.AddPicture(t.E().State().TextLength() - 2, true); },
       [](T& t) {
         TObjectItem& picture = *t.E().State().Objects.Item(0);
         MoveFloatingObject(t.E(), 40, 2, picture);
       }},
      {"a drop cap inserted inside a word", [](T& t) { t.E().SetCaret(6); },
       [](T& t) {
         ObjectDialog(OBJ_CAPTION).Insert = [](TObjectSettings& settings) -> TObjectItem* {
           // A dialog over the editor takes the focus while it is open.
           const HWND dialog =
               CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 20, 20, 120, 80, 0, 0, 0, nullptr);
           // Takes the focus from the editor in the middle of its insert command, and the pump
           // lets the waiting messages run before the dialog goes away.
           SetFocus(dialog);
           vxheadless::PumpMessages();
           DestroyWindow(dialog);
           auto* caption = new TCaptionObject(settings);
           TCaptionData data;
           data.Character = u'T';
           data.Format.SetFace("VX Test Fixed");
           data.Format.Size = 40;
           caption->SetCaption(data);
           return caption;
         };
         SendMessageW(t.hwnd, FEM_INSERTOBJECT, 7, 0);
       }},
  };
  for (const TScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    hwnd = MakeTypingEditor(300, 220);
    SetText(hwnd, kText);
    c.prepare(*this);
    Shown();
    c.edit(*this);
    // Must come before RepaintedPixels, which paints the window anew and would wipe out anything
    // the edit left behind.
    const std::vector<std::uint32_t> painted = Painted();
    EXPECT_TRUE(painted == RepaintedPixels(hwnd));
    POINT caret{}, fresh{};
    GetCaretPos(&caret);
    const int line = E().State().CaretLine();
    // A fresh layout ends the selection and shows the caret.
    const bool selected = E().State().Selection().Active();
    // A copy, because Reformat below lays out the same list again.
    const std::vector<TLineItem> lines = E().State().Lines.Items;
    const int top = E().State().Lines.TopLine;
    const LONG topY = E().State().Lines.TopY;
    E().Reformat();
    Shown();
    EXPECT_TRUE(std::ranges::equal(lines, E().State().Lines.Items, SameLine))
        << "laid out as a fresh layout lays it out";
    // TopY as the edit left it must equal the summed heights of the lines above the top one. The
    // saved index is used, so it does not matter if Reformat scrolls.
    EXPECT_EQ(topY, E().State().Lines.HeightBefore(top))
        << "the first line shown where a fresh layout puts it";
    if (!selected) {
      GetCaretPos(&fresh);
      EXPECT_EQ(line, E().State().CaretLine());
      EXPECT_EQ(caret.x, fresh.x) << "the caret where a fresh layout puts it";
      EXPECT_EQ(caret.y, fresh.y);
    }
    DestroyWindow(hwnd);
  }
}

// An inline picture made floating on the right stands at the top of the
// line that held it, the lines beside it run short of it, the line it left
// is no taller than its text, and printed at 600 dpi it shares the first
// page with the text.
TEST_F(ScreenRefreshTest, APictureMadeFloatingStandsBesideTheLinesThatHeldIt) {
  PrinterPaper paper;
  paper.dpiX = paper.dpiY = 600;
  // At 600 dpi this is 8.5 by 11 inches, printable to the edges.
  paper.physical = paper.printable = SIZE{5100, 6600};
  const HDC printer = CreateVirtualPrinterDC(paper, [](int, const Surface&) {});
  HostAnswer() = [printer](UINT message, WPARAM, LPARAM) {
    return message == FEN_GETPRINTERDC ? LRESULT(printer) : 0;
  };
  hwnd = MakeTypingEditor(600, 400);
  SetText(hwnd, kText);
  SendMessageW(hwnd, FEM_SETOPTIONS, 0, 0);
  const LONG position = 40;
  // Measured before the picture is added, as the height each line must have again once the picture
  // floats.
  const int textHeight = E().State().Lines[0].TotalHeight();
  TDEXObject& picture = AddPicture(position, false);
  // Looked up after the picture is in the text, because its width can change where the lines wrap.
  const int line = E().State().Lines.LineOfPosition(position + 1);
  const int lineTop = int(E().State().Lines.HeightBefore(line));
  ObjectDialog(OBJ_DEX).Edit = [](TObjectItem& object) {
    object.Info.Floating = 1;
    object.Info.Side = 1;
    object.Info.InFlow = 1;
    return true;
  };
  E().Mouse.UnderMouseId = picture.Info.Id;
  SendMessageW(hwnd, WM_COMMAND, EDC_OBJECTPROPERTIES, 0);
  Shown();

  EXPECT_EQ(picture.Top(), lineTop);
  // Points to pixels at 96 dpi, rounded to the nearest: 2.25 points give 3 pixels.
  const auto pixels = [](double points) { return int(points * 96 / 72 + 0.5); };
  // Top is the edge of the outer box, distances included; the picture itself is drawn inside it by
  // the top distance.
  EXPECT_EQ(picture.DrawY, lineTop + pixels(picture.Info.TopDistance));
  EXPECT_EQ(picture.DrawX, E().LayoutRect.right - picture.OuterWidth() + pixels(picture.Info.LeftDistance))
      << "at the right of the text";
  for (int i = 0; i < E().State().Lines.Count(); ++i) {
    SCOPED_TRACE(i);
    const TLineItem& l = E().State().Lines[i];
    EXPECT_EQ(l.TotalHeight(), textHeight) << "no band left where the picture stood";
    const int top = int(E().State().Lines.HeightBefore(i));
    // Lines that only touch the box are not beside it: with a box from 20 to 50, a line ending at
    // 20 or starting at 50 does not count.
    const bool beside = top < picture.Top() + picture.OuterHeight() && top + l.TotalHeight() > picture.Top();
    // Checks both ways: a line beside the box must end at or before its left edge, and every other
    // line must reach past it.
    EXPECT_EQ(l.TextRight <= E().LayoutRect.right - picture.OuterWidth(), beside);
  }
  EXPECT_EQ(SendMessageW(hwnd, FEM_PAGINATE, 0, 0), 1);
  DestroyWindow(hwnd);
  // Deleted after the window, which gets this printer from the host's answer.
  DeleteDC(printer);
}

}  // namespace screen_refresh
}  // namespace
}  // namespace vxedit

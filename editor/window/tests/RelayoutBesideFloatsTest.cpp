// Edits near a floating object lay the lines out again piece by piece; the
// lines must come out as a whole layout of the same document gives them,
// which is what loading the document does.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/objects/DrawingObject.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/ObjectCommands.h"
#include "testsupport/editor/EditingFixture.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {
namespace {
// The program's test files are compiled as one: these names stay apart.
namespace relayout {

// Three paragraphs that wrap into several lines each at the window's width.
constexpr char16_t kText[] =
    u"One two three four five six seven eight nine ten eleven twelve thirteen.\r\n"
    u"Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi.\r\n"
    u"Red green blue cyan magenta yellow black white grey brown.";

// Start, width, height, limits and drop of a line: what drawing it reads.
using TLineShape = std::tuple<LONG, int, int, int, int, int>;

struct TLayoutShape {
  std::vector<TLineShape> Lines;
  std::vector<int> Tops;  // of the objects, in list order
};

class RelayoutBesideFloatsTest : public EditingTest {
 protected:
  void TearDown() override {
    ObjectDialog(OBJ_DRAWING) = {};
    EditingTest::TearDown();
  }
  // A fresh window with the text, whose insertions make boxes on that side.
  void Open(bool right, int width = 300, const char16_t* text = kText) {
    if (hwnd != 0) DestroyWindow(hwnd);
    rightSide = right;
    boxWidth = 64;
    boxHeight = 49;
    inlineBox = false;
    ObjectDialog(OBJ_DRAWING) = {};
    hwnd = MakeEditor(false, width, 400);
    SetText(hwnd, text);
    SetFocus(hwnd);
    E().State().Objects.Dialogs = [this](WORD, TObjectSettings& settings) { return NewBox(settings); };
  }

  // What the table of edits reaches through the fixture.
 public:
  TFormatEditor& E() { return Editor(hwnd); }

  // A box in text flow, 70 × 55 pixels with its distances (or another
  // size), or one standing in the text.
  TObjectItem* NewBox(TObjectSettings& settings) const {
    auto* box = new TDrawingObj(settings);
    box->Place(RECT{0, 0, boxWidth, boxHeight}, TDrawingData{});
    box->Info.InFlow = 1;
    box->Info.Floating = BYTE(inlineBox ? 0 : 1);
    box->Info.Side = BYTE(rightSide ? 1 : 0);
    box->Info.LeftDistance = box->Info.RightDistance = box->Info.TopDistance = box->Info.BottomDistance =
        2.25;
    return box;
  }
  // The box anchored at the line, laid out whole.
  TObjectItem& FloatAt(int line) {
    TObjectItem* box = E().State().Objects.InsertObject(INSERT_PICTURE);
    box->Info.Anchor = E().State().Lines[line].Start;
    E().Reformat();
    return *box;
  }
  // A short paragraph with a tall box, then one whose first line starts an
  // inch in, right of the box, and whose next lines run beside it.
  TObjectItem& BoxBesideIndentedParagraph() {
    SetText(hwnd, u"Short.\r\nA second paragraph long enough to wrap into several lines beside the box.");
    TEditorParagraphs& paragraphs = E().State().Document.Paragraphs;
    TParagraphFormat indented = paragraphs.GetItem(0)->Format;
    indented.FirstIndent = 1;
    paragraphs.SetFormatIndex(8, BYTE(paragraphs.Add(indented)));
    boxHeight = 90;
    return FloatAt(0);
  }
  void Caret(LONG position) { SendMessageW(hwnd, FEM_SETCARET, 0, position); }
  void InsertBoxAt(LONG position) {
    Caret(position);
    SendMessageW(hwnd, FEM_INSERTOBJECT, INSERT_PICTURE, 0);
  }
  // The caret at the line's third character.
  void CaretInLine(int line) { Caret(E().State().Lines[line].Start + 2); }
  TLayoutShape Shape() {
    TLayoutShape shape;
    for (const TLineItem& l : E().State().Lines.Items)
      shape.Lines.emplace_back(l.Start, l.Width, l.Height, l.TextLeft, l.TextRight, l.Extra);
    for (int i = 0; i < E().State().Objects.Count; ++i)
      shape.Tops.push_back(E().State().Objects.Item(i)->Top());
    return shape;
  }

  HWND hwnd = 0;
  bool rightSide = false;
  int boxWidth = 64;
  int boxHeight = 49;
  bool inlineBox = false;
};

struct TEditCase {
  const char* name;
  bool rightSide;
  int floatLine;  // the box laid out there first; -1 for none
  std::function<void(RelayoutBesideFloatsTest&, TObjectItem*)> edit;
};

TEST_F(RelayoutBesideFloatsTest, EditsNearAFloatLayOutAsAWholeLayoutDoes) {
  using T = RelayoutBesideFloatsTest;
  const auto insertIn = [](int line) {
    return [line](T& t, TObjectItem*) { t.InsertBoxAt(t.E().State().Lines[line].Start + 1); };
  };
  const std::vector<TEditCase> cases = {
      {"insert in the first line", false, -1, insertIn(0)},
      {"insert in a paragraph's second line", false, -1, insertIn(1)},
      {"insert in a paragraph's first line", false, -1, insertIn(3)},
      {"insert on the right", true, -1, insertIn(4)},
      {"insert in the last line", false, -1,
       [](T& t, TObjectItem*) { t.InsertBoxAt(t.E().State().TextLength()); }},
      {"insert one wider than the text", false, -1,
       [](T& t, TObjectItem*) {
         t.boxWidth = 400;
         t.InsertBoxAt(t.E().State().Lines[3].Start);
       }},
      {"insert, then undo", false, -1,
       [](T& t, TObjectItem*) {
         t.InsertBoxAt(t.E().State().Lines[2].Start);
         t.Press('Z', true);
       }},
      {"a taller line above", false, 9,
       [](T& t, TObjectItem*) {
         t.boxWidth = 10;
         t.inlineBox = true;
         t.InsertBoxAt(t.E().State().Lines[7].Start - 2);
       }},
      {"delete", false, 2,
       [](T& t, TObjectItem* box) {
         t.E().Mouse.UnderMouseId = box->Info.Id;
         SendMessageW(t.hwnd, WM_COMMAND, EDC_DELETEOBJECT, 0);
       }},
      {"delete beside a first line indented past it", false, -1,
       [](T& t, TObjectItem*) {
         t.E().Mouse.UnderMouseId = t.BoxBesideIndentedParagraph().Info.Id;
         SendMessageW(t.hwnd, WM_COMMAND, EDC_DELETEOBJECT, 0);
       }},
      {"move down", false, 1,
       [](T& t, TObjectItem* box) {
         MoveFloatingObject(t.E(), 10, t.E().State().Lines.HeightBefore(5) + 2, *box);
       }},
      {"move up", true, 5,
       [](T& t, TObjectItem* box) {
         MoveFloatingObject(t.E(), 10, t.E().State().Lines.HeightBefore(1) + 2, *box);
       }},
      {"type beside", false, 3,
       [](T& t, TObjectItem*) {
         t.CaretInLine(4);
         t.Type(t.hwnd, u"many more words ");
       }},
      {"type above", false, 4,
       [](T& t, TObjectItem*) {
         t.CaretInLine(3);
         t.Type(t.hwnd, u"words that push the rest ");
       }},
      {"erase beside", false, 3,
       [](T& t, TObjectItem*) {
         t.CaretInLine(4);
         for (int i = 0; i < 12; ++i) t.Press(VK_DELETE);
       }},
      {"break a paragraph beside", false, 3,
       [](T& t, TObjectItem*) {
         t.CaretInLine(3);
         t.Type(t.hwnd, u"\r");
       }},
      {"make it taller", false, 2,
       [](T& t, TObjectItem* box) {
         // As the drawing dialog does: the new size is the natural one.
         ObjectDialog(OBJ_DRAWING).Edit = [](TObjectItem& object) {
           object.Info.Height = WORD(object.Info.Height * 2);
           object.NaturalHeight = object.Info.Height;
           return true;
         };
         t.E().Mouse.UnderMouseId = box->Info.Id;
         SendMessageW(t.hwnd, WM_COMMAND, EDC_OBJECTPROPERTIES, 0);
       }},
  };
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.rightSide);
    ASSERT_GE(E().State().Lines.Count(), 8);
    TObjectItem* box = c.floatLine >= 0 ? &FloatAt(c.floatLine) : nullptr;
    c.edit(*this, box);
    const TLayoutShape edited = Shape();
    E().LayoutAll();
    const TLayoutShape whole = Shape();
    EXPECT_EQ(edited.Tops, whole.Tops);
    EXPECT_EQ(edited.Lines, whole.Lines);
  }
}

// A paragraph of about 360 characters, and more after it.
constexpr char16_t kLongParagraph[] =
    u"Read the text about the village where Lan grew up and answer the questions below it. The "
    u"village lies beside a river between green rice fields, and every morning the farmers walk "
    u"along the narrow paths to their work while the children go to the school near the market. "
    u"In the evening the families sit together and talk about the day before they go to sleep.\r\n"
    u"The next paragraph runs on below the picture, long enough to reach past its bottom in the "
    u"widest window: it tells how the river floods in the rainy season, how the villagers raise "
    u"their houses on stilts, and how the children row to school in small boats when the water is "
    u"high.\r\nA last line.";

// The lines a floating box narrows are those its band meets, and no
// others, wherever the box was dragged and however wide the window: the
// band stands where the box is drawn, beside the line it was placed at.
TEST_F(RelayoutBesideFloatsTest, AFloatNarrowsTheLinesBesideItAndNoOthersAtEveryWidth) {
  for (const int dragged : {0, 350}) {
    SCOPED_TRACE(testing::Message() << "dragged " << dragged << " pixels left");
    Open(true, 900, kLongParagraph);
    boxWidth = 200;
    boxHeight = 120;
    const std::u16string text = kLongParagraph;
    InsertBoxAt(LONG(text.find(u'\r')));
    ASSERT_EQ(E().State().Objects.Count, 1);
    TObjectItem& box = *E().State().Objects.Item(0);
    if (dragged != 0) {
      const int x = E().LayoutRect.left + E().LayoutWidth() - box.Width() - dragged;
      MoveFloatingObject(E(), x, box.Top() - int(E().State().Lines.TopY), box);
    }
    for (const int width : {900, 640, 1280, 900}) {
      SCOPED_TRACE(testing::Message() << "window " << width);
      MoveWindow(hwnd, 0, 0, width, 400, TRUE);
      const TEditorLines& lines = E().State().Lines;
      int full = 0;
      for (const TLineItem& line : lines.Items) full = std::max<int>(full, line.TextRight);
      std::vector<int> narrowed, beside;
      for (int i = 0; i < lines.Count(); ++i) {
        const int top = int(lines.HeightBefore(i)) + lines[i].Extra;
        if (lines[i].TextRight < full) narrowed.push_back(i);
        if (box.Top() < top + lines[i].BoxHeight() && top < box.Top() + box.OuterHeight())
          beside.push_back(i);
      }
      EXPECT_EQ(narrowed, beside);
      EXPECT_FALSE(beside.empty());
      const int first = lines.LineAtY(box.Top());
      EXPECT_EQ(lines.HeightBefore(first), box.Top()) << "the box stands at the top of a line";
    }
  }
}

}  // namespace relayout
}  // namespace
}  // namespace vxedit

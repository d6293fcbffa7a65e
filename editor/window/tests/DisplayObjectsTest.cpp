// Objects in the display editor's columns: where the columns break for a
// floating object, which object a click in each column reaches, the text
// position under a point, and the viewport each timer step runs with.
#include <gtest/gtest.h>

#include <vector>

#include "editor/window/DrawEditor.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/messages/MessageCodes.h"
#include "platform/windows/painting/Painting.h"
#include "testsupport/editor/EditorWindowFixture.h"
#include "testsupport/platform/DibCanvas.h"

namespace vxedit {
namespace {

// Twenty one-letter lines of 20 pixels in three columns of 93 pixels (a
// column step of 103), five lines a column.
constexpr int kStep = 103;

class DisplayObjectsTest : public EditorWindowTest {
 protected:
  void SetUp() override {
    EditorWindowTest::SetUp();
    hwnd = MakeEditor(true, 300, 100);
    std::u16string text;
    for (int i = 0; i < 20; ++i) text += i == 0 ? u"a" : u"\r\na";
    SetText(hwnd, text);
    SendMessageW(hwnd, FEM_SETCOLUMNS, 3, 0);
    ASSERT_EQ(editor().ColumnStep, kStep);
  }

  TDrawEditor& editor() { return static_cast<TDrawEditor&>(Editor(hwnd)); }

  // Floats a black 30 × 20 box (or `height`) at x = 20 beside line `line`
  // ("a" and its line end), out of the text flow.
  TObjectItem* FloatBeside(int line, int height = 20) {
    TDrawingData black;
    black.Shape = SHAPE_RECTANGLE;
    black.Filled = 1;
    black.FillColor = 0;
    TObjectItem* box = editor().State().Objects.InsertDrawing(RECT{0, 0, 30, height}, black);
    Place(*box, line);
    return box;
  }

  static void Place(TObjectItem& object, int line) {
    object.Info.Floating = 1;
    object.Info.InFlow = 0;
    object.Info.LeftDistance = 15;  // 20 pixels
    object.Info.TopDistance = object.Info.RightDistance = object.Info.BottomDistance = 0;
    object.Info.Anchor = 3 * line + 1;
  }

  void Relayout() {
    SendMessageW(hwnd, FEM_REFORMAT, 0, 0);
    UpdateWindow(hwnd);
  }

  HWND hwnd = 0;
};

TEST_F(DisplayObjectsTest, AFloatingObjectThatWouldPassTheBottomOpensTheNextColumn) {
  FloatBeside(3, 50);  // from y 60 to 110 in the first column
  Relayout();
  const struct {
    int line, column, y;
  } cases[] = {{2, 0, 40}, {3, 1, 0}, {7, 1, 80}, {8, 2, 0}, {12, 2, 80}, {13, 2, 100}, {14, 3, 100}};
  for (const auto& c : cases) {
    int column = -1, y = -1;
    editor().ColumnOfLine(c.line, column, y);
    EXPECT_EQ(column, c.column) << "line " << c.line;
    EXPECT_EQ(y, c.y) << "line " << c.line;
  }
}

TEST_F(DisplayObjectsTest, WhatFitsNoColumnStaysWhereItsColumnStarts) {
  SendMessageW(editor().Window, FEM_SETFITTINGOBJECTS, 0, 0);
  FloatBeside(5, 150);  // taller than a column, at the top of the second
  Relayout();
  int column = -1, y = -1;
  editor().ColumnOfLine(5, column, y);
  EXPECT_EQ(column, 1) << "no empty column before it";
  EXPECT_EQ(y, 0);
  // Lines lower than the window: one a column, none left empty.
  SetWindowPos(hwnd, 0, 0, 0, 300, 15, SWP_NOMOVE | SWP_NOZORDER);
  for (int line = 0; line < 3; ++line) {
    editor().ColumnOfLine(line, column, y);
    EXPECT_EQ(column, line);
    EXPECT_EQ(y, 0);
  }
}

TEST_F(DisplayObjectsTest, FloatingObjectsAreDrawnInTheColumnOfTheirLine) {
  const struct {
    int line;
    int viewportX, drawY;
    bool drawn;
  } cases[] = {{1, 0, 20, true}, {6, kStep, 20, true}, {12, 2 * kStep, 40, true}, {17, 0, 0, false}};
  std::vector<TObjectItem*> boxes;
  for (const auto& c : cases) boxes.push_back(FloatBeside(c.line));
  Relayout();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->Drawn != 0, cases[i].drawn) << "line " << cases[i].line;
    if (!cases[i].drawn) continue;
    EXPECT_EQ(boxes[i]->ViewportX, cases[i].viewportX) << "line " << cases[i].line;
    EXPECT_EQ(boxes[i]->DrawX, 20) << "line " << cases[i].line;
    EXPECT_EQ(boxes[i]->DrawY, cases[i].drawY) << "line " << cases[i].line;
  }
  // Each box shows once, in its own column only.
  DibCanvas canvas(300, 100);
  const HDC dc = canvas.dc();
  SendMessageW(hwnd, FEM_DRAWTODC, WPARAM(dc), 0);
  EXPECT_EQ(GetPixel(dc, 25, 30), 0u);
  EXPECT_EQ(GetPixel(dc, kStep + 25, 30), 0u);
  EXPECT_EQ(GetPixel(dc, 2 * kStep + 25, 50), 0u);
  EXPECT_EQ(GetPixel(dc, kStep + 25, 50), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 2 * kStep + 25, 30), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 25, 50), 0xFFFFFFu);
}

TEST_F(DisplayObjectsTest, ClicksReachTheObjectDrawnInTheirColumn) {
  // Added in this order, the second column's box comes before the first
  // column's, which lies at the same place in its column.
  const BYTE second = FloatBeside(6)->Info.Id;
  const BYTE first = FloatBeside(1)->Info.Id;
  const BYTE third = FloatBeside(12)->Info.Id;
  FloatBeside(17);  // never on screen
  Relayout();
  std::vector<BYTE> clicked;
  OnNotice() = [&](UINT code, WPARAM, LPARAM lParam) {
    if (code == FEN_OBJCLICK) clicked.push_back(reinterpret_cast<const BYTE*>(lParam)[2]);
  };
  const struct {
    int x, y;
    BYTE pressed;  // FEN_OBJCLICK's object, 0 for none
    BYTE at;       // ObjectAtPoint's
  } cases[] = {
      {30, 30, first, first},
      {kStep + 30, 30, second, second},
      {2 * kStep + 30, 50, third, third},
      {52, 30, first, 0},          // the press reaches 4 pixels around
      {30, 50, 0, 0},              // below the box
      {kStep + 30, 50, 0, 0},      // where the third column's box lies in its column
      {2 * kStep + 30, 30, 0, 0},  // where the first two lie in theirs
      {2 * kStep + 30, 3 * 20 + 5, 0, 0},
  };
  for (const auto& c : cases) {
    clicked.clear();
    const TObjectItem* at = editor().ObjectAtPoint(c.x, c.y);
    EXPECT_EQ(at != nullptr ? at->Info.Id : 0, c.at) << c.x << "," << c.y;
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(c.x, c.y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELONG(c.x, c.y));
    EXPECT_EQ(clicked, c.pressed != 0 ? std::vector<BYTE>{c.pressed} : std::vector<BYTE>{})
        << c.x << "," << c.y;
  }
}

TEST_F(DisplayObjectsTest, PointsFindTheTextOfTheirColumn) {
  const struct {
    int x, y;
    LONG position;
  } cases[] = {
      {2, 30, 3},               // line 1, before its letter
      {kStep + 2, 30, 18},      // line 6
      {2 * kStep + 2, 70, 39},  // line 13
      {kStep + 2, 0, 15},       // the second column's first line
      {2, -5, -1},              // above the first line
      {3 * kStep + 2, 10, -1},  // right of the last column
      {-3, 10, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(editor().HitPos(c.x, c.y), c.position) << c.x << "," << c.y;
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(kStep + 2, 30));
  EXPECT_EQ(editor().State().Caret(), 18u);
}

// Outside the lines of every column the caret's position answers.
TEST_F(DisplayObjectsTest, PositionsFromPointsFallBackOnTheCaret) {
  editor().State().MoveCaretTo(7);
  const struct {
    int x, y;
    DWORD position;
  } cases[] = {
      {kStep + 2, 30, 18},
      {2, -5, 7},
      {3 * kStep + 2, 10, 7},
      {-3, 10, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(editor().PosFromPoint(c.x, c.y), c.position) << c.x << "," << c.y;
}

// Records the viewport origin of its timer steps.
class OriginProbe final : public TObjectItem {
 public:
  using TObjectItem::TObjectItem;
  void DoAction(HDC dc) override {
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    Origins.push_back(origin.x);
  }
  std::vector<int> Origins;
};

TEST_F(DisplayObjectsTest, TimerStepsRunWithTheViewportOfTheirColumn) {
  const struct {
    int line;
    std::vector<int> origins;
  } cases[] = {{1, {0}}, {6, {kStep}}, {12, {2 * kStep}}, {17, {}}};
  std::vector<OriginProbe*> probes;
  for (const auto& c : cases) {
    auto* probe = new OriginProbe(editor().State().Objects.Settings);
    probe->Info.Id = editor().State().Objects.NextFreeId();
    probe->Info.Width = probe->Info.Height = 10;
    Place(*probe, c.line);
    editor().State().Objects.Add(probe);
    probes.push_back(probe);
  }
  Relayout();
  SendMessageW(hwnd, WM_TIMER, kEditorTimer, 0);
  for (std::size_t i = 0; i < probes.size(); ++i)
    EXPECT_EQ(probes[i]->Origins, cases[i].origins) << cases[i].line;
}

}  // namespace
}  // namespace vxedit

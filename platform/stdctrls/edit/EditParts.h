// What the edit class's parts share: each window's state, the lines its
// text breaks into and where they stand, and the handlers of input and
// painting that the window procedure (EditClass.cpp) calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/stdctrls/common/ControlPaint.h"
#include "platform/stdctrls/common/ControlState.h"
#include "platform/stdctrls/common/MessageRows.h"
#include "platform/stdctrls/edit/EditBuffer.h"
#include "platform/stdctrls/edit/EditClass.h"
#include "platform/text/Text.h"
#include "platform/text/TextInField.h"
#include "platform/windows/WinUser.h"

namespace vxctl::edit {

using Undo = EditBuffer::Undo;

struct EditState {
  EditBuffer buffer;
  HFONT font = 0;
  int lineHeight = 1;
  int leftMargin = 1;
  int rightMargin = 1;
  std::optional<RECT> formatRect;  // set by EM_SETRECTNP
  int firstLine = 0;
  int xOffset = 0;
  bool focused = false;
  bool mouseDown = false;
  bool modified = false;
  char16_t passwordChar = u'*';
  std::vector<EditLine> lines;
  bool linesDirty = true;
};

using Message = ControlMessage<EditState>;

// The state and the layout (EditLayout.cpp).
ControlStates<EditState>& States();
DWORD Style(HWND hwnd);
bool Multi(HWND hwnd);
bool ReadOnly(HWND hwnd);
bool Password(HWND hwnd);
std::u16string Shown(HWND hwnd, const EditState& s);

// A screen DC with the control's font, to measure text.
class MeasureDc final {
 public:
  explicit MeasureDc(HFONT font) : dc_(GetDC(0)), old_(SelectObject(dc_, FontOrDefault(font))) {}
  ~MeasureDc() {
    SelectObject(dc_, old_);
    ReleaseDC(0, dc_);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  int Width(std::u16string_view text) const {
    if (text.empty()) return 0;
    SIZE size;
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  // Where a line's cell begins in a field `height` rows tall, from the top
  // down as far as its marks need (TextInField.h).
  int LineTop(std::u16string_view text, int height) const { return LineTopInField(dc_, text, 0, height); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

RECT FormatRect(HWND hwnd, const EditState& s);
int VisibleLines(HWND hwnd, const EditState& s);
const std::vector<EditLine>& Lines(HWND hwnd, EditState& s);
int LineOf(HWND hwnd, EditState& s, int pos);
// The y of the first shown line's cell: the lines stand low enough that
// the marks over the first one's capitals show, in the rows the last one
// leaves free.
int TextTop(HWND hwnd, const EditState& s, const MeasureDc& measure, std::u16string_view shown);
std::u16string_view LineText(const std::u16string& shown, const EditLine& line);
// Where a line's text starts, before horizontal scrolling.
int LineLeft(HWND hwnd, const EditState& s, const MeasureDc& measure, std::u16string_view text);
POINT PosFromChar(HWND hwnd, EditState& s, int pos);
int CharFromPoint(HWND hwnd, EditState& s, POINT p);
int LastFirstLine(HWND hwnd, EditState& s);
void UpdateScrollBar(HWND hwnd, EditState& s);
void ScrollToCaret(HWND hwnd, EditState& s);
// Lays out again, puts the caret in place and repaints.
void Redraw(HWND hwnd, EditState& s);
void Refresh(HWND hwnd, EditState& s);

// Editing, keys and the mouse (EditInput.cpp).
void Select(HWND hwnd, int anchor, int caret);
void NotifyChange(HWND hwnd, bool whole);
// An edit of the text by the user or by EM_REPLACESEL; limited and undoable.
void Edit(HWND hwnd, std::u16string_view text, Undo undo);
void CopySelection(HWND hwnd);
std::u16string ClipboardText();
void Paste(HWND hwnd);
void Clear(HWND hwnd);
void UndoEdit(HWND hwnd);
void DeleteBeside(HWND hwnd, bool forward);
char16_t Cased(HWND hwnd, char16_t c);
void Character(HWND hwnd, char16_t c);
int VerticalTarget(HWND hwnd, EditState& s, int lines);
int LineEnd(HWND hwnd, EditState& s, int pos);
// Where a movement key takes the caret; -1 for keys that do not move it.
int KeyTarget(HWND hwnd, EditState& s, WPARAM vk, bool ctrl);
// The window procedure's rows of keys, the mouse and the focus.
LRESULT KeyDown(const Message& m);
LRESULT MouseDown(const Message& m);
LRESULT MouseMove(const Message& m);
LRESULT SelectWord(const Message& m);
LRESULT Focus(const Message& m);

// Painting and scrolling (EditPaint.cpp).
void DrawPiece(HDC dc, int x, int y, int height, std::u16string_view text, int width, bool selected);
// The line `index` with its cell's top at `y`.
void DrawLine(HWND hwnd, HDC dc, EditState& s, const MeasureDc& measure, const std::u16string& shown,
              int index, int y, bool showSelection);
// The parent's colours for the edit on dc, and its background brush.
HBRUSH EditColors(HWND hwnd, HDC dc);
// The background is the erasing's, so that a window that paints its own
// background keeps it under the text.
LRESULT EraseBackground(const Message& m);
LRESULT Paint(const Message& m);
void ScrollLines(HWND hwnd, int delta);
LRESULT VerticalScroll(HWND hwnd, WPARAM wParam);

}  // namespace vxctl::edit

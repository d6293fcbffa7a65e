/*
 * Runs a document's layout, caret and selection on a memory context, with lines laid out between 0
 * and width_ and a client height_ high. Operations log their names in Calls, and those that touch
 * lines, caret or selection also do the work through State() and layout_. Notices, errors and
 * questions go to lists of their own, while the answers come from public fields that the test sets
 * beforehand. The constructor lays the document out, so its lines are ready before the first call.
 */
#include "testsupport/editor/RecordingView.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/windows/messages/MessageCodes.h"

namespace vxedit::testing {

RecordingView::RecordingView(TEditorOutside& outside, int width, int height)
    : TEditorView(outside), width_(width), height_(height), dc_(CreateCompatibleDC(0)) {
  State().SetTyping(State().Document.Fonts.GetItem(0)->Format, State().CurrentFontIndex());
  State().SetBulletSettings(State().Document.Paragraphs.GetItem(0)->Format.Bullet);
  Layout();
}

RecordingView::~RecordingView() { DeleteDC(dc_); }

int RecordingView::Count(std::string_view call) const { return int(std::ranges::count(Calls, call)); }

int RecordingView::NoticeCount(UINT code) const {
  return int(std::ranges::count_if(Notices, [code](const Notice& n) { return n.Code == code; }));
}

std::u16string RecordingView::Text() const {
  return std::u16string(State().Document.Buffer.Text, State().Document.Buffer.TextLength());
}

// A full layout also scrolls to the top and drops the selection. The caret keeps its position
// while the text still reaches it: a caret at 12 in a text now 5 long moves to 5.
void RecordingView::Layout() {
  const DWORD caret = State().Caret();
  layout_.Invalidate();
  layout_.LayoutAll(dc_, 0, width_, State().Lines);
  State().Lines.SetTopLine(0, height_);
  State().ClearSelection();
  State().MoveCaretTo(std::min(caret, DWORD(State().TextLength())));
}

TLayoutFields RecordingView::FieldsOf(int line) {
  TLayoutFields f;
  layout_.FieldsOfLine(State().Lines, line, 0, width_, f);
  return f;
}

void RecordingView::LayoutAll() {
  Calls.push_back("LayoutAll");
  Layout();
}

void RecordingView::FitObjects() { Calls.push_back("FitObjects"); }

void RecordingView::RelayoutInsert(int line, LONG count) {
  Calls.push_back("RelayoutInsert");
  layout_.RelayoutFrom(dc_, 0, width_, State().Lines, line, count);
  // The caret's line is brought into the lines after the relayout, which may have changed how many
  // there are. The top line is not set here, only the bottom one is worked out again.
  State().KeepCaretLineInLines();
  State().Lines.UpdateBottomLine(height_);
}

void RecordingView::RelayoutRange(DWORD, DWORD) {
  Calls.push_back("RelayoutRange");
  // The range is ignored and the whole document laid out again. Unlike Layout, this keeps the
  // scroll position, clamped because fewer lines may be left.
  const int top = State().Lines.TopLine;
  layout_.Invalidate();
  layout_.LayoutAll(dc_, 0, width_, State().Lines);
  State().Lines.SetTopLine(State().Lines.Clamp(top), height_);
  State().KeepCaretLineInLines();
}

void RecordingView::Reformat() {
  Calls.push_back("Reformat");
  Layout();
}

void RecordingView::Repaint() { Calls.push_back("Repaint"); }

void RecordingView::SetCaret(DWORD position) {
  Calls.push_back("SetCaret");
  if (position <= DWORD(State().TextLength())) State().MoveCaretTo(position);
}

void RecordingView::SetCaretTop(DWORD position) {
  Calls.push_back("SetCaretTop");
  // The end of the text is refused here but accepted by SetCaret: with 5 characters, SetCaret(5)
  // moves the caret and SetCaretTop(5) does nothing beyond the log entry.
  if (position >= DWORD(State().TextLength())) return;
  State().MoveCaretTo(position);
  State().Lines.SetTopLine(State().CaretLine(), height_);
}

void RecordingView::UpdateCaret() {
  Calls.push_back("UpdateCaret");
  State().KeepCaretLineInLines();
}

void RecordingView::ScrollToLine(int line) {
  Calls.push_back("ScrollToLine");
  State().Lines.SetTopLine(State().Lines.Clamp(line), height_);
}

void RecordingView::VertScroll(int code, int) {
  Calls.push_back("VertScroll");
  // Any code but SB_LINEUP counts as one line down, page and thumb codes included. The caret is
  // told of the step even when clamping kept the top line in place.
  const int step = code == SB_LINEUP ? -1 : 1;
  State().Lines.SetTopLine(State().Lines.Clamp(State().Lines.TopLine + step), height_);
  State().MoveCaretWithLineScroll(step);
}

void RecordingView::SelectRange(DWORD first, DWORD second) {
  Calls.push_back("SelectRange");
  State().StoreSelection(first, second);
}

void RecordingView::ExtendRange(DWORD first, DWORD second) {
  SelectRange(first, second);
  // SelectRange has just logged its own name; overwriting that entry leaves one record for the one
  // call.
  Calls.back() = "ExtendRange";
  State().MoveCaretTo(State().Selection().Second());
}

void RecordingView::DocumentLoaded() {
  Calls.push_back("DocumentLoaded");
  State().StartLoadedDocument();
  Layout();
  // The notification comes last, when the lines and the caret already fit the new text.
  State().Document.Context.NotifyFormatChanged();
}

void RecordingView::Clear() {
  Calls.push_back("Clear");
  State().ClearDocument();
  Layout();
}

int RecordingView::CaretLayoutX() {
  const int line = State().Lines.Clamp(State().CaretLine());
  // The subtraction is signed so that a caret before the line's start gives 0 and not a huge
  // unsigned number: caret 12 on a line starting at 10 gives 2, caret 8 gives 0.
  const int n = int(std::max<LONG>(0, LONG(State().Caret()) - State().Lines[line].Start));
  return drawing_.XOfPosition(dc_, FieldsOf(line), n);
}

DWORD RecordingView::PositionOnLine(int line, int x) {
  line = State().Lines.Clamp(line);
  return DWORD(State().Lines[line].Start + drawing_.PositionAtX(dc_, FieldsOf(line), x));
}

LRESULT RecordingView::Notify(UINT code, WPARAM wParam, LPARAM lParam) {
  // The notice is logged before the host is asked, so NoticeCount called from HostAnswer includes
  // it.
  Notices.push_back({code, wParam, lParam});
  return HostAnswer ? HostAnswer(Notices.back()) : 0;
}

void RecordingView::TakeFocus() { Calls.push_back("TakeFocus"); }

void RecordingView::SetDialogColors() { Calls.push_back("SetDialogColors"); }

void RecordingView::StartDrawingTool() { Calls.push_back("StartDrawingTool"); }

void RecordingView::ShowError(const std::u16string& text) { Errors.push_back(text); }

bool RecordingView::AskYesNo(const std::u16string& text) {
  Questions.push_back(text);
  return AnswerYes;
}

bool RecordingView::ChooseFileToOpen(bool templates, std::string& name, int& filter) {
  Calls.push_back(templates ? "ChooseTemplateToOpen" : "ChooseFileToOpen");
  // A cancelled dialog is logged too, and leaves the caller's name and filter as they were.
  if (!ChosenFile) return false;
  name = *ChosenFile;
  filter = ChosenFilter;
  return true;
}

bool RecordingView::ChooseFileToSave(bool templates, std::string& name) {
  Calls.push_back(templates ? "ChooseTemplateToSave" : "ChooseFileToSave");
  if (!ChosenFile) return false;
  name = *ChosenFile;
  return true;
}

}  // namespace vxedit::testing

// The view, drawing, pictures and the cursor; the target word is not used,
// except by the picture commands, whose target is a picture number.
#include "graphics/dib/DibObj.h"
#include "scenes/core/scripting/CursorLibrary.h"
#include "scenes/core/scripting/DrawingLibrary.h"
#include "scenes/core/scripting/ViewLibrary.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {

void Scroll(TViewLibrary& view, TMacroRec& statement, TContext&) {
  view.ScrollBy(statement.Value1, statement.Value2);
}
void ScrollTo(TViewLibrary& view, TMacroRec& statement, TContext&) {
  view.ScrollTo(statement.Value1, statement.Value2);
}

void FadeIn(TViewLibrary& view, TMacroRec& statement, TContext&) {
  view.FadeIn(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void FadeOut(TViewLibrary& view, TMacroRec& statement, TContext&) {
  view.FadeOut(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void MoveTo(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.GraphMoveTo(statement.Value1, statement.Value2);
}
void LineTo(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.GraphLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}
void BarTo(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.GraphBarTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void SetGraph(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.SetGraph(COLORREF(statement.Value1), std::int16_t(statement.Value2));
}

void SetGraphOpacity(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.SetGraphOpacity(std::int16_t(statement.Value1));
}

void SmoothLineToCommand(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.GraphSmoothLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void DrawDib(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  TDibBaseObj* picture = FindPicture(TargetNumber(statement));
  if (!picture || !picture->HasImage()) return;
  drawing.DrawPicture(*picture, statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void DrawDibItem(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  drawing.DrawDib(statement.Value1);
  ChargeUncountedWork();
}

// The scene takes the picture: its number finds nothing afterwards. A
// picture entry the scene does not have leaves the picture to the script.
void ReplaceDib(TDrawingLibrary& drawing, TMacroRec& statement, TContext&) {
  if (statement.Value2 == 0 || !drawing.HasDibEntry(statement.Value1)) return;
  if (std::unique_ptr<TDibBaseObj> picture = TakePicture(std::uint32_t(statement.Value2)))
    drawing.ReplaceDib(statement.Value1, std::move(picture));
}

// Only numbers the script tables own are freed, each once.
void FreeDib(TMacroRec& statement, TContext&) { FreePictureReference(TargetNumber(statement)); }
void FreeData(TMacroRec& statement, TContext&) { FreeBlockReference(TargetNumber(statement)); }

void ShowCursor(TCursorLibrary& cursors, TMacroRec&, TContext&) { cursors.SetCursorVisible(true); }
void HideCursor(TCursorLibrary& cursors, TMacroRec&, TContext&) { cursors.SetCursorVisible(false); }

}  // namespace vxscene::script

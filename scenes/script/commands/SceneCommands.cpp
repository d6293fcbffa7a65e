// The view, drawing, pictures and the cursor; the target word is not used,
// except by the picture commands, whose target is a picture number.
#include "graphics/dib/DibObj.h"
#include "scenes/core/scripting/ScriptLibraries.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {

void Scroll(TMacroRec& statement, TContext&, TViewLibrary& view) {
  view.ScrollBy(statement.Value1, statement.Value2);
}
void ScrollTo(TMacroRec& statement, TContext&, TViewLibrary& view) {
  view.ScrollTo(statement.Value1, statement.Value2);
}

void FadeIn(TMacroRec& statement, TContext&, TViewLibrary& view) {
  view.FadeIn(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void FadeOut(TMacroRec& statement, TContext&, TViewLibrary& view) {
  view.FadeOut(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void MoveTo(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.GraphMoveTo(statement.Value1, statement.Value2);
}
void LineTo(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.GraphLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}
void BarTo(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.GraphBarTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void SetGraph(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.SetGraph(COLORREF(statement.Value1), std::int16_t(statement.Value2));
}

void SetGraphOpacity(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.SetGraphOpacity(std::int16_t(statement.Value1));
}

void SmoothLineToCommand(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.GraphSmoothLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void DrawDib(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  TDibBaseObj* picture = FindPicture(TargetNumber(statement));
  if (!picture || !picture->HasImage()) return;
  drawing.DrawPicture(*picture, statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void DrawDibItem(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  drawing.DrawDib(statement.Value1);
  ChargeUncountedWork();
}

// The scene takes the picture: its number finds nothing afterwards. A
// picture entry the scene does not have leaves the picture to the script.
void ReplaceDib(TMacroRec& statement, TContext&, TDrawingLibrary& drawing) {
  if (statement.Value2 == 0 || !drawing.HasDibEntry(statement.Value1)) return;
  if (std::unique_ptr<TDibBaseObj> picture = TakePicture(std::uint32_t(statement.Value2)))
    drawing.ReplaceDib(statement.Value1, std::move(picture));
}

// Only numbers the script tables own are freed, each once.
void FreeDib(TMacroRec& statement, TContext&) { FreePictureReference(TargetNumber(statement)); }
void FreeData(TMacroRec& statement, TContext&) { FreeBlockReference(TargetNumber(statement)); }

void ShowCursor(TMacroRec&, TContext&, TCursorLibrary& cursors) { cursors.SetCursorVisible(true); }
void HideCursor(TMacroRec&, TContext&, TCursorLibrary& cursors) { cursors.SetCursorVisible(false); }

}  // namespace vxscene::script

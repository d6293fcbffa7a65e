// Scene, view, drawing, pictures and the cursor; the target word is not
// used, except by the picture commands, whose target is a picture number.
#include "graphics/dib/DibObj.h"
#include "scenes/core/ScriptedScene.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"

namespace vxscene::script {

void Scroll(TMacroRec& statement, TContext& context) {
  context.Scene->ScrollBy(statement.Value1, statement.Value2);
}
void ScrollTo(TMacroRec& statement, TContext& context) {
  context.Scene->ScrollTo(statement.Value1, statement.Value2);
}

void FadeIn(TMacroRec& statement, TContext& context) {
  context.Scene->FadeIn(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void FadeOut(TMacroRec& statement, TContext& context) {
  context.Scene->FadeOut(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void MoveTo(TMacroRec& statement, TContext& context) {
  context.Scene->GraphMoveTo(statement.Value1, statement.Value2);
}
void LineTo(TMacroRec& statement, TContext& context) {
  context.Scene->GraphLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}
void BarTo(TMacroRec& statement, TContext& context) {
  context.Scene->GraphBarTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void SetGraph(TMacroRec& statement, TContext& context) {
  context.Scene->SetGraph(COLORREF(statement.Value1), std::int16_t(statement.Value2));
}

void SetGraphOpacity(TMacroRec& statement, TContext& context) {
  context.Scene->SetGraphOpacity(std::int16_t(statement.Value1));
}

void SmoothLineToCommand(TMacroRec& statement, TContext& context) {
  context.Scene->GraphSmoothLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void DrawDib(TMacroRec& statement, TContext& context) {
  TDibBaseObj* picture = FindPicture(TargetNumber(statement));
  if (!picture || !picture->HasImage()) return;
  context.Scene->DrawPicture(*picture, statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void DrawDibItem(TMacroRec& statement, TContext& context) {
  context.Scene->DrawDib(statement.Value1);
  ChargeUncountedWork();
}

// The scene takes the picture: its number finds nothing afterwards. A
// picture entry the scene does not have leaves the picture to the script.
void ReplaceDib(TMacroRec& statement, TContext& context) {
  if (statement.Value2 == 0 || !context.Scene->HasDibEntry(statement.Value1)) return;
  if (std::unique_ptr<TDibBaseObj> picture = TakePicture(std::uint32_t(statement.Value2)))
    context.Scene->ReplaceDib(statement.Value1, std::move(picture));
}

void ShowCursor(TMacroRec&, TContext& context) { context.Scene->SetCursorVisible(true); }
void HideCursor(TMacroRec&, TContext& context) { context.Scene->SetCursorVisible(false); }

// Only numbers the script tables own are freed, each once.
void FreeDib(TMacroRec& statement, TContext&) { FreePictureReference(TargetNumber(statement)); }
void FreeData(TMacroRec& statement, TContext&) { FreeBlockReference(TargetNumber(statement)); }

}  // namespace vxscene::script

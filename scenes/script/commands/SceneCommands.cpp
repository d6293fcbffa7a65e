// Scene, view, drawing, pictures and the cursor; the target word is not
// used, except by the picture commands, whose target is a picture number.
#include "graphics/dib/DibObj.h"
#include "platform/gdi/Gdi.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/script/RunBounds.h"
#include "scenes/script/SceneContext.h"
#include "scenes/script/ScriptReferences.h"
#include "scenes/script/commands/CommandEntries.h"
#include "ui/smoothline/SmoothLine.h"

namespace vxscene::script {

void Scroll(TMacroRec& statement, TContext& context) {
  SceneOf(context)->ScrollBy(statement.Value1, statement.Value2);
}
void ScrollTo(TMacroRec& statement, TContext& context) {
  SceneOf(context)->ScrollTo(statement.Value1, statement.Value2);
}

void FadeIn(TMacroRec& statement, TContext& context) {
  SceneOf(context)->FadeIn(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void FadeOut(TMacroRec& statement, TContext& context) {
  SceneOf(context)->FadeOut(std::int16_t(statement.Value1), COLORREF(statement.Value2));
}

void MoveTo(TMacroRec& statement, TContext& context) {
  SceneOf(context)->GraphMoveTo(statement.Value1, statement.Value2);
}
void LineTo(TMacroRec& statement, TContext& context) {
  SceneOf(context)->GraphLineTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}
void BarTo(TMacroRec& statement, TContext& context) {
  SceneOf(context)->GraphBarTo(statement.Value1, statement.Value2);
  ChargeUncountedWork();
}

void SetGraph(TMacroRec& statement, TContext& context) {
  SceneOf(context)->SetGraph(COLORREF(statement.Value1), std::int16_t(statement.Value2));
}

void SetGraphOpacity(TMacroRec& statement, TContext& context) {
  SceneOf(context)->SetGraphOpacity(std::int16_t(statement.Value1));
}

// Drawn on the back bitmap's canvas from the pen position, which stays.
void SmoothLineToCommand(TMacroRec& statement, TContext& context) {
  TDibAnimator& scene = *SceneOf(context);
  if (!scene.BackBitmap) return;
  const HDC dc = scene.BackBitmap->Canvas()->Handle();
  POINT previous;
  MoveToEx(dc, scene.PenX, scene.PenY, &previous);
  SmoothLineTo(dc, statement.Value1, statement.Value2, scene.PenColor, scene.PenWidth);
  MoveToEx(dc, previous.x, previous.y, nullptr);
  ChargeUncountedWork();
}

// Keyed on the alpha plane when the picture has one, else opaque.
void DrawDib(TMacroRec& statement, TContext& context) {
  TDibBaseObj* picture = FindPicture(TargetNumber(statement));
  TDib24Bits* buffer = SceneOf(context)->BackBuffer;
  if (!picture || !picture->HasImage() || !buffer) return;
  if (picture->AlphaDib)
    buffer->DrawTransparent(statement.Value1, statement.Value2, picture, 1, 1);
  else
    buffer->DrawArea(statement.Value1, statement.Value2, picture, 0, 0, picture->Width, picture->Height, 1,
                     1);
  ChargeUncountedWork();
}

void DrawDibItem(TMacroRec& statement, TContext& context) {
  SceneOf(context)->DrawDib(statement.Value1);
  ChargeUncountedWork();
}

// The scene takes the picture: its number finds nothing afterwards. A
// picture entry the scene does not have leaves the picture to the script.
void ReplaceDib(TMacroRec& statement, TContext& context) {
  if (statement.Value2 == 0 || !SceneOf(context)->GetDibEntry(statement.Value1)) return;
  if (std::unique_ptr<TDibBaseObj> picture = TakePicture(std::uint32_t(statement.Value2)))
    SceneOf(context)->ReplaceDib(statement.Value1, std::move(picture));
}

void ShowCursor(TMacroRec&, TContext& context) { SceneOf(context)->SetCursorVisible(true); }
void HideCursor(TMacroRec&, TContext& context) { SceneOf(context)->SetCursorVisible(false); }

// Only numbers the script tables own are freed, each once.
void FreeDib(TMacroRec& statement, TContext&) { FreePictureReference(TargetNumber(statement)); }
void FreeData(TMacroRec& statement, TContext&) { FreeBlockReference(TargetNumber(statement)); }

}  // namespace vxscene::script

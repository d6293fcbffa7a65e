/*
 * Sets a text object's font name, size and styles on the canvas of the scene's back bitmap and
 * hands back its device context.
 */
#include "scenes/widgets/CanvasFont.h"

#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "scenes/core/DibAnimator.h"

namespace vxscene {

HDC SelectCanvasFont(TDibAnimator* scene, const TCanvasFont& font) {
  if (!scene || !scene->BackBitmap()) return 0;
  TCanvas* canvas = scene->BackBitmap()->Canvas();
  TFont* chosen = canvas->Font();
  chosen->SetName(font.Name);
  chosen->SetSize(font.Size);
  // Starts empty, so styles from an earlier text object do not carry over.
  TFontStyles style;
  if (font.Bold) style.Include(fsBold);
  if (font.Italic) style.Include(fsItalic);
  if (font.Underline) style.Include(fsUnderline);
  chosen->SetStyle(style);
  return canvas->Handle();
}

}  // namespace vxscene

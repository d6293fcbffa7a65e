/*
 * Keeps one process-wide text area, in pixels with the screen resolution, and answers size
 * questions from it. PublishTextArea fills it from an editor window and the other functions read
 * whatever was stored last, so publishing has to come before a dialog reads its limits.
 */
#include "editor/dialogs/drawing/TextRoom.h"

#include "editor/window/EditorClasses.h"
#include "editor/window/FormatEditor.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/painting/Painting.h"

namespace vxedit {

namespace {

constexpr double kPointsPerInch = 72;

}  // namespace

TTextArea& ObjectTextArea() {
  static TTextArea area;
  return area;
}

void PublishTextArea(HWND editorWindow) {
  const TFormatEditor* editor = EditorOf(editorWindow);
  if (editor == nullptr) return;
  const HDC screen = GetDC(0);
  ObjectTextArea() = {editor->LayoutWidth(), int(editor->LayoutRect.bottom - editor->LayoutRect.top),
                      GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
  ReleaseDC(0, screen);
}

double TextAreaWidthPoints() { return ObjectTextArea().Width * kPointsPerInch / ObjectTextArea().DpiX; }

double TextAreaHeightPoints() { return ObjectTextArea().Height * kPointsPerInch / ObjectTextArea().DpiY; }

// In pixels, so that no rounding lets an object up to half an inch too wide pass.
bool ObjectLeavesTextRoom(double leftDistance, double rightDistance, int objectWidth) {
  const TTextArea& area = ObjectTextArea();
  const double margins = (leftDistance + rightDistance) * area.DpiX / kPointsPerInch;
  // At 96 DPI half an inch is 48 pixels: in a 600 pixel area without distances, a width of 551
  // leaves 49 and passes, 552 leaves exactly 48 and fails.
  return area.Width - objectWidth - margins > area.DpiX / 2.0;
}

}  // namespace vxedit

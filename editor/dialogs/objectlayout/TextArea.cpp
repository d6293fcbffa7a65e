/*
 * Measures the editor's text area and decides whether an object with its side distances leaves
 * enough width for text. Distances come in points and sizes in pixels, so the area's dpi links the
 * two.
 */
#include "editor/dialogs/objectlayout/TextArea.h"

#include "editor/window/EditorClasses.h"
#include "editor/window/EditorMessageBox.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

namespace {

constexpr double kPointsPerInch = 72;
constexpr char16_t kMarginsTooLarge[] = u"The margins are too large.\r\nPlease specify the smaller margins!";

// A dpi of 0 or less gives 0 instead of a division by zero.
double InPoints(int pixels, int dpi) { return dpi > 0 ? pixels * kPointsPerInch / dpi : 0; }

}  // namespace

double TTextArea::WidthInPoints() const { return InPoints(Width, DpiX); }

double TTextArea::HeightInPoints() const { return InPoints(Height, DpiY); }

std::optional<TTextArea> EditorTextArea(HWND window) {
  const TFormatEditor* editor = EditorOf(window);
  if (editor == nullptr) return std::nullopt;
  const TEditorContext& context = editor->State().Document.Context;
  return TTextArea{editor->LayoutWidth(), int(editor->LayoutRect.bottom - editor->LayoutRect.top),
                   context.LayoutDpiX, context.LayoutDpiY};
}

bool ObjectLeavesTextRoom(const TTextArea& area, double leftPoints, double rightPoints, int objectWidth) {
  const double distances = (leftPoints + rightPoints) * area.DpiX / kPointsPerInch;
  // Exactly half an inch is not enough. With 624 pixels at 96 dpi and 72 points on both sides, 432
  // pixels remain: an object of 383 leaves 49 and passes, one of 384 leaves 48 and fails.
  return area.Width - objectWidth - distances > area.DpiX / 2.0;
}

bool ConfirmTextRoom(HWND owner, const TTextArea& area, double leftPoints, double rightPoints,
                     int objectWidth, const std::u16string& caption) {
  if (ObjectLeavesTextRoom(area, leftPoints, rightPoints, objectWidth)) return true;
  EditorMessageBox(owner, kMarginsTooLarge, EMB_ICON_WARNING, EMB_OK, caption);
  return false;
}

}  // namespace vxedit

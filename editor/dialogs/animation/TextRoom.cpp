/*
 * Turns the editor window's layout into a text area in pixels with its resolution, and tests
 * whether an object and its side distances fit into that area's width.
 */
#include "editor/dialogs/animation/TextRoom.h"

#include "editor/editing/EditorMessageBox.h"
#include "editor/window/EditorClasses.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

namespace {

constexpr char16_t kMarginsTooLarge[] = u"The margins are too large.\r\nPlease specify the smaller margins!";

}  // namespace

// Without an editor window `area` keeps its old contents, so callers must check the result first.
bool EditorTextArea(const TObjectSettings& settings, TTextArea& area) {
  const TFormatEditor* editor = EditorOf(settings.Window());
  if (editor == nullptr) return false;
  const TEditorContext& context = editor->Document.Context;
  area = {editor->LayoutWidth(), int(editor->LayoutRect.bottom - editor->LayoutRect.top), context.LayoutDpiX,
          context.LayoutDpiY};
  return true;
}

// The comparison is strict. An area 300 pixels wide at 96 dpi needs more than 48 left over, so a
// 252-pixel object without distances fails.
bool ObjectLeavesTextRoom(const TTextArea& area, double leftPoints, double rightPoints, int objectWidth) {
  const double distances = (leftPoints + rightPoints) * area.DpiX / 72.0;
  return area.Width - objectWidth - distances > area.DpiX / 2.0;
}

bool ConfirmTextRoom(HWND owner, const TTextArea& area, double leftPoints, double rightPoints, int objectWidth,
                     const std::u16string& caption) {
  if (ObjectLeavesTextRoom(area, leftPoints, rightPoints, objectWidth)) return true;
  EditorMessageBox(owner, kMarginsTooLarge, EMB_ICON_WARNING, EMB_OK, caption);
  return false;
}

}  // namespace vxedit

/*
 * Carries out menu commands and drags on the objects in a document. RunObjectCommand finds the
 * object under the mouse and passes it to a helper; the stacking, copy, cut and delete commands
 * act on floating objects alone. Moves, deletions and property edits take an undo snapshot before
 * they touch the object, and keep it once the change has gone through. Line numbers are worked out
 * before the object changes, since they tell where layout has to restart.
 */
#include "editor/window/ObjectCommands.h"

#include <algorithm>

#include "editor/objects/BitmapObjects.h"
#include "editor/window/FormatEditor.h"
#include "platform/windows/exchange/Clipboard.h"
#include "platform/windows/input/Focus.h"

namespace vxedit {

namespace {

// An undo step that is dropped unless kept.
class TObjectStep final {
 public:
  explicit TObjectStep(TFormatEditor& editor) : editor_(editor), took_(editor.Editing.TakeSnapshot()) {}
  // An early return thus takes its snapshot back off. If none was taken, nothing is dropped, so an
  // older step stays.
  ~TObjectStep() {
    if (took_ && !kept_) editor_.Editing.Undo.DropSnapshot();
  }
  TObjectStep(const TObjectStep&) = delete;
  TObjectStep& operator=(const TObjectStep&) = delete;
  void Keep() {
    kept_ = true;
    editor_.Editing.MarkModified();
  }

 private:
  TFormatEditor& editor_;
  bool took_;
  bool kept_ = false;
};

// A count of 0 means no lines were added. Callers may pass -1 for the line before the first, which
// becomes 0.
void Relayout(TFormatEditor& editor, int line) {
  editor.RelayoutInsert(std::max(0, line), 0);
  editor.Repaint();
  editor.UpdateCaret();
}

int LineAtTop(const TFormatEditor& editor, const TObjectItem& object) {
  return editor.State().Lines.LineAtY(object.Top());
}

TObjectItem* FloatingUnderMouse(const TFormatEditor& editor) {
  TObjectItem* object = editor.Mouse.UnderMouse();
  return object != nullptr && object->Info.Floating != 0 ? object : nullptr;
}

void DeleteObject(TFormatEditor& editor, TObjectItem& object) {
  TObjectStep step(editor);
  const int line = LineAtTop(editor, object);
  editor.State().Objects.RemoveById(object.Info.Id);
  step.Keep();
  Relayout(editor, line);
}

// Only pictures go to the clipboard, as a packed DIB.
bool CopyObject(const TFormatEditor& editor, const TObjectItem& object) {
  const auto* picture = object.Info.Kind == OBJ_PICTURE ? dynamic_cast<const TPictureObj*>(&object) : nullptr;
  // OpenClipboard is tested last, so no failed test leaves the clipboard open.
  if (picture == nullptr || picture->Block() == 0 || !OpenClipboard(editor.Window)) return false;
  EmptyClipboard();
  // The system owns the handle once it is set, so it gets a copy and the object keeps its own
  // block.
  SetClipboardData(CF_DIB, CopyOfBlock(picture->Block()));
  CloseClipboard();
  return true;
}

// The list runs from back to front, so bringing forward moves an object down it.
void Reorder(TFormatEditor& editor, TObjectItem& object, WPARAM id) {
  TEditorObjects& objects = editor.State().Objects;
  switch (id) {
    case EDC_SENDTOBACK:
      objects.MoveToFirst(&object);
      break;
    case EDC_BRINGTOFRONT:
      objects.MoveToLast(&object);
      break;
    case EDC_BRINGFORWARD:
      objects.MoveDown(&object);
      break;
    default:
      objects.MoveUp(&object);
      break;
  }
  editor.Repaint();
}

}  // namespace

void MoveFloatingObject(TFormatEditor& editor, int x, int y, TObjectItem& object) {
  const int oldLine = LineAtTop(editor, object);
  const int newLine = editor.State().Lines.LineAtY(y + editor.State().Lines.TopY);
  TObjectStep step(editor);
  const int top = int(editor.State().Lines.HeightBefore(newLine));
  if (!editor.State().Objects.MoveFloating(object, x - editor.LayoutRect.left, top, editor.LayoutWidth()))
    return;
  object.Info.Anchor = editor.State().Lines[newLine].Start;
  step.Keep();
  // The distances the move gave may not fit the page.
  editor.FitObjects();
  Relayout(editor, std::min(oldLine, newLine) - 1);
}

void ObjectProperties(TFormatEditor& editor, TObjectItem& object) {
  const bool floating = object.Info.Floating != 0;
  const LONG placeholder = floating ? -1 : editor.State().Objects.PositionOfId(object.Info.Id);
  if (!floating && placeholder < 0) return;
  TObjectStep step(editor);
  if (!editor.Editing.RunObjectDialog([&] { return object.EditProperties(); })) return;
  step.Keep();
  if (GetCapture() == editor.Window) ReleaseCapture();
  const WCHAR mark = kObjectChar;
  TEditorBuffer& buffer = editor.State().Document.Buffer;
  // The dialog may have switched the object between floating and inline. An inline object needs
  // its placeholder character in the text, a floating one an anchor and a top instead.
  if (floating && object.Info.Floating == 0) {
    buffer.ReplaceText(DWORD(object.Info.Anchor), 0, &mark, 1, object.Info.Id);
  } else if (!floating && object.Info.Floating != 0) {
    // Read before the placeholder goes, while lines and text still agree.
    object.Info.Top = editor.State().Lines.HeightBefore(editor.State().Lines.LineOfPosition(placeholder));
    object.Info.Anchor = placeholder;
    buffer.ReplaceText(DWORD(placeholder), 1, nullptr, 0, 0);
  }
  editor.Reformat();
}

bool RunObjectCommand(TFormatEditor& editor, WPARAM id) {
  switch (id) {
    case EDC_INSERTDRAWING:
      editor.Mouse.StartDrawing();
      return true;
    case EDC_OBJECTPROPERTIES:
      if (TObjectItem* object = editor.Mouse.UnderMouse()) ObjectProperties(editor, *object);
      return true;
    default:
      break;
  }
  if (id < EDC_SENDTOBACK || id > EDC_CUTOBJECT) return false;
  TObjectItem* object = FloatingUnderMouse(editor);
  // The command counts as handled even with no object to act on.
  if (object == nullptr) return true;
  switch (id) {
    case EDC_DELETEOBJECT:
      DeleteObject(editor, *object);
      break;
    case EDC_COPYOBJECT:
      CopyObject(editor, *object);
      break;
    case EDC_CUTOBJECT:
      // An object that could not be copied stays in the document.
      if (CopyObject(editor, *object)) DeleteObject(editor, *object);
      break;
    default:
      Reorder(editor, *object, id);
      break;
  }
  return true;
}

}  // namespace vxedit

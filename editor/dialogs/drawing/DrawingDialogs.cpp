/*
 * Connects the drawing and text box dialogs to the editor by filling its hooks. Each hook first
 * publishes the text area of the window concerned, because the dialogs take their limits from it
 * while they are being built. The dialogs then work on copies of the header and data, and the
 * object is changed only after OK.
 */
#include "editor/dialogs/drawing/DrawingDialogs.h"

#include "editor/dialogs/drawing/DrawingDlg.h"
#include "editor/dialogs/drawing/ObjectLayoutControls.h"
#include "editor/dialogs/drawing/TextDlg.h"
#include "editor/editing/DialogSeams.h"
#include "editor/objects/ObjectDialogs.h"
#include "editor/window/FormatEditor.h"

namespace vxedit {

namespace {

// The header's size becomes the object's natural size.
void TakeHeader(TObjectItem& object, const TObjectInfo& header) {
  object.Info = header;
  object.NaturalWidth = header.Width;
  object.NaturalHeight = header.Height;
}

// Returns false both for an object of another kind and for Cancel, so false means the object was
// left alone.
bool EditDrawing(TObjectItem& object) {
  auto* drawing = dynamic_cast<TDrawingObj*>(&object);
  if (drawing == nullptr) return false;
  PublishTextArea(object.Settings().Window);
  TDrawingData data = drawing->Drawing();
  TObjectInfo header = drawing->Info;
  if (!EditDrawingDialog(data, header)) return false;
  TakeHeader(*drawing, header);
  drawing->SetDrawing(data);
  return true;
}

// The dialog's block becomes the box's text and is freed.
void TakeTextBox(TTextObject& box, const TObjectInfo& header, const TTextBoxData& format, HGLOBAL text) {
  TakeHeader(box, header);
  // A stored box is always read back at the left, so it stands there from
  // the start.
  box.Info.Side = 0;
  // TextOfBlock copies the characters out, so the block can be freed right after.
  box.SetTextBox(format, TextOfBlock(text));
  if (text != 0) GlobalFree(text);
}

TObjectItem* InsertTextBox(TObjectSettings& settings) {
  PublishTextArea(settings.Window);
  TObjectInfo header;
  TTextBoxData format;
  HGLOBAL text = 0;
  // The object is created only after OK, so Cancel leaves nothing to delete.
  if (!InsertTextBoxDialog(header, format, text)) return nullptr;
  auto* box = new TTextObject(settings);
  TakeTextBox(*box, header, format, text);
  return box;
}

bool EditTextBox(TObjectItem& object) {
  auto* box = dynamic_cast<TTextObject*>(&object);
  if (box == nullptr) return false;
  PublishTextArea(object.Settings().Window);
  TObjectInfo header = box->Info;
  TTextBoxData format = box->TextBox();
  HGLOBAL text = NewTextBlock(box->Text());
  if (!EditTextBoxDialog(header, format, text)) {
    // After Cancel the block made here is still ours to free. After OK the dialog has freed it and
    // put a new one in its place, which TakeTextBox frees.
    if (text != 0) GlobalFree(text);
    return false;
  }
  TakeTextBox(*box, header, format, text);
  return true;
}

}  // namespace

void InstallDrawingDialogs() {
  // A new shape gets its attributes through the drawing tool, before there is an object, which is
  // why only an Edit hook is set for drawings below.
  EditorDialogs().DrawingTool = [](TEditorView& view, TDrawingData& tool) {
    PublishTextArea(WindowOf(view));
    return NewDrawingDialog(tool);
  };
  ObjectDialog(OBJ_DRAWING).Edit = EditDrawing;
  ObjectDialog(OBJ_TEXTBOX).Insert = InsertTextBox;
  ObjectDialog(OBJ_TEXTBOX).Edit = EditTextBox;
}

}  // namespace vxedit

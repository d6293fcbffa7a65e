// The read-only display of a document in columns, over the editor's
// display window class: the lesson player's picture and text pages.
#pragma once

#include "ui/edithost/CustomFormatEditor.h"

namespace vxhosts {

class TDrawDoc : public TCustomFormatEditor {
 public:
  explicit TDrawDoc(TComponent* owner);

  int ObjectCount();
  // The editor's own header of the object; valid until the document changes.
  const void* ObjectRecord(int index);
  LRESULT ObjectHandle(int index);

  BYTE Columns() const { return columns_; }
  void SetColumns(BYTE columns);
  bool BackNeeded() const { return backNeeded_; }
  void SetBackNeeded(bool needed);
  bool LineBetween() const { return lineBetween_; }
  void SetLineBetween(bool line);
  TColor LineBetweenColor() const { return lineBetweenColor_; }
  void SetLineBetweenColor(TColor color);
  WORD Spacing() const { return spacing_; }
  void SetSpacing(WORD spacing);
  bool AutoDraw() const { return autoDraw_; }
  void SetAutoDraw(bool autoDraw);

  // The editor asks for its background (when BackNeeded) in its own
  // device context; without OnDrawBack it is filled with BackColor.
  TDrawBackEvent OnDrawBack;
  TDrawBackEvent OnPostDrawBack;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool EditorNotification(TMessage& message) override;
  LPCWSTR EditorClass() const override;

 private:
  void SendLineBetween();
  void FillBack(HDC dc);

  BYTE columns_ = 1;
  bool backNeeded_ = false;
  bool lineBetween_ = true;
  TColor lineBetweenColor_ = clBlack;
  WORD spacing_ = 10;
  bool autoDraw_ = true;
};

}  // namespace vxhosts

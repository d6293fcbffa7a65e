// The equation editing control: one top-level row with a caret between the
// items of one row at a time (the top row or any sub-row, to any depth).
// Items are inserted at the caret by command number and deleted by key;
// rows of stacked items are added and removed; the text of a text item is
// edited in a small edit box laid over it.
#pragma once

#include <memory>
#include <string>

#include "controls/std/AdvScrollbar.h"
#include "equations/editor/EquationEdit.h"
#include "equations/editor/InsertCommands.h"
#include "equations/model/Equation.h"

namespace vxeq {

class TWinEq final : public TEquationEdit {
 public:
  explicit TWinEq(TComponent* owner);
  ~TWinEq() override;

  TEquation* Equation() const { return equation_; }
  TEquationItem* CurrentItem() const { return currentItem_; }
  TEquation* CurrentRow() const { return currentRow_; }
  int CaretIndex() const { return caretIndex_; }
  TEditEq* TextEditor() const { return textEditor_; }
  bool EditBoxOpen() const { return textEditor_->Visible(); }

  // True: a double click opens the edit box on a text item and moving
  // between rows only places the caret; false: a single click opens it
  // and moving between rows opens it on the row's first text item.
  bool EditOnDoubleClick = true;
  // The last click was a right or a Shift click: the current item shows
  // inverted and colour changes apply to it.
  bool Selecting() const { return selecting_; }
  // The equation outlives the control: its owner takes it.
  bool KeepEquation = false;
  // The colours of text items made by typing.
  COLORREF NewTextColor = 0;
  COLORREF NewColor = 0;

  void SetEnableAccent(bool enable);
  TAdvScrollbar* HScrollbar() const { return hScroll_; }
  void SetHScrollbar(TAdvScrollbar* bar);
  TAdvScrollbar* VScrollbar() const { return vScroll_; }
  void SetVScrollbar(TAdvScrollbar* bar);

  // Inserts the item of a command at the caret; null for a command that
  // makes none or without a row.
  TEquationItem* InsertItem(int command, int a = 0, int p1 = 0, int p2 = 0, int p3 = 0);
  void NewEquation();
  bool LoadFromFile(const std::string& fileName);
  bool SaveToFile(const std::string& fileName);
  // Loads the stored buffer form (`size` bytes) and takes over its font.
  bool LoadFromBuffer(const std::uint8_t* buffer, std::size_t size);
  // A row added to the stacked item owning the current row; null when it
  // is none.
  TEquation* AddRow();
  void SetItemColor(COLORREF color);
  void SetItemTextColor(COLORREF color);
  void FontToTFont(TFont& font) const;
  void SyncFont();

  // Typing, double clicks and scrolling as the window gets them.
  void Dispatch(TMessage& message) override;
  // Every key is the control's own; the form's key preview sees it first.
  void KeyDown(WORD& key, TShiftState shift) override;

 protected:
  void CreateWnd() override;
  void Resize() override;
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void KeyPressed(WORD key, bool control);
  // Up and Down: the previous or next row of the stack owning the caret's
  // row, round; false where the row is no stack's.
  bool MoveAlongStack(WORD key);
  // Up or Down typed in the edit box: the caret leaves it for that row.
  void RowKeyInBox(WORD key);
  void CharTyped(WORD character);
  void DeleteItem(bool backspace);
  void DeleteRow();
  void MoveToRow(TEquation* row);
  void ToggleEditBox();
  void OpenEditBox(TSimpleExpr& item, bool keepText);
  void CloseEditBox();
  void PlaceEditBox();
  void EditBoxChanged();
  // The row and item under a content point.
  bool HitTest(POINT point);
  void DoubleClicked(POINT client);
  int CaretXFor(const TEquation& row, int index) const;
  void PlaceCaret();
  void Relayout();
  void ResetAfterLoad();
  void BaseAt(int x);
  void UpdateScrollBars();
  void Scrolled(bool horizontal, WPARAM code, LPARAM position);
  int IndexOf(const TEquationItem* item) const;
  RECT ClientRectOf(const RECT& content) const;

  TEquation* equation_ = nullptr;
  TEditEq* textEditor_ = nullptr;
  TEquationItem* currentItem_ = nullptr;
  TEquation* currentRow_ = nullptr;
  int caretIndex_ = 0;
  bool selecting_ = false;
  TAdvScrollbar* hScroll_ = nullptr;
  TAdvScrollbar* vScroll_ = nullptr;
  // A context of the screen's resolution the equation is laid out on
  // between paints.
  HDC layoutDc_ = 0;
};

}  // namespace vxeq

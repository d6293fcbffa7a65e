// One equation-list choice in a document: a small frame showing the chosen
// entry, opening a drop-down list of the entries (special text) on a click.
// The lesson player checks the choice, shows the answer or clears it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/combo/ComboBoxW.h"
#include "platform/vcl/graphics/Graphics.h"
#include "ui/eqobjects/EqListData.h"

namespace vxeqobjects {

enum TEQListState : BYTE { eqsChoosing = 0, eqsAnswerShown = 1, eqsChecked = 2 };

class TEQListSelector final {
 public:
  // The list opens as a child of the editor window.
  explicit TEQListSelector(HWND editorWnd);
  ~TEQListSelector();
  TEQListSelector(const TEQListSelector&) = delete;
  TEQListSelector& operator=(const TEQListSelector&) = delete;

  // Takes font, entries and Correct, measures them and clears the choice.
  void Assign(const TEqListData& data);
  TEqListData Data() const;

  TComboBoxW* Combo() const { return combo_.get(); }
  TFont* Font() const { return font_.get(); }
  const RECT& Rect() const { return rect_; }
  // Keeps the size.
  void MoveTo(int left, int top);
  int Ascent() const { return ascent_; }
  int LineHeight() const { return lineHeight_; }
  int ListHeight() const { return listHeight_; }
  WORD Correct() const { return correct_; }
  TEQListState State() const { return state_; }
  int EntryCount() const { return combo_->Items()->Count(); }
  // The chosen entry, -1 for none.
  int Chosen() const { return combo_->ItemIndex(); }
  void Choose(int index) { combo_->SetItemIndex(index); }
  bool ChosenRight() const { return correct_ >= 1 && Chosen() == correct_ - 1; }

  // The lesson player's commands; each repaints the frame.
  void ShowAnswer();
  void Reset();
  void Check();

  void Draw(HDC dc);
  // Drops the list down on the frame while the pupil is choosing; any
  // other open list closes first. true when it opened.
  bool Open();

 private:
  void Measure();
  void Repaint() const;
  TColor TextColor() const;
  void DrawListItem(int index, const RECT& rect, bool selected);

  std::unique_ptr<TComboBoxW> combo_;
  std::unique_ptr<TFont> font_;
  HWND editorWnd_;
  RECT rect_{};
  int ascent_ = 0;
  int lineHeight_ = 4;
  int listHeight_ = 8;
  WORD correct_ = 0;
  TEQListState state_ = eqsChoosing;
};

// The colours of a selector's text: a shown answer and a wrong choice after
// checking.
inline constexpr TColor kEQListAnswerColor = TColor(0x028000A6);
inline constexpr TColor kEQListWrongColor = TColor(0x020000D0);

}  // namespace vxeqobjects

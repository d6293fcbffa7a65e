// The title bar the system's caption-less forms paint themselves: banded or
// plain, with its own close, maximise and minimise buttons, and dragging
// the form it sits on.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "controls/scheme/Control256.h"
#include "platform/vcl/core/Set.h"
#include "ui/caption/DrawButton.h"
#include "ui/menus/StripMenuObj.h"

enum TCaptionButton { cpClose, cpMaximize, cpMinimize, cpSysBox };
using TCaptionButtons = TSet<TCaptionButton>;

class TForm;

class TCaptionWnd final : public TCustomControl256 {
 public:
  explicit TCaptionWnd(TComponent* owner);

  // Shown at the next paint; empty: the form's caption.
  const std::u16string& CaptionW() const { return captionW_; }
  void SetCaptionW(const std::u16string& caption) { captionW_ = caption; }
  TCaptionButtons SysButtons() const { return sysButtons_; }
  void SetSysButtons(TCaptionButtons buttons);
  bool HasBorder() const { return hasBorder_; }
  void SetHasBorder(bool hasBorder) { Repaint(hasBorder_, hasBorder); }
  bool Gradient() const { return gradient_; }
  void SetGradient(bool gradient) { Repaint(gradient_, gradient); }
  bool SpecialStyle() const { return specialStyle_; }
  void SetSpecialStyle(bool special) { Repaint(specialStyle_, special); }
  bool FlatButton() const { return flatButton_; }
  void SetFlatButton(bool flat);
  // Smooth moves the form while dragging; otherwise an outline follows.
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool smooth) { smooth_ = smooth; }
  bool Moveable() const { return moveable_; }
  void SetMoveable(bool moveable) { moveable_ = moveable; }
  // The button of a kind (0 close, 1 minimise, 2 maximise, 3 system box);
  // null when absent.
  TDrawButton* Button(TCaptionButton which) const { return buttons_[which]; }
  TStripMenuObj* SysMenu() const { return sysMenu_; }
  void AddSysMenuItem(const std::string& caption, WORD command);
  // Prepares the system menu for the form's state and shows it at a screen
  // point.
  void PopupSysMenu(int x, int y);
  // At the bar's bottom-left corner, when there is a system box.
  void ShowSysMenu();

  // Replaces all painting when set.
  TNotifyEvent OnPaint;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateWnd() override;
  void Paint() override;
  void DblClick() override;

 private:
  void Repaint(bool& field, bool value);
  TForm* ParentForm() const;
  void CreateButtons();
  void LayoutButtons();
  void ButtonClick(TDrawButton* button);
  void BuildSysMenu();
  void SysMenuCommand(int command);
  std::u16string TextToShow() const;
  bool IsActive() const;
  int CaptionButtonCount() const;
  void PaintSpecial(HDC dc);
  void PaintPlain(HDC dc);
  void StartDrag();
  void Drag();
  void EndDrag();
  RECT DraggedRect() const;

  std::u16string captionW_;
  TCaptionButtons sysButtons_{cpClose, cpMaximize, cpMinimize, cpSysBox};
  TColor buttonColor_ = clWhite;
  bool hasBorder_ = false;
  bool gradient_ = true;
  bool smooth_ = true;
  bool flatButton_ = false;
  bool specialStyle_ = true;
  bool moveable_ = true;
  std::array<TDrawButton*, 4> buttons_{};
  TStripMenuObj* sysMenu_;
  bool dragging_ = false;
  bool moved_ = false;
  POINT grab_{};
  RECT dragRect_{};
};

// Whether dragging a caption moves the form itself (on) or an outline.
extern bool FullWindowDrag;

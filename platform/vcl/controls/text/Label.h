// Text drawn on the parent, optionally sized to fit it. Derived labels draw
// their own text by overriding DoDrawText, which also measures it for the
// automatic size. TLabel is the plain label.
#pragma once

#include <string>

#include "platform/vcl/controls/base/GraphicControl.h"
#include "platform/vcl/controls/base/StdCtrlCommon.h"

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // Where the text stands between the top and the bottom of the label.
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // Without a background of its own the parent shows through.
  bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // '&' marks the next character as the accelerator; "&&" is one '&'.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);
  // The control that Alt with the caption's "&" key focuses.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  void Dispatch(TMessage& message) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The caption as it is shown, which holds the "&" key.
  virtual std::u16string AccelCaption() const;
  void Paint() override;
  // Draws the caption in rect with DrawText flags; with DT_CALCRECT draws
  // nothing and sets rect to the text's extent.
  virtual void DoDrawText(RECT& rect, UINT flags);
  // Sizes the label to its text (through DoDrawText with DT_CALCRECT).
  virtual void AdjustBounds();
  // Expand tabs, the alignment, and word breaks when WordWrap is on.
  UINT TextFlags() const;

 private:
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool autoSize_ = true;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};

class TLabel final : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};

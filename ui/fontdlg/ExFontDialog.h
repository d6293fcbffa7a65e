// The non-visual component through which callers run the font dialog: it
// keeps the extended font record and its point size, and hands both to a
// "Select font" dialog made for each run.
#pragma once

#include <memory>
#include <string>

#include "controls/scheme/ColorScheme.h"
#include "controls/scheme/ColorStyle.h"
#include "controls/scheme/PaletteMessages.h"
#include "controls/scheme/PaletteObj.h"
#include "ui/fontdlg/FontSelector.h"
#include "ui/fontdlg/SelFontDlg.h"

class TExFontDialog : public TComponent {
 public:
  explicit TExFontDialog(TComponent* owner);

  // A locked dialog keeps its colours under CM_SETCOLORSCHEME but still
  // takes the scheme's palette.
  bool LockColor() const { return lockColor_; }
  void SetLockColor(bool lock) { lockColor_ = lock; }
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color) { backColor_ = color; }
  TColor HighColor() const { return highColor_; }
  void SetHighColor(TColor color) { highColor_ = color; }
  TColor ShadColor() const { return shadColor_; }
  void SetShadColor(TColor color) { shadColor_ = color; }
  // Not owned; its handle becomes the dialog's palette.
  TPaletteObj* Palette() const { return palette_; }
  void SetPalette(TPaletteObj* palette);
  HPALETTE PaletteHandle() const { return paletteHandle_; }
  virtual void SetPaletteHandle(HPALETTE palette) { paletteHandle_ = palette; }
  void SetColors(HPALETTE palette, TColor back, TColor high, TColor shad);
  // The preview's sample; the 8-bit form shows it in the ANSI code page.
  const std::u16string& DisplayText() const { return displayText_; }
  void SetDisplayText(const std::u16string& text) { displayText_ = text; }
  TFontSelectorOptions Options() const { return options_; }
  void SetOptions(TFontSelectorOptions options) { options_ = options; }
  // Points; the record's height follows.
  LONG FontSize() const { return fontSize_; }
  void SetFontSize(LONG points);
  TColorStyle ColorStyle() const { return colorStyle_; }
  void SetColorStyle(TColorStyle style) { colorStyle_ = style; }
  // Whether the dialog moves with its caption bar while dragged.
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool smooth) { smooth_ = smooth; }
  const TExLogFont& ExLogFont() const { return rec_; }
  void SetExLogFont(const TExLogFont& rec) { rec_ = rec; }
  // The selector's default at FontSize, in DEFAULT_CHARSET.
  void ResetFont();

  // Runs the dialog on the record; on OK takes the edited record and size
  // and answers true, otherwise leaves both as they were.
  bool Execute();

  // The palette messages of every palette-aware component.
  void Dispatch(TMessage& message) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  // The form of one run, owned by the component.
  virtual std::unique_ptr<TSelFontDlg> CreateForm();

 private:
  bool lockColor_ = false;
  TExLogFont rec_{};
  LONG fontSize_ = 10;
  TColor backColor_ = clBtnFace;
  TColor highColor_ = clBtnHighlight;
  TColor shadColor_ = clBtnShadow;
  TPaletteObj* palette_ = nullptr;
  HPALETTE paletteHandle_ = 0;
  std::u16string displayText_;
  TFontSelectorOptions options_ = kDefaultFontSelectorOptions;
  TColorStyle colorStyle_ = cts_Auto;
  bool smooth_ = false;
};

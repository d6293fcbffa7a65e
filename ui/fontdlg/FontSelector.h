// The panel of the font dialog that edits one extended font record: face,
// style and size lists, colour pickers, the underline styles, strike-out,
// position, shadow, scale and hot link, with a live preview painted into a
// paint box of the caller's.
#pragma once

#include <functional>
#include <string>

#include "controls/buttons/AdvBevel.h"
#include "controls/buttons/CheckBox256.h"
#include "controls/colors/ColorControl.h"
#include "controls/combo/AdvComboBox.h"
#include "controls/fonts/AdvFontList.h"
#include "controls/scheme/Control256.h"
#include "controls/spin/AdvSpinEdit.h"
#include "controls/std/Edit256.h"
#include "foundation/fonts/ExLogFont.h"
#include "platform/vcl/controls/pictures/PaintBox.h"
#include "platform/vcl/controls/text/Label.h"
#include "platform/vcl/core/Set.h"
#include "ui/fontdlg/SelectorLook.h"

enum TFontSelectorOption { foUnderline, foEffects, foColor, foShadow, foScale, foHotLink };
using TFontSelectorOptions = TSet<TFontSelectorOption>;
constexpr TFontSelectorOptions kDefaultFontSelectorOptions{foUnderline, foEffects, foColor, foShadow,
                                                           foScale};

// The character height of a size in points at 96 dpi: -round(points x 96 / 72),
// ties to even.
LONG FontHeightOfPoints(LONG points);
// Arial 10 pt regular in proof quality, a grey shadow colour, 100 % scale,
// everything else zero.
TExLogFont DefaultExLogFont();

class TFontSelector : public TCustomControl256 {
 public:
  static constexpr int kWidth = 380;
  // The sizes the panel offers; a record that enters is held to the
  // largest (its scale and shadow offset either way).
  static constexpr LONG kMinPoints = 6, kMaxPoints = 128;
  static constexpr LONG kMinScale = 20, kMaxScale = 300;
  static constexpr LONG kMaxShadowOffset = 5;
  static constexpr std::size_t kMaxDisplayText = 200;

  // The look gives the captions: English 8-bit ones by default.
  explicit TFontSelector(TComponent* owner, const TFontSelectorLook& look = kEnglishSelectorLook);

  TFontSelectorOptions Options() const { return options_; }
  // Shows the controls the options ask for and takes the height they need.
  void SetOptions(TFontSelectorOptions options);
  // Not owned; the selector paints the preview into it.
  TPaintBox* PreviewWin() const { return previewWin_; }
  void SetPreviewWin(TPaintBox* box);
  // The preview's sample; the face name when empty. The 8-bit form holds
  // one byte per unit.
  std::string DisplayText() const;
  const std::u16string& DisplayTextW() const { return displayText_; }
  void SetDisplayText(const std::string& text);
  // An 8-bit panel takes the text in the ANSI code page.
  void SetDisplayTextW(const std::u16string& text);
  // 130, 180 or 274 by the options.
  int LayoutHeight() const { return layoutHeight_; }

  const TExLogFont& ExLogFont() const { return rec_; }
  // Loads a record; its height becomes a whole point size, held with its
  // scale to the largest the panel offers.
  void SetExLogFont(const TExLogFont& rec);
  LONG FontSize() const { return fontSize_; }
  // The size typed in the size edit, which leaving the edit takes too: a
  // dialog closed by Enter from the edit takes it before the record.
  void TakeTypedSize();
  // Loads the default record.
  void ResetFont() { SetExLogFont(DefaultExLogFont()); }
  // Hands both to the four colour pickers.
  void SetPaletteStyle(HPALETTE palette, TColorStyle style);
  // What kind of font the selected face is; empty with none selected.
  std::string GetDescription();

  // The width stays kWidth and the height LayoutHeight.
  void SetBounds(int left, int top, int width, int height) override;

  TNotifyEvent OnChanged;

  TEdit256* FaceEdit() const { return faceEdit_; }
  TAdvFontList* FontList() const { return fontList_; }
  TEdit256* StyleEdit() const { return styleEdit_; }
  TAdvListBox* StyleList() const { return styleList_; }
  TNumEdit256* SizeEdit() const { return sizeEdit_; }
  TAdvListBox* SizeList() const { return sizeList_; }
  TColorControl* FontColor() const { return fontColor_; }
  TAdvComboBox* UnderlineStyle() const { return underlineStyle_; }
  TColorControl* UnderlineColor() const { return underlineColor_; }
  TCheckBox256* StrikeOut() const { return strikeOut_; }
  TCheckBox256* DoubleStrikeOut() const { return doubleStrikeOut_; }
  TCheckBox256* Superscript() const { return superscript_; }
  TCheckBox256* Subscript() const { return subscript_; }
  TCheckBox256* HotLink() const { return hotLink_; }
  TColorControl* StrikeColor() const { return strikeColor_; }
  TCheckBox256* Shadow() const { return shadow_; }
  TColorControl* ShadowColor() const { return shadowColor_; }
  TAdvSpinEdit* ShadowOffset() const { return shadowOffset_; }
  TAdvSpinEdit* Scale() const { return scale_; }

  void Dispatch(TMessage& message) override;

 protected:
  void CreateWnd() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TCustomLabel* AddLabel(const TCaptionPlace& place);
  TAdvListBox* AddList(int left, int top, int width, int height);
  TColorControl* AddColor(int left, int top, int width, int height, COLORREF TExLogFont::*field);
  TCheckBox256* AddCheck(const TCaptionPlace& place);
  TAdvSpinEdit* AddSpin(const char* unit, int min, int max, int step, int left, int top, int width,
                        int height);
  void BuildFaceColumn();
  void BuildStyleAndSize();
  void BuildColorRow();
  void BuildEffects();
  void BindEvents();

  void Relayout();
  void UpdateEnables();
  void Changed();
  // A control event that runs action unless a record is being loaded.
  TNotifyEvent Handler(std::function<void()> action);
  void SetFontSize(LONG points);
  void SelectFace(const std::string& prefix, bool scrollToTop);
  void LoadStyle();
  void LoadSize();

  void FaceEditChange();
  void ListKey(WORD& key, TAdvCustomListBox* list);
  void FontListClick();
  void StyleListClick();
  void SizeEditChange();
  void SizeListClick();
  void UnderlineClick();
  void StrikeClick(TCheckBox256* box, TCheckBox256* other, BYTE type);
  void PositionClick(TCheckBox256* box, TCheckBox256* other, LONG position);
  void ShadowClick();
  void DrawUnderlineItem(TPersistent* sender, int index, const RECT& rect, TOwnerDrawState state);
  void PaintPreview();
  // The sample drawn the way the look asks: the font made, measured and
  // decorated as UTF-16 or 8-bit text.
  void DrawSample(HDC dc, int width, int y);
  void ColorChanged();

  TExLogFont rec_{};
  LONG fontSize_ = 10;
  int layoutHeight_ = 270;
  TFontSelectorOptions options_ = kDefaultFontSelectorOptions;
  TPaintBox* previewWin_ = nullptr;
  std::u16string displayText_;
  const TFontSelectorLook& look_;
  // Set while a record is loaded into the controls: their events leave it be.
  bool loading_ = false;

  TEdit256* faceEdit_ = nullptr;
  TAdvFontList* fontList_ = nullptr;
  TEdit256* styleEdit_ = nullptr;
  TAdvListBox* styleList_ = nullptr;
  TNumEdit256* sizeEdit_ = nullptr;
  TAdvListBox* sizeList_ = nullptr;
  TCustomLabel* fontColorLabel_ = nullptr;
  TColorControl* fontColor_ = nullptr;
  TCustomLabel* underlineStyleLabel_ = nullptr;
  TAdvComboBox* underlineStyle_ = nullptr;
  TCustomLabel* underlineColorLabel_ = nullptr;
  TColorControl* underlineColor_ = nullptr;
  TCustomLabel* effectsLabel_ = nullptr;
  TAdvBevel* effectsBevel_ = nullptr;
  TCheckBox256* strikeOut_ = nullptr;
  TCheckBox256* doubleStrikeOut_ = nullptr;
  TCheckBox256* superscript_ = nullptr;
  TCheckBox256* subscript_ = nullptr;
  TCheckBox256* hotLink_ = nullptr;
  TCustomLabel* strikeColorLabel_ = nullptr;
  TColorControl* strikeColor_ = nullptr;
  TCheckBox256* shadow_ = nullptr;
  TCustomLabel* shadowColorLabel_ = nullptr;
  TColorControl* shadowColor_ = nullptr;
  TCustomLabel* offsetLabel_ = nullptr;
  TAdvSpinEdit* shadowOffset_ = nullptr;
  TCustomLabel* scaleLabel_ = nullptr;
  TAdvSpinEdit* scale_ = nullptr;
};

// The tool windows "Format Characters" and "Format Paragraphs": each lists
// the document's formats as numbered samples, describes the chosen one and
// returns it on "Dùng" or a double click; a callout points at the list.
#pragma once

#include <memory>
#include <string>

#include "controls/labels/LabelW.h"
#include "controls/lists/AdvListBox.h"
#include "editor/dialogs/pickers/CalloutControl.h"
#include "editor/model/EditorFonts.h"
#include "editor/model/EditorParagraphs.h"
#include "ui/buttons/PicButtonW.h"
#include "ui/decoform/DecoForm.h"
#include "ui/fontdlg/SelectorLook.h"

namespace vxedit {

// Where the two windows differ.
struct TPickerLayout {
  const char* Caption;
  const char* CaptionBar;
  const char* ListTitle;
  int ClientWidth, ClientHeight;
  RECT List;         // left, top, width, height
  RECT Description;  // the same
  int Image;         // of the tool strip, beside each entry
};

class TFormatPickerDlg : public TDecoForm {
 public:
  TFormatPickerDlg(TComponent* owner, const TPickerLayout& layout, int count);

  TAdvListBox* List() const { return lbFormats_; }
  TLabelW* Title() const { return title_; }
  TLabelW* Description() const { return descript_; }
  TPicButtonW* ApplyButton() const { return cmdApply_; }
  TPicButtonW* CancelButton() const { return cmdCancel_; }
  TCalloutControl* Callout() const { return callout_; }
  // The first item is selected and described.
  void SelectFirst();

  void Dispatch(::TMessage& message) override;

 protected:
  virtual void DrawEntry(HDC dc, int index, const RECT& rect) = 0;
  virtual std::u16string Describe(int index) const = 0;

 private:
  TPicButtonW* AddButton(const TCaptionPlace& place, TModalResult result);
  void DrawItem(int index, const RECT& rect);
  void PlaceCallout();

  TLabelW* title_ = nullptr;
  TAdvListBox* lbFormats_ = nullptr;
  TLabelW* heading_ = nullptr;
  TLabelW* descript_ = nullptr;
  TPicButtonW* cmdApply_ = nullptr;
  TPicButtonW* cmdCancel_ = nullptr;
  std::unique_ptr<TBitmap> helpV_;
  TCalloutControl* callout_ = nullptr;
  int image_;
};

class TFastFontDlg final : public TFormatPickerDlg {
 public:
  static constexpr std::size_t kSampleLimit = 255;
  static constexpr int kMinItemHeight = 20;

  TFastFontDlg(TComponent* owner, const TEditorFonts& fonts, const std::u16string& sample);
  const std::u16string& Sample() const { return sample_; }

 protected:
  void DrawEntry(HDC dc, int index, const RECT& rect) override;
  std::u16string Describe(int index) const override;

 private:
  const TEditorFonts& fonts_;
  std::u16string sample_;
};

class TFastParaDlg final : public TFormatPickerDlg {
 public:
  static constexpr int kItemHeight = 52;

  TFastParaDlg(TComponent* owner, const TEditorParagraphs& paragraphs, int textWidth);

 protected:
  void DrawEntry(HDC dc, int index, const RECT& rect) override;
  std::u16string Describe(int index) const override;

 private:
  const TEditorParagraphs& paragraphs_;
  int textWidth_;
};

// The text width the paragraph previews scale from when the editor gives none.
constexpr int kPreviewTextWidth = 200;

// The chosen entry's index on OK, -1 on Cancel; format takes its record.
int FastFontDialog(const TEditorFonts& fonts, TCharFormat& format, const std::u16string& sample);
int FastParaDialog(const TEditorParagraphs& paragraphs, TParagraphFormat& format, int textWidth);

}  // namespace vxedit

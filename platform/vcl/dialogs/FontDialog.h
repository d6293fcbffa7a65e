// The font dialog in the platform's own classic look: the face, style and
// size lists with their edits, the underline and strike-out boxes, a sample
// and OK/Cancel; as the ChooseFont call and as a component.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/vcl/controls/buttons/Button.h"
#include "platform/vcl/controls/buttons/CheckBox.h"
#include "platform/vcl/controls/lists/ListBox.h"
#include "platform/vcl/controls/panels/GroupBox.h"
#include "platform/vcl/controls/pictures/PaintBox.h"
#include "platform/vcl/controls/text/Edit.h"
#include "platform/vcl/core/Set.h"
#include "platform/vcl/forms/Forms.h"
#include "platform/vcl/graphics/Graphics.h"

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;

struct CHOOSEFONTW {
  DWORD lStructSize = sizeof(CHOOSEFONTW);
  HWND hwndOwner = 0;
  // In with CF_INITTOLOGFONTSTRUCT, and out: face, height, weight, italic,
  // and with CF_EFFECTS underline and strike-out.
  LOGFONTW* lpLogFont = nullptr;
  INT iPointSize = 0;  // out: tenths of a point
  DWORD Flags = 0;
  INT nSizeMin = 0;  // with CF_LIMITSIZE
  INT nSizeMax = 0;
};

// TRUE on OK; FALSE when cancelled, without a font record, or for a record
// of another size.
BOOL ChooseFontW(CHOOSEFONTW* choose);

// Answers the dialog without showing it: the record as the dialog would
// start, which the answer may change, and true for OK. Empty: the dialog
// shows.
using TChooseFontAnswer = std::function<bool(CHOOSEFONTW& choose)>;
TChooseFontAnswer& ChooseFontAnswer();

// What the dialog starts with and hands back.
struct TFontChoice {
  std::u16string Face;
  int Size = 0;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

class TFontDialogForm final : public TForm {
 public:
  TFontDialogForm(const TFontChoice& start, DWORD flags, int sizeMin, int sizeMax);

  // After OK: the choice.
  const TFontChoice& Choice() const { return choice_; }

  TEdit* FaceEdit() const { return faceEdit_; }
  TListBox* FaceList() const { return faceList_; }
  TEdit* StyleEdit() const { return styleEdit_; }
  TListBox* StyleList() const { return styleList_; }
  TEdit* SizeEdit() const { return sizeEdit_; }
  TListBox* SizeList() const { return sizeList_; }
  TCheckBox* UnderlineBox() const { return underline_; }
  TCheckBox* StrikeOutBox() const { return strikeOut_; }
  TPaintBox* Sample() const { return sample_; }
  TButton* OkButton() const { return okButton_; }

 private:
  void BuildLists();
  void BuildEffectsAndSample();
  void FillFaces();
  void FillSizes();
  void ShowChoice(const TFontChoice& choice);
  // The first entry that begins with the typed text, letter case ignored.
  static void SelectTyped(TListBox& list, const std::string& typed);
  void ListClicked(TListBox& list, TEdit& edit);
  TFontChoice Current() const;
  void PaintSample();
  // OK: takes the choice once the face and the size pass their checks.
  void Accept();
  void Refuse(const std::u16string& text, TEdit& edit);

  DWORD flags_;
  int sizeMin_;
  int sizeMax_;
  TFontChoice choice_;
  TEdit* faceEdit_ = nullptr;
  TListBox* faceList_ = nullptr;
  TEdit* styleEdit_ = nullptr;
  TListBox* styleList_ = nullptr;
  TEdit* sizeEdit_ = nullptr;
  TListBox* sizeList_ = nullptr;
  TCheckBox* underline_ = nullptr;
  TCheckBox* strikeOut_ = nullptr;
  TGroupBox* effects_ = nullptr;
  TPaintBox* sample_ = nullptr;
  TButton* okButton_ = nullptr;
  TButton* cancelButton_ = nullptr;
};

enum TFontDialogOption { fdEffects, fdForceFontExist, fdScalableOnly, fdLimitSize };
using TFontDialogOptions = TSet<TFontDialogOption>;

// The font dialog as a component: set Font and Options, then Execute.
class TFontDialog final : public TComponent {
 public:
  explicit TFontDialog(TComponent* owner);
  ~TFontDialog() override;

  // Owned; taken as the start and set from the choice on OK.
  TFont* Font() const { return font_.get(); }
  TFontDialogOptions Options = TFontDialogOptions{fdEffects};
  // Points, with fdLimitSize.
  int MinFontSize = 0;
  int MaxFontSize = 0;

  // True when a font was chosen.
  bool Execute();

 private:
  std::unique_ptr<TFont> font_;
};

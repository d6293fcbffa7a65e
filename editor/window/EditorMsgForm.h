// The editor's own message box: a small borderless rounded form in the
// editor dialogs' colours with an icon, the message and a row of picture
// buttons, any set of which can show.
#pragma once

#include <string>

#include "controls/scheme/ColorManager.h"
#include "platform/vcl/controls/panels/Bevel.h"
#include "platform/vcl/controls/pictures/PaintBox.h"
#include "ui/buttons/PicButton.h"
#include "ui/decoform/DecoForm.h"

class TEditorMsgFrm final : public TDecoForm {
 public:
  explicit TEditorMsgFrm(TComponent* owner);
  ~TEditorMsgFrm() override;

  // An EMB_ICON_ kind; any other shows the application icon.
  void SetIcon(int kind);
  WORD Buttons() const { return buttons_; }
  // Shows the buttons of the EMB_ bits.
  void SetButtons(WORD buttons);
  // Sizes the panel and the form to the text.
  void SetMessage(const std::u16string& text);
  void LayoutButtons();
  // The result Enter gives: the first button of the row, 2 without one.
  int FirstResult() const;
  // Centres the box on the owner window (on the screen without one), kept
  // on the screen.
  void StandOver(HWND owner);

  void Dispatch(TMessage& message) override;

  TPaintBox* PanMessage;
  TPaintBox* IconCaption;
  TBevel* TheLine;
  TPicButton* cmdOK;
  TPicButton* cmdCancel;
  TPicButton* cmdYes;
  TPicButton* cmdNo;
  TPicButton* cmdRetry;
  TPicButton* cmdIgnore;
  TPicButton* cmdAll;
  TPicButton* cmdAbort;
  TColorManager* ColorManager1;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;

 private:
  struct TButtonSlot {
    TPicButton* TEditorMsgFrm::*Button;
    WORD Bit;
  };
  // The buttons in row order, with their bits.
  static const TButtonSlot kRow[8];

  TPicButton* MakeButton(WORD bit);
  void PaintMessage();
  void PaintIcon();
  void ShapeWindow();

  std::u16string message_;
  WORD buttons_ = 0;
  HICON icon_ = 0;
};

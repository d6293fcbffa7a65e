#include "lessons/screens/MarkForm.h"

#include "controls/dex/DexPicture.h"
#include "lessons/data/MainData.h"
#include "lessons/scoring/ScoreMark.h"
#include "platform/vcl/core/SysUtils.h"
#include "platform/windows/window/WindowStyles.h"

namespace lessons {

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 181;
// The pictures are resources of the program itself.
constexpr HMODULE kProgram = 0;

}  // namespace

TPMarkFrm::TPMarkFrm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsNone);
  SetPosition(poMainFormCenter);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);
  SetKeyPreview(true);
  Font()->SetName("Arial");
  Font()->SetStyle(TFontStyles{fsBold});
  SetShowHint(true);
  OnKeyDown = [this](TPersistent*, WORD&, TShiftState) { Close(); };
  OnClick = [this](TPersistent*) { Close(); };

  Img = new TDEXImage(this);
  Img->DEXBitmap()->LoadFromResourceName(kProgram, "IMGMARK");

  MainCaption = new TCaptionWnd(this);
  MainCaption->SetParent(this);
  MainCaption->SetAlign(alClient);
  MainCaption->SetColors(0, TColor(10248248), TColor(12878936), TColor(6437922));
  MainCaption->SetSysButtons(TCaptionButtons{});
  MainCaption->OnPaint = [this](TPersistent*) {
    DrawDexBitmap(*Img->DEXBitmap(), *MainCaption->Canvas(), 0, 0);
  };
  MainCaption->OnDblClick = [](TPersistent*) {};
  // The caption covers the whole dialog: a click on it is a click on the picture.
  MainCaption->OnClick = [this](TPersistent*) { Close(); };

  btnClose = new TDexButton(this);
  btnClose->SetParent(MainCaption);
  btnClose->SetBounds(226, 4, 22, 22);
  btnClose->SetHint("Close");
  btnClose->SetShowHint(true);
  TDEXBitmap glyph;
  glyph.LoadFromResourceName(kProgram, "BTNCLOSE");
  btnClose->SetNumGlyph(4);
  btnClose->SetGlyph(&glyph);
  btnClose->OnClick = [this](TPersistent*) { Close(); };

  lbMark = new TAdvLabel(this);
  lbMark->SetParent(MainCaption);
  lbMark->SetBounds(8, 64, 233, 73);
  lbMark->SetAutoSize(false);
  lbMark->SetAlignment(taCenter);
  lbMark->SetLayout(tlCenter);
  lbMark->SetTransparent(true);
  lbMark->SetShadow(true);
  lbMark->SetOutline(true);
  lbMark->Font()->SetName("Arial");
  lbMark->Font()->SetHeight(-72);
  lbMark->Font()->SetStyle(TFontStyles{fsBold});
  lbMark->Font()->SetColor(TColor(39845888));
  lbMark->SetCaption("88.8");
  lbMark->OnClick = [this](TPersistent*) { Close(); };

  Media = new TMediaPlayer(this);
  Media->SetVisible(false);
}

void TPMarkFrm::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.Style = WS_POPUP | WS_CLIPCHILDREN;
}

void TPMarkFrm::ShowScore(double Score) {
  lbMark->SetCaption(ScoreMarkText(Score));
  PlayComment(ScoreCommentFile(Score));
}

void TPMarkFrm::PlayComment(const std::string& file) {
  commentFile_ = file;
  const std::string path = (MainData != nullptr ? MainData->DataPath->Path() : DataFolder) + "Mark\\" + file;
  if (!FileExists(path)) return;
  try {
    Media->SetFileName(path);
    Media->Open();
    Media->Play();
  } catch (const std::exception&) {
  }
}

}  // namespace lessons

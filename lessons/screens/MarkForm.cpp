/*
 * Shows a mark in large digits and plays the comment that fits it. ShowScore sets the label first,
 * then PlayComment records the file name and starts the sound; both can run again for another mark
 * on the same dialog. The caption, the label on it and the close button receive their own clicks,
 * so each needs its own handler to close the form.
 */
#include "lessons/screens/MarkForm.h"

#include "lessons/data/MainData.h"
#include "lessons/scoring/ScoreMark.h"
#include "platform/vcl/controls/base/PlaceControl.h"
#include "platform/vcl/core/SysUtils.h"

namespace lessons {

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 181;

}  // namespace

TPMarkFrm::TPMarkFrm(TComponent* owner)
    : TPictureForm(owner, "IMGMARK", kWidth, kHeight, poMainFormCenter, {226, 4}) {
  OnKeyDown = [this](TPersistent*, WORD&, TShiftState) { Close(); };
  OnClick = [this](TPersistent*) { Close(); };

  MainCaption->SetAlign(alClient);
  MainCaption->SetColors(0, TColor(10248248), TColor(12878936), TColor(6437922));
  MainCaption->OnDblClick = [](TPersistent*) {};
  // The caption covers the whole dialog: a click on it is a click on the picture.
  MainCaption->OnClick = [this](TPersistent*) { Close(); };

  btnClose->OnClick = [this](TPersistent*) { Close(); };

  lbMark = PlaceControl<TAdvLabel>(this, MainCaption, 8, 64, 233, 73);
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
  // Stands only until ShowScore sets a real mark.
  lbMark->SetCaption("88.8");
  lbMark->OnClick = [this](TPersistent*) { Close(); };

  Media = new TMediaPlayer(this);
  Media->SetVisible(false);
}

void TPMarkFrm::ShowScore(double Score) {
  lbMark->SetCaption(ScoreMarkText(Score));
  PlayComment(ScoreCommentFile(Score));
}

void TPMarkFrm::PlayComment(const std::string& file) {
  // Kept before the file is looked for, so CommentFile names the choice even when nothing plays.
  commentFile_ = file;
  const std::string path = (MainData != nullptr ? MainData->DataPath->Path() : DataFolder) + "Mark\\" + file;
  if (!FileExists(path)) return;
  // An exception from the player ends here, so the mark already set stays on show.
  try {
    Media->SetFileName(path);
    Media->Open();
    Media->Play();
  } catch (const std::exception&) {
  }
}

}  // namespace lessons

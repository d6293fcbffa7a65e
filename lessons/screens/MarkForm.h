// The score dialog of a checked exercise: the mark out of 10 in large
// outlined digits over the dialog's picture, and a spoken comment chosen by
// the rounded mark. Any key or click closes it, also while it speaks.
#pragma once

#include <memory>
#include <string>

#include "controls/labels/AdvLabel.h"
#include "lessons/screens/PictureForm.h"
#include "platform/vcl/media/MPlayer.h"

namespace lessons {

class TPMarkFrm final : public TPictureForm {
 public:
  explicit TPMarkFrm(TComponent* owner);

  // Shows the mark (out of 10) and starts its comment from DataPath's
  // "Mark" folder; a missing file or a media error plays nothing.
  void ShowScore(double Score);
  // The comment file ShowScore chose last; empty before.
  const std::string& CommentFile() const { return commentFile_; }

  TAdvLabel* lbMark;
  TMediaPlayer* Media;

 private:
  void PlayComment(const std::string& file);

  std::string commentFile_;
};

}  // namespace lessons

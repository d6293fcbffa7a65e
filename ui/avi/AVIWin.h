// The player panel: a frame-by-frame player with a play/stop picture
// button and a position bar below it, in the colours of the scheme.
#pragma once

#include <string>

#include "controls/media/MedScroll.h"
#include "controls/scheme/Control256.h"
#include "ui/avi/AVIControl.h"
#include "ui/buttons/PicButton.h"

class TAVIWin final : public TWinControl256 {
 public:
  explicit TAVIWin(TComponent* owner);
  // Stops the player first.
  ~TAVIWin() override;

  const std::string& Filename() const { return filename_; }
  void SetFilename(const std::string& filename);
  bool Active() const { return player_->Active(); }
  // Opens or closes the player; the button and the bar are enabled only
  // while a video is open, and the bar runs over its frames.
  void SetActive(bool active);
  bool AutoRepeat() const { return player_->AutoRepeat(); }
  void SetAutoRepeat(bool autoRepeat) { player_->SetAutoRepeat(autoRepeat); }
  bool AutoSize() const { return player_->AutoSize(); }
  // On an open video the panel takes the player's frame size and its margins.
  void SetAutoSize(bool autoSize);

  TAVIControl* Player() const { return player_; }
  TPicButton* Button() const { return button_; }
  TMedScroll* Bar() const { return bar_; }

  void SetBounds(int left, int top, int width, int height) override;
  void Dispatch(TMessage& message) override;

 protected:
  // Its children are clipped out of its painting.
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(HDC dc) override;

 private:
  void LayOut();
  void SizeToPlayer();
  void ShowGlyph(bool playing);
  void PassColors();

  std::string filename_;
  TAVIControl* player_;
  TPicButton* button_;
  TMedScroll* bar_;
};

// The recording bar under the lesson screen's exercise: play, pause and
// stop, a bar that follows the recording and seeks in it, and the player.
// The program's music pauses while a recording plays.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/dex/DexImageStrip.h"
#include "controls/dex/DexPicture.h"
#include "controls/media/MedScroll.h"
#include "controls/tools/AdvPanel.h"
#include "lessons/app/lesson/ScreenBuilder.h"
#include "platform/vcl/components/Timer.h"
#include "platform/vcl/media/MPlayer.h"
#include "ui/buttons/DexButton.h"

namespace lessons {

class TRecordingBar final {
 public:
  explicit TRecordingBar(TScreenBuilder& build);
  ~TRecordingBar();

  TAdvPanel* panSound;
  TDexPicture* DexPicSound;
  TDexButton* btnPlay;
  TDexButton* btnPause;
  TDexButton* btnStop;
  TMedScroll* scrSound;
  TMediaPlayer* Media;
  TTimer* TimerMedia;

  void Hide();
  // Opens the recording at path, rewound; without a file there the bar is
  // hidden.
  void Load(const std::optional<std::string>& path);
  void Play();
  void Pause();
  void Seek(int position);
  // Stops and rewinds the recording.
  void ResetLessonMedia();
  // Stops a playing recording where it is.
  void StopLessonMedia();

 private:
  void BuildButtons(TScreenBuilder& build);
  void BuildPlayer(TScreenBuilder& build);

  std::unique_ptr<TDEXImage> framePicture_;
};

}  // namespace lessons

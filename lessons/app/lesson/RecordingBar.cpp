/*
 * Plays the recording of an exercise and keeps buttons, position bar and the program's music in
 * step with it. Load opens a file and rewinds it, Play pauses the music, and Pause,
 * ResetLessonMedia and StopLessonMedia let it resume. While playing, the timer copies the player's
 * position to the bar, and a move of the bar comes back through Seek. Calls to the player run
 * inside Quietly, so the code after such a block cannot assume that the calls in it succeeded.
 */
#include "lessons/app/lesson/RecordingBar.h"

#include "lessons/app/forms/MediaErrors.h"
#include "lessons/app/forms/ScreenPictures.h"
#include "lessons/app/shell/MainForm.h"
#include "platform/files/FileCalls.h"

namespace lessons {

TRecordingBar::TRecordingBar(TScreenBuilder& build)
    : framePicture_(FormPictureStrip(nullptr, "DEXPICSOUND")) {
  panSound = build.Panel("panSound");
  panSound->SetBounds(179, 474, 419, 41);
  DexPicSound = build.Picture(panSound, "DexPicSound", framePicture_.get());
  DexPicSound->SetAlign(alClient);
  BuildButtons(build);
  BuildPlayer(build);
}

TRecordingBar::~TRecordingBar() {
  // The timer and the player report to this bar no more.
  TimerMedia->SetEnabled(false);
  // The screen was given as owner of both, so they can outlive this bar while their handlers still
  // hold its pointer.
  Media->OnNotify = nullptr;
}

void TRecordingBar::BuildButtons(TScreenBuilder& build) {
  btnPlay = build.PictureButton(panSound, "btnPlay", "BTNPLAY", 12, 5, u"Play");
  // Lies exactly over btnPlay, so the two must be shown in turn, never together.
  btnPause = build.PictureButton(panSound, "btnPause", "BTNPAUSE", 12, 5, u"Pause");
  btnStop = build.PictureButton(panSound, "btnStop", "BTNSTOP", 45, 5, u"Stop");
  btnPlay->SetVisible(true);
  btnStop->SetVisible(true);
  btnStop->SetEnabled(false);
  btnPlay->OnClick = [this](TPersistent*) { Play(); };
  btnPause->OnClick = [this](TPersistent*) { Pause(); };
  btnStop->OnClick = [this](TPersistent*) { ResetLessonMedia(); };
}

void TRecordingBar::BuildPlayer(TScreenBuilder& build) {
  TForm* screen = &build.Screen();
  scrSound = new TMedScroll(screen);
  scrSound->SetName("scrSound");
  scrSound->SetParent(panSound);
  scrSound->SetTrackStyle(mssBar);
  scrSound->SetTickMarks(mtsNone);
  scrSound->SetFillPassed(true);
  scrSound->SetBounds(79, 17, 316, 6);
  scrSound->OnChange = [this](TPersistent*, int position) { Seek(position); };
  Media = new TMediaPlayer(screen);
  Media->SetName("Media");
  Media->SetVisible(false);
  Media->OnNotify = [this](TPersistent*) {
    Quietly([&] {
      // A notification counts as the end only when an open device stands at its full length; one
      // that arrives part way through leaves the recording alone.
      if (Media->DeviceID() != 0 && Media->Position() == Media->Length()) ResetLessonMedia();
    });
  };
  TimerMedia = new TTimer(screen);
  TimerMedia->SetName("TimerMedia");
  TimerMedia->SetEnabled(false);
  // In milliseconds, so the bar follows the recording ten times a second.
  TimerMedia->SetInterval(100);
  TimerMedia->SetOnTimer(
      [this](TPersistent*) { Quietly([&] { scrSound->SetPosition(Media->Position()); }); });
}

void TRecordingBar::Hide() { panSound->SetVisible(false); }

void TRecordingBar::Load(const std::optional<std::string>& path) {
  const bool exists = path && vxfile::IsFile(*path);
  panSound->SetVisible(exists);
  Quietly([&] {
    // Closes the previous recording, so that it does not stay open behind the hidden bar.
    if (!exists) return Media->Close();
    Media->SetFileName(*path);
    Media->Open();
  });
  // Runs with or without a file; after a successful open it also gives the bar the new recording's
  // length as its range.
  ResetLessonMedia();
}

void TRecordingBar::Play() {
  btnPlay->SetVisible(false);
  btnPause->SetVisible(true);
  btnStop->SetEnabled(true);
  bool played = false;
  Quietly([&] {
    Media->Play();
    // Reached only when Media->Play() has returned normally, so a failed start does not silence
    // the music.
    played = true;
  });
  if (played) MainFrm->PauseMusic();
  TimerMedia->SetEnabled(true);
}

void TRecordingBar::Pause() {
  TimerMedia->SetEnabled(false);
  btnPlay->SetVisible(true);
  btnPause->SetVisible(false);
  btnStop->SetEnabled(true);
  Quietly([&] {
    if (Media->Mode() == mpPlaying) Media->Pause();
  });
  MainFrm->ResumeMusic();
}

void TRecordingBar::Seek(int position) {
  Quietly([&] {
    // Asked before the move, because setting the position can end playback. A playing recording is
    // started again from the new place; a paused or stopped one is just moved.
    const bool playing = Media->Mode() == mpPlaying;
    Media->SetPosition(position);
    if (!playing) return;
    Media->Play();
    MainFrm->PauseMusic();
  });
}

void TRecordingBar::ResetLessonMedia() {
  Quietly([&] {
    if (Media->Mode() == mpPlaying) Media->Stop();
  });
  MainFrm->ResumeMusic();
  btnPlay->SetVisible(true);
  btnPause->SetVisible(false);
  btnStop->SetEnabled(false);
  // A block of its own, so a failed stop above does not skip the rewind.
  Quietly([&] {
    Media->SetPosition(0);
    scrSound->SetMax(Media->Length());
    scrSound->SetPosition(0);
  });
  TimerMedia->SetEnabled(false);
}

// Unlike ResetLessonMedia, leaves the position and the buttons as they are, and turns the timer
// off only when the recording was playing.
void TRecordingBar::StopLessonMedia() {
  Quietly([&] {
    if (Media->Mode() != mpPlaying) return;
    Media->Stop();
    TimerMedia->SetEnabled(false);
  });
  MainFrm->ResumeMusic();
}

}  // namespace lessons

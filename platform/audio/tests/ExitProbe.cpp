// A process that starts sounds and timers and then returns from main while
// they run, as a program does when it is closed during its music. The test
// beside it times how long the process takes to end.
//   exit_probe <wave file> <what...>: media, loop, sync, timer
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/events/MultimediaTimers.h"
#include "platform/audio/players/MediaPlayer.h"
#include "platform/audio/players/PlaySound.h"

namespace {

void Tick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* wave = argv[1];
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "media") == 0) {
      // Left open and playing, as a form that is never destroyed leaves it.
      static auto* const players = new std::vector<std::unique_ptr<MediaPlayer>>;
      players->push_back(std::make_unique<MediaPlayer>());
      if (!players->back()->Open(wave) || !players->back()->Play()) return 3;
    } else if (std::strcmp(argv[i], "loop") == 0) {
      if (!PlaySoundA(wave, 0, SND_ASYNC | SND_LOOP)) return 3;
    } else if (std::strcmp(argv[i], "timer") == 0) {
      if (timeSetEvent(1, 1, Tick, 0, TIME_PERIODIC) == 0) return 3;
    }
  }
  return 0;
}

#include "support/wave/KRWave.h"

#include <memory>

#include "platform/modules/ModuleExports.h"
#include "platform/modules/SystemVersion.h"
#include "support/wave/WavePlayer.h"

namespace {

// Calls come from the user-interface thread; the player guards what its
// own threads share. The library is initialised while the player exists.
std::unique_ptr<TWavePlayer> g_player;

// Windows NT 4 and older were watched by a polling timer, everything else
// by the buffers' notification events.
EndWatch EndWatchOfThisSystem() {
  OSVERSIONINFOW version;
  const bool oldNt =
      GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4;
  return oldNt ? EndWatch::kTimer : EndWatch::kEvents;
}

}  // namespace

BOOL KRInitialize(HWND window) {
  try {
    const EndWatch watch = EndWatchOfThisSystem();
    if (g_player) return 1;
    IDirectSound* sound = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &sound, nullptr))) return 0;
    if (FAILED(sound->SetCooperativeLevel(window, DSSCL_EXCLUSIVE))) {
      sound->Release();
      return 0;
    }
    g_player = std::make_unique<TWavePlayer>(sound, watch);
    return 1;
  } catch (...) {
    return 0;
  }
}

void UnInitialize() {
  try {
    g_player.reset();
  } catch (...) {
  }
}

BOOL KRPlaySound(HGLOBAL block, HWND window) {
  try {
    return g_player && g_player->PlaySound(block, window) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

BOOL KRPlayFile(const char* fileName, BOOL loop, HWND window) {
  try {
    return g_player && g_player->PlayFile(fileName, loop != 0, window) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void KRPause(int slot, BOOL pause) {
  try {
    if (g_player) g_player->Pause(slot, pause != 0);
  } catch (...) {
  }
}

// clang-format off
#define KRWAVE_EXPORTS(EXPORT)                                                  \
  EXPORT(KRInitialize, 1, &KRInitialize) EXPORT(UnInitialize, 2, &UnInitialize) \
  EXPORT(KRPlaySound, 3, &KRPlaySound) EXPORT(KRPlayFile, 4, &KRPlayFile)       \
  EXPORT(KRPause, 5, &KRPause)
// clang-format on

MODULE_EXPORTS(KRWAVE_EXPORTS);

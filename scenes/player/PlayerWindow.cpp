/*
 * Gives each window of the player class its own player object: WM_CREATE makes it and keeps its
 * table handle in a window property, later messages find it through that property, and WM_DESTROY
 * takes it away. A depth count of nested messages lets a player whose window is destroyed inside
 * its own handler live until the outermost call returns.
 */
#include "scenes/player/PlayerWindow.h"

#include "platform/base/HandleTable.h"
#include "platform/windows/WinUser.h"
#include "scenes/characters/CharacterObj.h"
#include "scenes/objects/PictureObjects.h"
#include "scenes/objects/PlayerObjects.h"
#include "scenes/player/AnimatorWndObj.h"
#include "scenes/protocol/PlayerProtocol.h"
#include "scenes/script/SceneScriptEngine.h"
#include "scenes/widgets/WidgetObjects.h"

namespace vxscene {
namespace {

// The window property holds a handle of this table: a property holds 32 bits.
HandleTable<TAnimatorWndObj>& Players() {
  // Allocated once and never deleted, so no static destructor takes the table away from windows
  // that are still open at exit.
  static auto* players = new HandleTable<TAnimatorWndObj>();
  return *players;
}

// Returned by reference so that SetPlayerScriptEngine can replace it. Create reads it once for
// each player, so existing players keep the engine they were given.
TScriptEngine*& PlayerEngine() {
  static TScriptEngine* engine = &script::SceneScriptEngine();
  return engine;
}

void Create(HWND window) {
  auto player = std::make_unique<TAnimatorWndObj>(window);
  player->MainScene.SetScriptEngine(PlayerEngine());
  player->SubScene.SetScriptEngine(PlayerEngine());
  SetPropW(window, kPlayerProperty, Players().Add(std::move(player)));
}

void Destroy(HWND window) {
  const HANDLE handle = RemovePropW(window, kPlayerProperty);
  TAnimatorWndObj* player = Players().Find(handle);
  if (!player) return;
  if (player->Depth > 0) {
    // The window went inside one of its own messages: the outermost frees it.
    player->Orphaned = true;
    player->SetRunning(false);
    // release() drops the table's ownership without deleting; from here the PlayerWndProc call
    // that brings Depth back to 0 owns the player.
    Players().Remove(handle).release();
    return;
  }
  Players().Remove(handle);
}

}  // namespace

TAnimatorWndObj* FindPlayer(HWND window) { return Players().Find(GetPropW(window, kPlayerProperty)); }

void SetPlayerScriptEngine(TScriptEngine* engine) {
  PlayerEngine() = engine ? engine : &script::SceneScriptEngine();
}

LRESULT PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
    Create(window);
    return result;
  }
  // Handled before Depth is raised, so Destroy sees only the outer messages: 0 for a plain
  // destroy, 1 or more when a handler destroyed its own window.
  if (message == WM_DESTROY) {
    Destroy(window);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  TAnimatorWndObj* player = FindPlayer(window);
  if (!player) return DefWindowProcW(window, message, wParam, lParam);
  ++player->Depth;
  LRESULT result = 0;
  const bool handled = player->HandleMessage(message, wParam, lParam, result);
  // Tasks run only in the outermost message and while Depth is still 1: a message sent by a task
  // nests to 2 and does not start them again, and a task that destroys the window leaves the
  // player to be freed just below.
  if (player->Depth == 1 && player->TasksWaiting && !player->Orphaned) player->RunTasks();
  if (--player->Depth == 0 && player->Orphaned) {
    delete player;
    return handled ? result : 0;
  }
  return handled ? result : DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterPlayerWindowClass() {
  // The static runs this once and keeps its result, a failure included, so later calls never try
  // again.
  static const bool registered = [] {
    RegisterPictureObjects();
    RegisterPlayerObjects();
    RegisterWidgetObjects();
    RegisterCharacterObjects();
    WNDCLASSW wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = PlayerWndProc;
    wc.hInstance = 0;
    wc.lpszClassName = kPlayerClassName;
    return RegisterClassW(&wc) != 0;
  }();
  return registered;
}

}  // namespace vxscene

// The player window class "ZKTarvelixDIBANPlayerWindow" (CS_GLOBALCLASS |
// CS_DBLCLKS). A host creates a window of it, sub-classes it and drives it
// with the DAM_ commands of PlayerProtocol.h; the window keeps its state in
// the window property "DIBANOBJ".
#pragma once

#include "platform/base/WinTypes.h"

namespace vxscene {

class TAnimatorWndObj;
class TScriptEngine;

// Registers the class and the scene object classes the player plays, once;
// the class stays registered. True when the class exists.
bool RegisterPlayerWindowClass();
// The script engine that the scenes of every player window made from now
// on bind and run their scripts with; null gives back the scene script
// engine, which they use until told otherwise.
void SetPlayerScriptEngine(TScriptEngine* engine);
// The state of a player window; null for any other window.
TAnimatorWndObj* FindPlayer(HWND window);

LRESULT PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vxscene

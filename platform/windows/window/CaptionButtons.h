// The buttons of a caption with the system menu: close, and maximise (restore
// when maximised) and minimise where the style offers them.
#pragma once

#include <vector>

#include "platform/windows/window/UserTypes.h"

namespace vxwin {

struct Window;

struct CaptionButton {
  LRESULT hit = 0;  // HTCLOSE, HTMAXBUTTON or HTMINBUTTON
  RECT rect{};      // window coordinates
};

// Right to left; none for a window without a caption or a system menu.
std::vector<CaptionButton> CaptionButtons(const Window& w);
// The button under a point in window coordinates; HTNOWHERE for none.
LRESULT CaptionButtonAt(const Window& w, POINT p);
// Draws the buttons into a whole-window DC, `pressed` sunk.
void DrawCaptionButtons(HDC dc, const Window& w, LRESULT pressed);
// A press on a caption button: it shows pressed while the pointer stays on
// it, and its system command goes to the window when it is released there.
void TrackCaptionButton(HWND hwnd, LRESULT hit);

}  // namespace vxwin

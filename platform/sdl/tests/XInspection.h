// What the X server really shows of an SDL window, whatever SDL believes.
#pragma once

#include <SDL.h>

#include <cstdint>

SDL_Rect XGeometry(SDL_Window* window);
bool XViewable(SDL_Window* window);
// The colour (0xRRGGBB) the display shows at a point.
std::uint32_t XPixelAt(SDL_Window* window, int x, int y);
// The X server gives this window's keyboard input to it.
bool XHasInputFocus(SDL_Window* window);

// The X window of an SDL window.
unsigned long XWindowId(SDL_Window* window);
// The window `window` is transient for (WM_TRANSIENT_FOR), 0 for none.
unsigned long XTransientFor(SDL_Window* window);
// Whether the window is typed as `type` alone (_NET_WM_WINDOW_TYPE), or as a dialog.
bool XTypedAs(SDL_Window* window, const char* type);
bool XTypedAsDialog(SDL_Window* window);
// Whether the window asks the desktop's task bar (_NET_WM_STATE_SKIP_TASKBAR)
// or its pager (_NET_WM_STATE_SKIP_PAGER) to leave it out.
bool XSkipsTaskBar(SDL_Window* window);
bool XSkipsPager(SDL_Window* window);
// Whether a window manager runs on the window's display.
bool XWindowManagerRuns(SDL_Window* window);
// Asks the X server (or the window manager that runs) to raise the window
// above the others, as a click on it does under a window manager.
void RaiseOnDesktop(SDL_Window* window);

// Makes `window` the desktop's active window as a user would: through the
// window manager where one runs, else by giving it the X input focus.
void ActivateOnDesktop(SDL_Window* window);

// Asks the X server, on the program's own connection, to give the keyboard
// to a window it does not show; returns once the server has answered.
void FocusAnUnmappedWindow(SDL_Window* any);

// A window of another X client: another program, as far as the program's
// windows can tell.
class OtherXProgram {
 public:
  OtherXProgram();
  ~OtherXProgram();
  OtherXProgram(const OtherXProgram&) = delete;
  OtherXProgram& operator=(const OtherXProgram&) = delete;
  // The X server shows it (within a few seconds, a manager mapping it).
  bool Shown() const;
  void Activate() const;

 private:
  struct _XDisplay* display_;
  unsigned long window_;
};

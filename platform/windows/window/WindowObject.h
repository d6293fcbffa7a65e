// What the window layer keeps for each window. Internal to platform/windows:
// callers hold only HWND values and every entry point looks them up again,
// because any message sent may destroy any window.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gdi/dc/Surface.h"
#include "platform/gdi/regions/Region.h"
#include "platform/windows/window/UserTypes.h"
#include "platform/windows/window/WindowClasses.h"

namespace vxwin {

struct Window {
  HWND handle = 0;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = 0;
  UINT_PTR id = 0;
  HWND parent = 0;  // the desktop for top-level windows; 0 only for the desktop itself
  HWND owner = 0;
  std::vector<HWND> children;  // z-order, top first
  RECT rect;                   // in the parent's client coordinates
  RECT client;                 // in window coordinates
  RECT normalRect;             // where a maximised window goes back to
  std::u16string text;
  std::vector<BYTE> extra;
  LONG_PTR userData = 0;
  std::vector<std::pair<std::u16string, HANDLE>> props;
  Region update;  // client coordinates
  bool erasePending = false;
  bool framePending = false;
  std::unique_ptr<Region> shape;     // the window region, window coordinates
  std::unique_ptr<Surface> surface;  // top-level windows and the desktop
  bool destroying = false;
};

// The thread that made the first window; the others only post and send.
std::thread::id UiThread();

// Null for 0, a stale or a made-up handle.
Window* Find(HWND hwnd);
Window& Desktop();
bool IsTopLevel(const Window& w);
// The window itself when it is top-level; null for the desktop.
Window* TopLevelOf(HWND hwnd);
POINT ScreenOrigin(const Window& w, bool client);
// Where the window (or its client area) lies on its top-level window's surface.
POINT SurfaceOrigin(const Window& w, bool client);
// Shown, with every ancestor shown.
bool IsShown(const Window& w);
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
// The window and everything below it, parents before children.
std::vector<HWND> Subtree(HWND hwnd);
LONG Width(const RECT& r);
LONG Height(const RECT& r);
// A top-level window is at most as large as the screen lets one be (the
// largest tracking size), so that its surface is: the size it may take.
SIZE TopLevelSize(const Window& w, LONG width, LONG height);

}  // namespace vxwin

// The headless back end: windows live in memory surfaces, the clock can be
// virtual, input is injected through the same queue real input takes,
// message boxes answer what the test set beforehand, display-mode changes
// are recorded, and sound is consumed silently on the clock. Every test
// uses it.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinUser.h"
#include "platform/windows/backend/BackEnd.h"

namespace vxheadless {

// Makes this the back end of the window layer.
void Install();

// Answers for the next message boxes, system ones and those the program
// draws itself, in order; without one a box takes its default button.
void QueueMessageBoxAnswer(int answer);
struct ShownMessageBox {
  HWND owner = 0;
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
  // Whether the owner's top-level window took input while the box showed.
  bool ownerWindowEnabled = false;
};
// Every box shown since the last clear.
const std::vector<ShownMessageBox>& ShownMessageBoxes();
void ClearShownMessageBoxes();

// Answers for the next open and save dialogs, in order: a path is chosen,
// an empty one cancels. Without one a dialog shows as its form.
void QueueFileDialogAnswer(const std::string& path);
struct ShownFileDialog {
  bool save = false;
  std::string title;
};
// Every dialog answered from the queue since the last clear.
const std::vector<ShownFileDialog>& ShownFileDialogs();
void ClearShownFileDialogs();

// Every ChangeDisplaySettingsW that reached the back end since the last
// clear: the mode's size (0 x 0 for the way back to a window) and flags.
struct DisplayModeChange {
  bool fullScreen = false;
  DWORD width = 0;
  DWORD height = 0;
  DWORD flags = 0;
  bool operator==(const DisplayModeChange&) const = default;
};
const std::vector<DisplayModeChange>& DisplayModeChanges();
void ClearDisplayModeChanges();
// What the next mode changes answer; DISP_CHANGE_SUCCESSFUL until set.
void SetDisplayModeResult(LONG result);

// The display the screen stands for: 800 x 600 without panels until set.
void SetDisplay(SIZE size, const RECT& workArea);
void SetDisplay(SIZE size);

// Device input in screen coordinates.
void MoveMouse(POINT screen);
void PressButton(POINT screen, vxwin::MouseButton button = vxwin::MouseButton::kLeft);
void ReleaseButton(POINT screen, vxwin::MouseButton button = vxwin::MouseButton::kLeft);
void Click(POINT screen, vxwin::MouseButton button = vxwin::MouseButton::kLeft);
void Wheel(POINT screen, int delta);
void KeyDown(int vk);
void KeyUp(int vk);
void PressKey(int vk);
// Characters as a keyboard layout or input method types them.
void TypeCharacters(const std::u16string& text);

// Retrieves, translates and dispatches every message waiting; the count.
int PumpMessages();
// Virtual time only: moves the clock on, then pumps.
int AdvanceTime(DWORD milliseconds);

// What a top-level window shows (null for any other handle).
const Surface* WindowPixels(HWND topLevel);
// Saves what a top-level window shows as a PNG file; false when it cannot.
bool SaveWindowPng(HWND topLevel, const std::string& path);

}  // namespace vxheadless

// Editor windows on the headless back end in virtual time, made through
// recording classes that log what the editor tells its host and then hand
// every message to the editor's own procedures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/window/EditorClasses.h"
#include "platform/windows/WinUser.h"

namespace vxedit {

struct Notice {
  UINT Code;
  WPARAM WParam;
  LPARAM LParam;
};

class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown top-level window of the formatted or the display class.
  HWND MakeEditor(bool display, int width = 200, int height = 150, DWORD style = 0);
  TFormatEditor& Editor(HWND hwnd) { return *EditorOf(hwnd); }
  // Text in the default font changed to the test face at 15 points (or
  // another face and size), with an empty undo list.
  void SetText(HWND hwnd, const std::u16string& text, const char* face = "VX Test Fixed", int size = 15);
  int Count(UINT code) const;
  // The window's document as FEM_SAVETOMEMORY gives it.
  static std::vector<BYTE> DocumentImage(HWND hwnd);
  // The window's pixels, painted afresh; none for a window never shown.
  static std::vector<std::uint32_t> RepaintedPixels(HWND hwnd);
  // The host paints `area` of the back bitmap in one colour at each FEN_DRAWBACK.
  static void PaintBackOnDrawBack(COLORREF color, RECT area);

 public:
  static std::vector<Notice>& Notices();
  // Answers a notification before the editor sees it (FEN_DRAWBACK, ...).
  static std::function<void(UINT, WPARAM, LPARAM)>& OnNotice();
  // The host's answer to a notification (0 without one).
  static std::function<LRESULT(UINT, WPARAM, LPARAM)>& HostAnswer();
};

}  // namespace vxedit

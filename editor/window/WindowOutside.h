// The editor window's side of what its document reaches outside itself:
// format changes go to the window, where the host listens; the clipboard
// is the system's, opened for the window; fonts are measured on the screen.
#pragma once

#include "editor/model/EditorOutside.h"

namespace vxedit {

// Clipboard format of the formatted-text block, registered under its own
// name so that no other writer's private data is taken for it.
UINT PrivateClipboardFormat();

class TWindowOutside final : public TEditorOutside {
 public:
  explicit TWindowOutside(HWND window) : window_(window) {}

  void FormatChanged() override;
  void WriteClipboard(std::span<const TClipboardBlock> blocks) override;
  void ReadClipboard(std::span<const TClipFormat> formats, const TClipboardReader& read) override;
  HDC MeasuringDC() override;
  void ReleaseMeasuringDC(HDC dc) override;

 private:
  HWND window_;
};

}  // namespace vxedit

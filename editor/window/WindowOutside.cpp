/*
 * Carries format changes to the window and the document's blocks to and from the clipboard. Both
 * clipboard methods open it for the window, give up when that fails, and close it before
 * returning.
 */
#include "editor/window/WindowOutside.h"

#include <algorithm>

#include "platform/base/GlobalMemory.h"
#include "platform/windows/WinUser.h"
#include "platform/windows/exchange/Clipboard.h"
#include "ui/editwire/EditorMessages.h"

namespace vxedit {

namespace {

UINT SystemFormat(TClipFormat format) {
  switch (format) {
    case TClipFormat::FormattedText:
      return PrivateClipboardFormat();
    case TClipFormat::UnicodeText:
      return CF_UNICODETEXT;
    case TClipFormat::AnsiText:
      return CF_TEXT;
    case TClipFormat::None:
      break;
  }
  return 0;
}

}  // namespace

UINT PrivateClipboardFormat() {
  static const UINT format = RegisterClipboardFormatW(u"Tarvelix Formatted Text");
  return format;
}

void TWindowOutside::FormatChanged() {
  if (window_ != 0) SendMessageW(window_, FEN_FORMATCHANGED, 0, 0);
}

void TWindowOutside::WriteClipboard(std::span<const TClipboardBlock> blocks) {
  if (!OpenClipboard(window_)) {
    // The blocks were handed over with the call, so they are freed here when the clipboard cannot
    // be opened; otherwise SetClipboardData passes them to the system.
    for (const TClipboardBlock& block : blocks) GlobalFree(block.Block);
    return;
  }
  EmptyClipboard();
  for (const TClipboardBlock& block : blocks) SetClipboardData(SystemFormat(block.Format), block.Block);
  CloseClipboard();
}

void TWindowOutside::ReadClipboard(std::span<const TClipFormat> formats, const TClipboardReader& read) {
  if (!OpenClipboard(window_)) return;
  // The first available format in the caller's order wins, so the list must run from most to least
  // wanted.
  const auto held = std::ranges::find_if(
      formats, [](TClipFormat format) { return IsClipboardFormatAvailable(SystemFormat(format)) != FALSE; });
  if (held != formats.end()) {
    const HANDLE block = GetClipboardData(SystemFormat(*held));
    if (const auto* bytes = static_cast<const BYTE*>(GlobalLock(block))) {
      // The bytes are valid only during this call, since the block is unlocked right after it.
      read(*held, {bytes, GlobalSize(block)});
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
}

HDC TWindowOutside::MeasuringDC() { return GetDC(0); }

void TWindowOutside::ReleaseMeasuringDC(HDC dc) { ReleaseDC(0, dc); }

}  // namespace vxedit

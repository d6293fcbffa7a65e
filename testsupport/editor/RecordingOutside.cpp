/*
 * Plays the system's part for a document: notifications and clipboard transfers are logged by
 * name, clipboard contents are kept as byte copies, and measuring contexts are counted as they go
 * out and come back. While ClipboardHeld is set, transfers are still logged but the stored
 * contents neither change nor reach a reader.
 */
#include "testsupport/editor/RecordingOutside.h"

#include <algorithm>

#include "editor/model/ClipboardBlock.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"

namespace vxedit::testing {

int RecordingOutside::Count(std::string_view call) const { return int(std::ranges::count(Calls, call)); }

std::vector<BYTE> RecordingOutside::ClipboardBytes(TClipFormat format) const {
  for (const auto& [held, bytes] : Clipboard)
    if (held == format) return bytes;
  return {};
}

std::u16string RecordingOutside::ClipboardText() const {
  const std::vector<BYTE> block = ClipboardBytes(TClipFormat::UnicodeText);
  std::u16string text(UnicodeLengthOfBlock(block), u'\0');
  ReadUnicodeText(block, text);
  return text;
}

void RecordingOutside::SetClipboard(TClipFormat format, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const BYTE*>(data);
  Clipboard = {{format, std::vector<BYTE>(bytes, bytes + size)}};
}

void RecordingOutside::FormatChanged() { Calls.push_back("FormatChanged"); }

void RecordingOutside::WriteClipboard(std::span<const TClipboardBlock> blocks) {
  Calls.push_back("WriteClipboard");
  if (!ClipboardHeld) Clipboard.clear();
  for (const TClipboardBlock& block : blocks) {
    if (!ClipboardHeld) {
      const auto* bytes = static_cast<const BYTE*>(GlobalLock(block.Block));
      Clipboard.emplace_back(block.Format, std::vector<BYTE>(bytes, bytes + GlobalSize(block.Block)));
      GlobalUnlock(block.Block);
    }
    // The call owns the blocks it is given and frees them even when the clipboard is held, so the
    // caller must not use them afterwards.
    GlobalFree(block.Block);
  }
}

void RecordingOutside::ReadClipboard(std::span<const TClipFormat> formats, const TClipboardReader& read) {
  Calls.push_back("ReadClipboard");
  if (ClipboardHeld) return;
  // The caller's order decides, not the stored one: asked for A then B with B stored first, the
  // reader gets A, once. Without a match it isn't called.
  for (const TClipFormat format : formats) {
    for (const auto& [held, bytes] : Clipboard) {
      if (held != format) continue;
      read(format, bytes);
      return;
    }
  }
}

HDC RecordingOutside::MeasuringDC() {
  ++MeasuringTaken;
  ++MeasuringOut;
  return CreateCompatibleDC(0);
}

void RecordingOutside::ReleaseMeasuringDC(HDC dc) {
  --MeasuringOut;
  DeleteDC(dc);
}

}  // namespace vxedit::testing

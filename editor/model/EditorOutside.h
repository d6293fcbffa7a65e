// All a document reaches outside itself: the host that hears of format
// changes, the clipboard, and a device context to measure fonts on. The
// editor window gives its own; a document alone has the detached one, so
// that the model itself never touches a window.
#pragma once

#include <span>
#include <vector>

#include "platform/base/WinTypes.h"

namespace vxedit {

// The clipboard formats a document writes and reads; the outside knows
// them by its own numbers. None: no format.
enum class TClipFormat { None, FormattedText, UnicodeText, AnsiText };

// A block on its way to the clipboard.
struct TClipboardBlock {
  TClipFormat Format = TClipFormat::None;
  HGLOBAL Block = 0;
};

// What a read found on the clipboard.
struct TClipboardData {
  TClipFormat Format = TClipFormat::None;
  std::vector<BYTE> Bytes;
};

class TEditorOutside {
 public:
  virtual ~TEditorOutside() = default;

  // FEN_FORMATCHANGED to the host: a format table changed.
  virtual void FormatChanged() = 0;
  // The blocks become the clipboard's whole content. The outside owns them
  // from the call on: the clipboard keeps them, or they are freed when the
  // clipboard cannot be had.
  virtual void WriteClipboard(std::span<const TClipboardBlock> blocks) = 0;
  // The first of the formats, in their order, that the clipboard holds,
  // with its bytes; format None when it holds none of them or cannot be had.
  virtual TClipboardData ReadClipboard(std::span<const TClipFormat> formats) = 0;
  // A device context to measure on while no other is given, and its return.
  virtual HDC MeasuringDC() = 0;
  virtual void ReleaseMeasuringDC(HDC dc) = 0;
};

// A document with no host: nobody hears it, it has no clipboard, and it
// measures on a memory context at the screen's resolution.
class TDetachedOutside final : public TEditorOutside {
 public:
  void FormatChanged() override {}
  void WriteClipboard(std::span<const TClipboardBlock> blocks) override;
  TClipboardData ReadClipboard(std::span<const TClipFormat>) override { return {}; }
  HDC MeasuringDC() override;
  void ReleaseMeasuringDC(HDC dc) override;
};

// The one detached outside every document alone shares.
TEditorOutside& DetachedOutside();

}  // namespace vxedit

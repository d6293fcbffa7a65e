// All a document reaches outside itself: the host that hears of format
// changes, the clipboard, and a device context to measure fonts on. The
// editor window gives its own; a document alone has the detached one, so
// that the model itself never touches a window.
#pragma once

#include <functional>
#include <span>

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

// Reads a block the clipboard lends: its format and its bytes, which stay
// the clipboard's and live only during the call.
using TClipboardReader = std::function<void(TClipFormat format, std::span<const BYTE> bytes)>;

class TEditorOutside {
 public:
  virtual ~TEditorOutside() = default;

  // FEN_FORMATCHANGED to the host: a format table changed.
  virtual void FormatChanged() = 0;
  // The blocks become the clipboard's whole content. The outside owns them
  // from the call on: the clipboard keeps them, or they are freed when the
  // clipboard cannot be had.
  virtual void WriteClipboard(std::span<const TClipboardBlock> blocks) = 0;
  // Lends `read` the first of the formats, in their order, that the
  // clipboard holds, where it lies, so that a paste converts it without a
  // copy; `read` is not called when the clipboard holds none of them or
  // cannot be had. The clipboard stays open meanwhile: `read` must not
  // reach it.
  virtual void ReadClipboard(std::span<const TClipFormat> formats, const TClipboardReader& read) = 0;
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
  void ReadClipboard(std::span<const TClipFormat>, const TClipboardReader&) override {}
  HDC MeasuringDC() override;
  void ReleaseMeasuringDC(HDC dc) override;
};

// The one detached outside every document alone shares.
TEditorOutside& DetachedOutside();

}  // namespace vxedit

// A document's outside for tests: it records every notification and
// clipboard call in order, keeps a clipboard of its own, and measures on a
// memory context, so that the model runs with no window.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/model/EditorOutside.h"

namespace vxedit::testing {

class RecordingOutside final : public TEditorOutside {
 public:
  // "FormatChanged", "WriteClipboard" and "ReadClipboard", in call order.
  std::vector<std::string> Calls;
  // The clipboard: each format's bytes, in the order they were written.
  std::vector<std::pair<TClipFormat, std::vector<BYTE>>> Clipboard;
  // Another program holds the clipboard: writes are refused, reads find nothing.
  bool ClipboardHeld = false;
  // Measuring contexts handed out, and those still out.
  int MeasuringTaken = 0;
  int MeasuringOut = 0;

  int Count(std::string_view call) const;
  // Empty when the clipboard holds no such format.
  std::vector<BYTE> ClipboardBytes(TClipFormat format) const;
  void SetClipboard(TClipFormat format, const void* data, std::size_t size);
  // The clipboard's UTF-16 text up to its NUL.
  std::u16string ClipboardText() const;

  void FormatChanged() override;
  void WriteClipboard(std::span<const TClipboardBlock> blocks) override;
  void ReadClipboard(std::span<const TClipFormat> formats, const TClipboardReader& read) override;
  HDC MeasuringDC() override;
  void ReleaseMeasuringDC(HDC dc) override;
};

}  // namespace vxedit::testing

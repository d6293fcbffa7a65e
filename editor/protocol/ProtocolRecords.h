// The fixed-size records of the host protocol, read and written field by
// field (little-endian, packed), and the in-process records whose fields
// carry pointers, which the host builds as structures.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "editor/model/CharFormat.h"
#include "editor/model/EditorFonts.h"
#include "editor/model/HyperLinks.h"
#include "editor/model/ParagraphFormat.h"

namespace vxedit {

constexpr std::size_t kPageSetupRecSize = 57;
constexpr std::size_t kUpdateStateRecSize = 816;
constexpr std::size_t kHeaderFooterRecSize = headerfooter::kRecordSize;
constexpr std::size_t kFaceReplaceRecSize = 292;
constexpr std::size_t kLinkTargetOffset = 12;

// An 8-bit NUL-terminated text the host passed in lParam; empty for none.
std::string HostText(LPARAM text);

struct TPageSetup {
  double TopMargin = 1.0;  // inches
  double BottomMargin = 1.0;
  double LeftMargin = 1.25;
  double RightMargin = 1.25;
  std::array<BYTE, 20> HostBytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  WORD Scale = 100;  // percent
  BYTE HostByte = 0;
  SHORT Columns = 1;

  int EffectiveScale() const { return Scale >= 10 && Scale <= 100 ? Scale : 100; }
  // Counts below 1 (a negative one too) count as one.
  int EffectiveColumns() const { return Columns >= 1 ? Columns : 1; }
};
TPageSetup ReadPageSetupRec(const BYTE* record);
void WritePageSetupRec(const TPageSetup& setup, BYTE* record);

struct TUpdateState {
  TCharFormat CharFormat;
  TParagraphFormat ParagraphFormat;
  BYTE Alignment = 0;
  BYTE Selection = 0;
  BYTE Clipboard = 0;  // 0 none, 1 text, 2 bitmap
  SHORT Origin = 0;
  LONG LayoutWidth = 0;  // less 10
  BYTE Units = 0;
};
void WriteUpdateStateRec(const TUpdateState& state, BYTE* record);

struct THeaderFooter {
  HDC Dc = 0;
  WORD Page = 0;
  RECT Printable{};
  RECT Given{};
};
void WriteHeaderFooterRec(const THeaderFooter& rec, BYTE* record);

// The 129-byte old face, the new face (50 characters used), the style
// values and the relayout flag.
TFaceReplaceRec ReadFaceReplaceRec(const BYTE* record, bool& relayout);

}  // namespace vxedit

// The small picture of a paragraph format that the format dialogs and the
// paragraph list show: ruler, shaded frame, three sample lines, bullet and
// the user's tab stops.
#pragma once

#include "editor/model/ParagraphFormat.h"

namespace vxedit {

// `textWidth` is the width of the text area the indents are scaled from.
void DrawParagraphPreview(const TParagraphFormat& format, HDC dc, RECT rect, int textWidth, int dpiX);

}  // namespace vxedit

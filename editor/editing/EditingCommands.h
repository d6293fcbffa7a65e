// The window messages editing answers: typed characters, keys, the editor
// command ids of WM_COMMAND and the host commands (FEM_ values) that
// change the text, its formats and its files.
#pragma once

#include "editor/editing/Editing.h"

namespace vxedit {

// False when the message is none of these; `handled` false when the
// default window procedure should have it after all.
bool DispatchEditing(TEditing& editing, TMessage& m, bool& handled);

// Editor command ids of WM_COMMAND.
constexpr WPARAM EDC_BOLD = 103;
constexpr WPARAM EDC_ITALIC = 104;
constexpr WPARAM EDC_UNDERLINE = 105;
constexpr WPARAM EDC_ALIGNLEFT = 106;
constexpr WPARAM EDC_ALIGNCENTER = 107;
constexpr WPARAM EDC_ALIGNRIGHT = 108;
constexpr WPARAM EDC_ALIGNJUSTIFY = 109;
constexpr WPARAM EDC_FONT = 110;
constexpr WPARAM EDC_PARAGRAPH = 121;
constexpr WPARAM EDC_FILENEW = 124;
constexpr WPARAM EDC_FILEOPEN = 125;
constexpr WPARAM EDC_FILESAVE = 126;
constexpr WPARAM EDC_SUPERSCRIPT = 130;
constexpr WPARAM EDC_SUBSCRIPT = 131;
constexpr WPARAM EDC_FIND = 134;
constexpr WPARAM EDC_REPLACE = 135;
constexpr WPARAM EDC_CUSTOMIZE = 139;
constexpr WPARAM EDC_FORMATFONT = 1001;
constexpr WPARAM EDC_FORMATPARAGRAPH = 1002;
constexpr WPARAM EDC_FORMATTABS = 1003;
constexpr WPARAM EDC_FORMATBORDER = 1004;
constexpr WPARAM EDC_FORMATBULLET = 1005;
constexpr WPARAM EDC_MODIFYFORMATS = 1006;
constexpr WPARAM EDC_INSERTSYMBOL = 1008;
constexpr WPARAM EDC_INSERTPICTURE = 1009;
constexpr WPARAM EDC_INSERTANIMATE = 1010;
constexpr WPARAM EDC_INSERTJPEG = 1011;
constexpr WPARAM EDC_INSERTCAPTION = 1012;
constexpr WPARAM EDC_INSERTSOUND = 1014;
constexpr WPARAM EDC_INSERTVIDEO = 1015;
constexpr WPARAM EDC_INSERTMETAFILE = 1023;
constexpr WPARAM EDC_INSERTTEXTBOX = 1025;
constexpr WPARAM EDC_INSERTTRANSPICTURE = 1026;
constexpr WPARAM EDC_CUT = 24320;
constexpr WPARAM EDC_COPY = 24321;
constexpr WPARAM EDC_PASTE = 24322;
constexpr WPARAM EDC_DELETE = 24323;
constexpr WPARAM EDC_CLEARALL = 24324;
constexpr WPARAM EDC_SELECTALL = 24325;

}  // namespace vxedit

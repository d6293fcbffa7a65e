// How many colours a colour picker or the editor's font dialogs offer: as
// the screen's depth gives (cts_Auto), the 16 standard colours, the 256 of
// the palette, or true colour. Its values are what FEM_SETCOLORSTYLE takes.
#pragma once

enum TColorStyle { cts_Auto, cts_16Color, cts_256Color, cts_TrueColor };

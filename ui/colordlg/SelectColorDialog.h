// The graphics library's modal colour picker: opens "Select color", owned
// by the record's owner window, on the record's colour and writes the
// chosen one back on OK.
#pragma once

#include "controls/colors/ColorDialog.h"

// -1 when a colour was chosen; 0 on Cancel, and at once, showing nothing,
// when Size is not sizeof(TSelectColorParams) (40) or Color is nil.
BOOL SelectColorDialog(TSelectColorParams* params);

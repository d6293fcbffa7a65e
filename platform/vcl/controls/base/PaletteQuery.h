// The class library's palette query, performed on a control.
#pragma once

#include "platform/vcl/controls/base/ControlMessages.h"

// Result: the palette the control draws with, 0 when it has none.
constexpr UINT CM_GETPALETTE = CM_BASE + 56;

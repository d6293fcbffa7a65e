// The "msctls_updown32" control: two arrow halves that step a position
// inside a range. Each press tells the parent WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) with SB_THUMBPOSITION and the new position; the control holds
// the mouse while a half is pressed.
#pragma once

#include "platform/windows/window/UserTypes.h"

constexpr DWORD UDS_HORZ = 0x0040;

constexpr UINT UDM_SETRANGE32 = 0x046F;
constexpr UINT UDM_GETRANGE32 = 0x0470;
constexpr UINT UDM_SETPOS32 = 0x0471;
constexpr UINT UDM_GETPOS32 = 0x0472;

inline constexpr LPCWSTR kUpDownClassName = u"msctls_updown32";

namespace vxctl {

ATOM RegisterUpDownClass();

}  // namespace vxctl

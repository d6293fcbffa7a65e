// The "SysHeader32" control: a row of column sections with captions. A
// click on a section and a drag of a section's right divider are told to
// the parent by WM_NOTIFY.
#pragma once

#include "platform/windows/messages/NotifyHeader.h"
#include "platform/windows/window/UserTypes.h"

constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_INSERTITEMW = HDM_FIRST + 10;
constexpr UINT HDM_GETITEMW = HDM_FIRST + 11;
constexpr UINT HDM_SETITEMW = HDM_FIRST + 12;

constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;

constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;

constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;

constexpr UINT HDN_ITEMCHANGEDW = UINT(-321);
constexpr UINT HDN_ITEMCLICKW = UINT(-322);
constexpr UINT HDN_ENDTRACKW = UINT(-327);

struct HDITEMW {
  UINT mask = 0;
  int cxy = 0;
  WCHAR* pszText = nullptr;
  int cchTextMax = 0;
  int fmt = HDF_LEFT;
  LPARAM lParam = 0;
};

struct HDHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  int iItem = -1;
};

// pitem: the section's width after a change (HDI_WIDTH), else null.
struct NMHEADERW {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
  HDITEMW* pitem = nullptr;
};

inline constexpr LPCWSTR kHeaderClassName = u"SysHeader32";

namespace vxctl {

ATOM RegisterHeaderClass();
// The DT_ alignment of a section's (or a list column's) justification.
UINT TextAlignment(int format);

}  // namespace vxctl

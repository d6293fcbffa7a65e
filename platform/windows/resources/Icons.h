// Icons: a colour picture and a transparency mask of the same size, made
// from bitmaps, loaded from a module's icon resources (RT_GROUP_ICON naming
// RT_ICON images) or taken from the standard set, and drawn on a DC.
#pragma once

#include "platform/files/ReadRefusal.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/window/UserTypes.h"

namespace vxwin {

constexpr int kIconResourceType = 3;
constexpr int kIconGroupResourceType = 14;

// The checks of the icon readers; the one that refused an image or a group
// is LastRefusal<TIconGuard>().
enum class TIconGuard {
  None,
  Cut,     // a header, group entry, colour table or rows run past the end
  Header,  // a DIB header whose size is under 40 bytes
  Size,    // a width or height outside 1..256, or a height that does not
           // count colour and mask rows alike
  Format,  // planes other than 1, compression, or a depth other than 1, 4,
           // 8, 24 or 32 bits
  Colors,  // more colours than the depth holds
  Group,   // a group whose reserved word is not 0, or of the other kind
};

// An icon from the bytes of an RT_ICON image (a cursor's picture too); 0
// when they do not hold a sound image.
HICON IconFromImage(const BYTE* bytes, DWORD size);

// The kinds of resource group: reserved 0, the kind, a count, then entries
// of 14 bytes {size, planes, bits a pixel (16 bits), 32-bit size, 16-bit
// id}; an icon's size is a byte each of width and height (0 for 256), a
// cursor's 16 bits each of width and of its colour and mask rows together.
constexpr WORD kIconGroup = 1;
constexpr WORD kCursorGroup = 2;
// The image id of a group's entry nearest 32 x 32, the deeper one among
// equals; 0 for a bad group.
WORD NearestGroupImage(const BYTE* bytes, DWORD size, WORD groupType);
// The bytes and size of the image of a module's group (RT_GROUP_ICON or
// RT_GROUP_CURSOR) nearest 32 x 32, the deeper one among equals; null and
// 0 for a missing or bad group, or one naming no image.
const BYTE* GroupImageBytes(HMODULE module, LPCWSTR name, WORD groupType, DWORD* size);

}  // namespace vxwin

inline LPCWSTR RT_ICON = MAKEINTRESOURCEW(vxwin::kIconResourceType);
inline LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(vxwin::kIconGroupResourceType);

inline LPCWSTR IDI_APPLICATION = MAKEINTRESOURCEW(32512);
inline LPCWSTR IDI_HAND = MAKEINTRESOURCEW(32513);
inline LPCWSTR IDI_QUESTION = MAKEINTRESOURCEW(32514);
inline LPCWSTR IDI_EXCLAMATION = MAKEINTRESOURCEW(32515);
inline LPCWSTR IDI_ASTERISK = MAKEINTRESOURCEW(32516);
inline LPCWSTR IDI_WINLOGO = MAKEINTRESOURCEW(32517);
inline LPCWSTR IDI_WARNING = IDI_EXCLAMATION;
inline LPCWSTR IDI_ERROR = IDI_HAND;
inline LPCWSTR IDI_INFORMATION = IDI_ASTERISK;

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

struct ICONINFO {
  BOOL fIcon = TRUE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = 0;   // 1 where the picture is transparent
  HBITMAP hbmColor = 0;  // black where it is transparent
};

// A new icon from copies of the two bitmaps (the caller keeps its own); 0
// without a colour bitmap or when the sizes differ.
HICON CreateIconIndirect(const ICONINFO* info);
// Module 0: the standard icons (IDI_); otherwise the module's icon group of
// that name, its image nearest 32 x 32. The same icon for the same name;
// 0 when there is none or its bytes do not hold a sound icon.
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
HICON LoadIconA(HINSTANCE module, const char* name);
// FALSE for a bad handle and for loaded icons, which live on.
BOOL DestroyIcon(HICON icon);
// Copies of the icon's bitmaps, which the caller deletes.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// At the standard icon size (SM_CXICON x SM_CYICON).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// cx, cy 0: the icon's own size, or the standard size with DI_DEFAULTSIZE.
// `step` and `flickerFreeBrush` are not used.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFreeBrush,
                UINT flags);

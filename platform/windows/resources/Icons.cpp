/*
 * Reads, makes, keeps and draws icons, each a 1-bit mask and a colour bitmap of equal size held in
 * a handle table. A load by name goes through a cache; on a miss the nearest image of a module's
 * group, or a standard picture drawn in code, is passed to the same image reader. That reader
 * checks the header before it takes colours and rows, and records why it refused. The group reader
 * also serves cursors. Bitmaps given in or handed out are copied, so an icon's own pair stays
 * private to it.
 */
#include "platform/windows/resources/Icons.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/base/BitmapHeaders.h"
#include "platform/base/ByteOrder.h"
#include "platform/base/HandleTable.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/ByteCursor.h"
#include "platform/gdi/bitmaps/DibFormat.h"
#include "platform/modules/Resources.h"
#include "platform/windows/painting/SystemMetrics.h"
#include "platform/windows/resources/Cursors.h"
#include "platform/windows/resources/IconArt.h"
#include "platform/windows/resources/LoadedResources.h"

namespace vxwin {
namespace {

// Owns both bitmaps and deletes them when it leaves the table. A shared icon is one loaded by
// name, which DestroyIcon refuses.
struct Icon {
  HBITMAP mask = 0;
  HBITMAP color = 0;
  int width = 0;
  int height = 0;
  bool shared = false;
  ~Icon() {
    DeleteObject(mask);
    DeleteObject(color);
  }
};

// Never destroyed: a library may destroy its icons when it is unloaded,
// after the program's own statics are gone.
HandleTable<Icon>& Icons() {
  static auto* const icons = new HandleTable<Icon>;
  return *icons;
}

LoadedResources<Icon>& LoadedIcons() {
  static auto* const loaded = new LoadedResources<Icon>(Icons());
  return *loaded;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b;
  // An unreadable handle gives 0 x 0, which CreateIconIndirect turns down.
  if (GetObjectW(bitmap, sizeof b, &b) == 0) return SIZE{0, 0};
  return SIZE{b.bmWidth, b.bmHeight};
}

// Copies by drawing, so the result has the requested depth whatever the source has. The caller
// owns it.
HBITMAP CopyBitmap(HBITMAP source, SIZE size, UINT bitsPixel) {
  const HBITMAP copy = CreateBitmap(size.cx, size.cy, 1, bitsPixel, nullptr);
  const HDC from = CreateCompatibleDC(0), to = CreateCompatibleDC(0);
  const HGDIOBJ oldFrom = SelectObject(from, source), oldTo = SelectObject(to, copy);
  BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, SRCCOPY);
  // Both bitmaps are released from the DCs before these go: the source may belong to a live icon,
  // and the copy is about to be used elsewhere.
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  return copy;
}

// Takes ownership of both bitmaps. If either could not be made, the other is deleted here, so
// callers can pass two results without checking them.
HICON AddIcon(HBITMAP mask, HBITMAP color, SIZE size) {
  if (!mask || !color) {
    DeleteObject(mask);
    DeleteObject(color);
    return 0;
  }
  auto icon = std::make_unique<Icon>();
  icon->mask = mask;
  icon->color = color;
  icon->width = size.cx;
  icon->height = size.cy;
  return Icons().Add(std::move(icon));
}

// A BITMAPINFO with room for 256 colours.
struct DibInfo {
  // Ten 32-bit words are the 40-byte header, and each further word is one colour. Whole words also
  // give the header its alignment.
  std::uint32_t storage[10 + 256] = {};
  static_assert(sizeof(BITMAPINFOHEADER) == 40);
  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(storage); }
  BITMAPINFOHEADER& header() { return info()->bmiHeader; }
};

HBITMAP BitmapFromRows(int width, int height, WORD bitCount, const BYTE* colors, DWORD colorCount,
                       const BYTE* rows) {
  DibInfo dib;
  dib.header().biSize = 40;
  dib.header().biWidth = width;
  // A positive height tells SetDIBits that the rows run bottom-up, as they do in icon images.
  dib.header().biHeight = height;
  dib.header().biPlanes = 1;
  dib.header().biBitCount = bitCount;
  dib.header().biClrUsed = colorCount;
  // The colours start right after the ten header words. The count must not pass 256; the image
  // reader ensures it by its check against the depth.
  std::memcpy(&dib.storage[10], colors, colorCount * 4);
  // One-bit rows stay monochrome, which the mask needs; every other depth is converted to 32 bits.
  const HBITMAP bitmap = CreateBitmap(width, height, 1, bitCount == 1 ? 1 : 32, nullptr);
  if (bitmap && SetDIBits(0, bitmap, 0, UINT(height), rows, dib.info(), DIB_RGB_COLORS) == 0) {
    DeleteObject(bitmap);
    return 0;
  }
  return bitmap;
}

bool SupportedBitCount(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

constexpr int kLargestIcon = 256;
constexpr std::size_t kGroupEntrySize = 14;

using EIconFormat = EReadRefusal<TIconGuard>;
using TIconCursor = TByteCursor<EIconFormat, TIconGuard::Cut>;

}  // namespace

// An RT_ICON image: a bottom-up DIB header whose height counts the colour
// rows and the mask rows, its colour table, the colour rows, then the mask
// rows (1 bit a pixel, 1 = transparent).
HICON IconFromImage(const BYTE* bytes, DWORD size) {
  using enum TIconGuard;
  // Clears the refusal of an earlier read, so that what is recorded afterwards belongs to this
  // image.
  TRefusal<TIconGuard>::Clear();
  return RefusedAs<TIconGuard>(HICON(0), [&] {
    TIconCursor in(bytes, size);
    BITMAPINFOHEADER h;
    ReadBitmapInfoHeader(in.Bytes(kBitmapInfoHeaderSize), kBitmapInfoHeaderSize, h);
    if (h.biSize < kBitmapInfoHeaderSize) throw EIconFormat("a header shorter than its fields", Header);
    // The header counts colour and mask rows together: a biHeight of 64 means a picture 32 high.
    const int width = h.biWidth, height = h.biHeight / 2;
    // The sign and parity of biHeight are tested as well as the half, since -1 / 2 and 1 / 2 both
    // round to 0 and 65 / 2 would pass as 32.
    if (width <= 0 || width > kLargestIcon || h.biHeight <= 0 || h.biHeight % 2 != 0 || height > kLargestIcon)
      throw EIconFormat("a size no icon has", Size);
    if (h.biPlanes != 1 || h.biCompression != 0 || !SupportedBitCount(h.biBitCount))
      throw EIconFormat("a pixel format icons do not use", Format);
    const DWORD fullTable = h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
    // A biClrUsed of 0 stands for the full table, 16 colours at 4 bits. Above 8 bits the count is
    // 0 and no colours are read.
    const DWORD colorCount = h.biBitCount <= 8 && h.biClrUsed != 0 ? h.biClrUsed : fullTable;
    if (colorCount > fullTable) throw EIconFormat("more colours than the depth holds", Colors);
    // A longer header is allowed; its extra bytes are passed over so that the cursor stands at the
    // colour table.
    in.Skip(h.biSize - kBitmapInfoHeaderSize);
    const BYTE* colors = in.Bytes(std::size_t(colorCount) * 4);
    // The reads must keep this order, as each moves the cursor on. A 32 x 32 image at 4 bits has
    // 16 * 32 = 512 colour bytes, then 4 * 32 = 128 mask bytes.
    const BYTE* colorRows = in.Bytes(DibStride(width, h.biBitCount) * std::size_t(height));
    const BYTE* maskRows = in.Bytes(DibStride(width, 1) * std::size_t(height));
    // Index 0 is black and index 1 white, so a set bit in the rows stays a set bit in the
    // monochrome mask.
    static constexpr BYTE kMaskColors[] = {0, 0, 0, 0, 255, 255, 255, 0};
    return AddIcon(BitmapFromRows(width, height, 1, kMaskColors, 2, maskRows),
                   BitmapFromRows(width, height, h.biBitCount, colors, colorCount, colorRows),
                   SIZE{width, height});
  });
}

WORD NearestGroupImage(const BYTE* bytes, DWORD size, WORD groupType) {
  TRefusal<TIconGuard>::Clear();
  return RefusedAs<TIconGuard>(WORD(0), [&] {
    TIconCursor in(bytes, size);
    const WORD reserved = in.U16();
    if (reserved != 0 || in.U16() != groupType)
      throw EIconFormat("not a group of this kind", TIconGuard::Group);
    const WORD count = in.U16();
    // The whole table is checked before the loop, so a group cut short is refused even if its
    // first entries could be read.
    in.NeedEach(count, kGroupEntrySize, TIconGuard::Cut);
    WORD best = 0;
    int bestDistance = 0, bestBits = 0;
    for (WORD i = 0; i < count; ++i) {
      const BYTE* entry = in.Bytes(kGroupEntrySize);
      // A cursor's height counts both sets of rows and is halved: 32 x 64 is a 32 x 32 picture. In
      // an icon entry a byte of 0 means 256.
      const SIZE image = groupType == kCursorGroup
                             ? SIZE{le::Get16(entry), le::Get16(entry + 2) / 2}
                             : SIZE{entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256};
      const int bits = le::Get16(entry + 6);
      const int distance = std::abs(image.cx - kIconSize) + std::abs(image.cy - kIconSize);
      // The distance is the sum of both differences: 16 x 16 and 48 x 48 are each 32 away, so the
      // deeper one wins, and at equal depth the earlier one stays. While best is 0 any entry is
      // taken.
      if (best == 0 || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
        best = le::Get16(entry + 12);
        bestDistance = distance;
        bestBits = bits;
      }
    }
    return best;
  });
}

// The size goes through three values: the group's byte count for the reader, then 0, then the
// image's count. A caller must use it only as the size of the returned bytes.
const BYTE* GroupImageBytes(HMODULE module, LPCWSTR name, WORD groupType, DWORD* size) {
  const bool cursor = groupType == kCursorGroup;
  const BYTE* group = ResourceBytes(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, size);
  const WORD image = NearestGroupImage(group, *size, groupType);
  *size = 0;
  return image == 0 ? nullptr
                    : ResourceBytes(module, MAKEINTRESOURCEW(image), cursor ? RT_CURSOR : RT_ICON, size);
}

namespace {

HICON IconFromModule(HMODULE module, LPCWSTR name) {
  DWORD size = 0;
  const BYTE* bytes = GroupImageBytes(module, name, kIconGroup, &size);
  // Without an image the group's refusal stands.
  return bytes != nullptr ? IconFromImage(bytes, size) : 0;
}

struct StandardIcon {
  WORD id;
  IconArt art;
};
// The ids are those of the IDI_ constants, from IDI_APPLICATION to IDI_WINLOGO.
constexpr StandardIcon kStandardIcons[] = {
    {32512, {IconColor::kLightGray, IconColor::kBlack, 'A'}},
    {32513, {IconColor::kRed, IconColor::kWhite, 'X'}},
    {32514, {IconColor::kBlue, IconColor::kWhite, '?'}},
    {32515, {IconColor::kYellow, IconColor::kBlack, '!'}},
    {32516, {IconColor::kBlue, IconColor::kWhite, 'i'}},
    {32517, {IconColor::kDarkCyan, IconColor::kWhite, 'W'}},
};

HICON MakeStandardIcon(LPCWSTR name) {
  // Standard icons have numbers only; a text name matches none of them.
  if (!IS_INTRESOURCE(name)) return 0;
  const WORD id = WORD(reinterpret_cast<std::uintptr_t>(name));
  for (const StandardIcon& s : kStandardIcons) {
    if (s.id != id) continue;
    const std::vector<BYTE> bytes = IconImageBytes(s.art);
    // The drawn bytes take the same path as a module's image. The vector may go afterwards,
    // because the icon has its own bitmaps by then.
    return IconFromImage(bytes.data(), DWORD(bytes.size()));
  }
  return 0;
}

}  // namespace

// Folds only a to z, so "MyIcon" and "MYICON" share one key while other letters must match
// exactly. The number 101 becomes "#101".
std::u16string ResourceNameKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return u"#" + WidenBytes(std::to_string(reinterpret_cast<std::uintptr_t>(name)));
  std::u16string key(name);
  for (char16_t& c : key)
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
  return key;
}

}  // namespace vxwin

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info || GetObjectType(info->hbmMask) != OBJ_BITMAP || GetObjectType(info->hbmColor) != OBJ_BITMAP)
    return 0;
  // The colour bitmap sets the icon's size. The fIcon flag and the hot spot fields are not looked
  // at.
  const SIZE size = vxwin::BitmapSize(info->hbmColor);
  const SIZE maskSize = vxwin::BitmapSize(info->hbmMask);
  if (size.cx <= 0 || size.cy <= 0 || size.cx != maskSize.cx || size.cy != maskSize.cy) return 0;
  // The copies are brought to the depths an icon keeps, 1 bit for the mask and 32 for the colours,
  // whatever the caller's bitmaps had.
  return vxwin::AddIcon(vxwin::CopyBitmap(info->hbmMask, size, 1),
                        vxwin::CopyBitmap(info->hbmColor, size, 32), size);
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
  // The function runs only when no icon is kept under this module and name; a 0 from it is not
  // remembered as a failure.
  return vxwin::LoadedIcons().Load(module, name, [module, name] {
    return module ? vxwin::IconFromModule(module, name) : vxwin::MakeStandardIcon(name);
  });
}

HICON LoadIconA(HINSTANCE module, const char* name) {
  return vxwin::WithWideName(name, [module](LPCWSTR wide) { return LoadIconW(module, wide); });
}

BOOL DestroyIcon(HICON icon) { return vxwin::LoadedIcons().Destroy(icon) ? TRUE : FALSE; }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  const vxwin::Icon* found = vxwin::Icons().Find(icon);
  if (!found || !info) return FALSE;
  // An icon has no hot spot of its own, so the centre is reported: 16, 16 for a 32 x 32 one.
  const SIZE size{found->width, found->height};
  *info = ICONINFO{TRUE, DWORD(size.cx / 2), DWORD(size.cy / 2), vxwin::CopyBitmap(found->mask, size, 1),
                   vxwin::CopyBitmap(found->color, size, 32)};
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  // Zero sizes together with DI_DEFAULTSIZE select the system's icon size and not the icon's own.
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, 0, DI_NORMAL | DI_DEFAULTSIZE);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  const vxwin::Icon* found = vxwin::Icons().Find(icon);
  // An unknown icon makes no DC, so both failures leave through the next line before the target is
  // touched.
  const HDC memory = found ? CreateCompatibleDC(dc) : 0;
  if (!memory) return FALSE;
  const bool standardSize = (flags & DI_DEFAULTSIZE) != 0;
  if (cx == 0) cx = standardSize ? GetSystemMetrics(SM_CXICON) : found->width;
  if (cy == 0) cy = standardSize ? GetSystemMetrics(SM_CYICON) : found->height;
  // The mask is ANDed on (its 1 bits keep what is there), then the picture
  // XORed over it; monochrome bits stand for black and white here.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), background = SetBkColor(dc, RGB(255, 255, 255));
  const HGDIOBJ old = SelectObject(memory, found->mask);
  // Where the mask is 1, white AND the target keeps the target, and XOR with black keeps it again.
  // Where it is 0, black clears the target and the XOR then leaves exactly the picture's colour.
  if (flags & DI_MASK) StretchBlt(dc, x, y, cx, cy, memory, 0, 0, found->width, found->height, SRCAND);
  SelectObject(memory, found->color);
  // Without the mask step nothing has been cleared, so the picture is copied over the target as a
  // full rectangle.
  if (flags & DI_IMAGE)
    StretchBlt(dc, x, y, cx, cy, memory, 0, 0, found->width, found->height,
               (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
  // Puts back the DC's first bitmap, so that the icon's bitmap is free to be selected again or
  // deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  // The target's colours were changed only for the monochrome mask and must return to what the
  // caller had set.
  SetTextColor(dc, text);
  SetBkColor(dc, background);
  return TRUE;
}

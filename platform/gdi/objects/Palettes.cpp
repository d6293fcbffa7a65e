/*
 * Keeps logical palettes as lists of entries in the GDI object table and turns colours into pixels
 * through them. A palette made by CreatePalette starts to matter once SelectPalette puts its
 * handle in a DC's state, because ResolveColor then looks index colours up in it. The system
 * palette is a separate fixed table, built once and read through SystemPaletteEntries.
 */
#include "platform/gdi/objects/Palettes.h"

#include <algorithm>

#include "platform/gdi/bitmaps/DibFormat.h"

namespace {

// The order matters: BuildSystemPalette puts the first ten at the bottom of the system palette and
// the last ten at the top.
constexpr PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

// The parts add up to 10 + 216 + 20 + 10 = 256 entries. Cube levels are 51 apart, so they run from
// 0 to 255; the greys run from 12 (255 / 21) to 242 (5100 / 21), leaving out black and white,
// which the cube already has.
std::vector<PALETTEENTRY> BuildSystemPalette() {
  std::vector<PALETTEENTRY> entries(kStaticColors, kStaticColors + 10);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) entries.push_back({BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0});
  for (int i = 1; i <= 20; ++i) {
    const BYTE v = BYTE(i * 255 / 21);
    entries.push_back({v, v, v, 0});
  }
  entries.insert(entries.end(), kStaticColors + 10, kStaticColors + 20);
  return entries;
}

}  // namespace

std::vector<PALETTEENTRY> DefaultPaletteEntries() {
  return std::vector<PALETTEENTRY>(std::begin(kStaticColors), std::end(kStaticColors));
}

const std::vector<PALETTEENTRY>& SystemPaletteEntries() {
  static const std::vector<PALETTEENTRY> entries = BuildSystemPalette();
  return entries;
}

// A high byte of 1 marks a palette index in the low 16 bits; with any other high byte the low 24
// bits are taken as plain RGB. With the 20 static colours selected, 0x01000009 finds entry 9 (166,
// 202, 240) and gives 0xA6CAF0.
std::uint32_t ResolveColor(const DcObject& dc, COLORREF color) {
  if ((color >> 24) == 0x01) {
    const std::vector<PALETTEENTRY>& entries = CurrentPalette(dc).entries;
    const std::size_t index = color & 0xFFFF;
    // An index past the end of the palette draws black.
    if (index >= entries.size()) return 0;
    const PALETTEENTRY& e = entries[index];
    return (std::uint32_t(e.peRed) << 16) | (std::uint32_t(e.peGreen) << 8) | e.peBlue;
  }
  return PixelFromColorRef(color & 0xFFFFFF);
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) return 0;
  auto object = std::make_unique<PaletteObject>();
  object->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return AddGdiObject(std::move(object));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
  DcObject* dcObject = FindDc(dc);
  if (dcObject == nullptr || FindPalette(palette) == nullptr) return 0;
  // If the palette selected before has been deleted, the stock one is reported instead, so the
  // caller gets a handle it can select back.
  const HPALETTE previous = FindPalette(dcObject->state.palette) != nullptr ? dcObject->state.palette
                                                                            : GetStockObject(DEFAULT_PALETTE);
  dcObject->state.palette = palette;
  return previous;
}

UINT RealizePalette(HDC dc) {
  const DcObject* dcObject = FindDc(dc);
  return dcObject == nullptr ? GDI_ERROR : 0;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  const PaletteObject* object = FindPalette(palette);
  if (object == nullptr) return 0;
  const UINT size = UINT(object->entries.size());
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  // The start was checked first, so the unsigned subtraction cannot wrap. Asking for 10 entries
  // from 15 in a palette of 20 copies 5.
  const UINT n = std::min(count, size - start);
  std::copy_n(object->entries.begin() + start, n, entries);
  return n;
}

UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* object = FindPalette(palette);
  // Stock palettes are read-only here. Other palettes are overwritten in place and never grow.
  if (object == nullptr || object->stock || entries == nullptr) return 0;
  const UINT size = UINT(object->entries.size());
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(entries, n, object->entries.begin() + start);
  return n;
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
  const std::vector<PALETTEENTRY>& system = SystemPaletteEntries();
  const UINT size = UINT(system.size());
  if (entries == nullptr) return size;
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(system.begin() + start, n, entries);
  return n;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  const PaletteObject* object = FindPalette(palette);
  if (object == nullptr) return CLR_INVALID;
  // The copy keeps the entries' order, so a position in it is also a palette index.
  std::vector<RGBQUAD> quads;
  for (const PALETTEENTRY& e : object->entries) quads.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  return UINT(NearestColorIndex(quads, PixelFromColorRef(color & 0xFFFFFF)));
}

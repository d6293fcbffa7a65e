/*
 * Carries the state of one playback and turns metafile coordinates into target pixels. Mapping
 * records change a private DC, from which Remap derives one scale and offset per axis, combined
 * with the placement; the Map functions read just those numbers. Pens and fonts wait in the object
 * table as descriptions until Select makes them at the current scale, while brushes are made when
 * stored. What playback makes goes through Keep and lives until the destructor, which first puts
 * the target's state back.
 */
#include "platform/metafile/Playback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/text/Text.h"

namespace {

// Coordinates beyond this are held at it, so sums and rounding stay
// inside 32 bits whatever a metafile holds.
constexpr double kCoordinateLimit = 1 << 27;
// Wider pens and larger fonts than this are drawn at it.
constexpr int kMaxPenWidth = 256;
constexpr int kMaxFontHeight = 2048;
// Objects one playback may make before further selections are passed over.
constexpr std::size_t kMaxMadeObjects = 16384;

// Written as a negated comparison so that NaN also lands on the lower limit instead of reaching
// lround. The difference of two clamped values is at most 2^28, well inside a LONG.
LONG Clamped(double value) {
  if (!(value > -kCoordinateLimit)) return LONG(-kCoordinateLimit);
  if (value > kCoordinateLimit) return LONG(kCoordinateLimit);
  return LONG(std::lround(value));
}

}  // namespace

Playback::Playback(HDC target) : target_(target) {
  POINT windowOrigin, viewportOrigin;
  SIZE windowExtent, viewportExtent;
  const int mode = GetMapMode(target);
  // A DC whose mapping cannot be read leaves `mapping_` at 0: Ready() is then false, and the
  // destructor has nothing to undo.
  if (mode == 0 || !GetWindowOrgEx(target, &windowOrigin) || !GetViewportOrgEx(target, &viewportOrigin) ||
      !GetWindowExtEx(target, &windowExtent) || !GetViewportExtEx(target, &viewportExtent))
    return;
  // Saved before the target's mapping is reset below, so that the destructor's RestoreDC brings
  // the caller's mapping back.
  targetSave_ = SaveDC(target);
  mapping_ = CreateCompatibleDC(0);
  ::SetMapMode(mapping_, mode);
  ::SetWindowExtEx(mapping_, windowExtent.cx, windowExtent.cy, nullptr);
  ::SetViewportExtEx(mapping_, viewportExtent.cx, viewportExtent.cy, nullptr);
  ::SetWindowOrgEx(mapping_, windowOrigin.x, windowOrigin.y, nullptr);
  ::SetViewportOrgEx(mapping_, viewportOrigin.x, viewportOrigin.y, nullptr);
  ::SetMapMode(target, MM_TEXT);
  ::SetWindowOrgEx(target, 0, 0, nullptr);
  ::SetViewportOrgEx(target, 0, 0, nullptr);
  Remap();
}

Playback::~Playback() {
  if (mapping_ == 0) return;
  // Restoring by the constructor's save level also drops saves the metafile left open. It comes
  // before the deletions because it takes playback's objects out of the target, and GDI objects
  // should not be deleted while selected.
  RestoreDC(target_, targetSave_);
  DeleteDC(mapping_);
  for (const HGDIOBJ object : made_) DeleteObject(object);
}

void Playback::Place(const RECT& source, const RECT& rect) {
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  // Must run before the mapping is reset below: `rect` is in the target's logical units, and
  // `mapping_` still holds the target's original mapping here.
  LPtoDP(mapping_, corners, 2);
  const double width = double(source.right) - source.left;
  const double height = double(source.bottom) - source.top;
  // With a source from 100 to 300 filling pixels 50 to 150, the scale is 0.5 and the offset 50 -
  // 100 * 0.5 = 0, so 300 lands on 150. A source of no width gets scale 0, which puts everything
  // on the rect's first corner instead of dividing by zero.
  placeScaleX_ = width != 0 ? (double(corners[1].x) - corners[0].x) / width : 0;
  placeScaleY_ = height != 0 ? (double(corners[1].y) - corners[0].y) / height : 0;
  placeX_ = corners[0].x - source.left * placeScaleX_;
  placeY_ = corners[0].y - source.top * placeScaleY_;
  ::SetMapMode(mapping_, MM_TEXT);
  ::SetWindowOrgEx(mapping_, 0, 0, nullptr);
  ::SetViewportOrgEx(mapping_, 0, 0, nullptr);
  Remap();
}

// The mapping DC's logical-to-device mapping, then the placement.
void Playback::Remap() {
  POINT windowOrigin, viewportOrigin;
  SIZE windowExtent, viewportExtent;
  GetWindowOrgEx(mapping_, &windowOrigin);
  GetViewportOrgEx(mapping_, &viewportOrigin);
  GetWindowExtEx(mapping_, &windowExtent);
  GetViewportExtEx(mapping_, &viewportExtent);
  // Stays at one to one for MM_TEXT, and on both axes when either window extent is zero, which
  // avoids a division by zero.
  double x = 1, y = 1;
  if (GetMapMode(mapping_) != MM_TEXT && windowExtent.cx != 0 && windowExtent.cy != 0) {
    x = double(viewportExtent.cx) / windowExtent.cx;
    y = double(viewportExtent.cy) / windowExtent.cy;
  }
  scaleX_ = x * placeScaleX_;
  scaleY_ = y * placeScaleY_;
  // With window origin 10, window extent 100, viewport extent 200, viewport origin 0 and no
  // placement, x is 2 and the offset -20, so logical 60 maps to pixel 100.
  offsetX_ = (viewportOrigin.x - windowOrigin.x * x) * placeScaleX_ + placeX_;
  offsetY_ = (viewportOrigin.y - windowOrigin.y * y) * placeScaleY_ + placeY_;
}

// This and the setters below change the mapping DC and then call Remap; without that, Map would go
// on using the old scale and offset.
void Playback::SetMapMode(int mode) {
  ::SetMapMode(mapping_, mode);
  Remap();
}

void Playback::SetWindowOrg(int x, int y) {
  ::SetWindowOrgEx(mapping_, x, y, nullptr);
  Remap();
}

void Playback::SetWindowExt(int x, int y) {
  ::SetWindowExtEx(mapping_, x, y, nullptr);
  Remap();
}

void Playback::SetViewportOrg(int x, int y) {
  ::SetViewportOrgEx(mapping_, x, y, nullptr);
  Remap();
}

void Playback::SetViewportExt(int x, int y) {
  ::SetViewportExtEx(mapping_, x, y, nullptr);
  Remap();
}

void Playback::OffsetWindowOrg(int dx, int dy) {
  ::OffsetWindowOrgEx(mapping_, dx, dy, nullptr);
  Remap();
}

void Playback::OffsetViewportOrg(int dx, int dy) {
  ::OffsetViewportOrgEx(mapping_, dx, dy, nullptr);
  Remap();
}

POINT Playback::Map(double x, double y) const {
  return POINT{Clamped(x * scaleX_ + offsetX_), Clamped(y * scaleY_ + offsetY_)};
}

// The corners are sorted because a negative scale, as when an axis points up, swaps them.
RECT Playback::MapRect(LONG left, LONG top, LONG right, LONG bottom) const {
  const POINT a = Map(left, top);
  const POINT b = Map(right, bottom);
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A length takes the scale but not the offset, and loses its sign; Select puts a font height's
// sign back itself.
int Playback::MapWidth(LONG width) const { return Clamped(std::abs(width * scaleX_)); }

int Playback::MapHeight(LONG height) const { return Clamped(std::abs(height * scaleY_)); }

// The count is what MayRefuse tests, and PlayRecord stops calling handlers once it reaches the
// limit.
void Playback::Refused(TMetafileGuard guard) {
  Refuse(guard);
  ++refused_;
}

// Discards whatever entries the table held before.
void Playback::SizeTable(std::size_t size) { table_.assign(size, std::nullopt); }

int Playback::FreeEntry() const {
  for (std::size_t i = 0; i < table_.size(); ++i)
    if (!table_[i]) return int(i);
  return -1;
}

// An entry already in use is overwritten; a brush it held stays in `made_` until playback ends.
bool Playback::Store(std::size_t entry, Entry value) {
  if (entry >= table_.size()) return false;
  table_[entry] = std::move(value);
  return true;
}

bool Playback::StorePen(std::size_t entry, const LOGPEN& pen) {
  Entry e;
  e.kind = Kind::kPen;
  e.pen = pen;
  return Store(entry, e);
}

bool Playback::StoreBrush(std::size_t entry, const LOGBRUSH& brush) {
  return StoreMadeBrush(entry, Keep(CreateBrushIndirect(&brush)));
}

bool Playback::StorePatternBrush(std::size_t entry, const BITMAPINFO* info, const BYTE* bits, UINT usage) {
  // The bitmap is kept as well as the brush, so a pattern brush uses two places of the limit on
  // made objects.
  const HGDIOBJ pattern = Keep(CreateDIBitmap(target_, &info->bmiHeader, CBM_INIT, bits, info, usage));
  return StoreMadeBrush(entry, pattern != 0 ? Keep(CreatePatternBrush(HBITMAP(pattern))) : 0);
}

bool Playback::StoreMadeBrush(std::size_t entry, HGDIOBJ brush) {
  // A failed brush still takes its entry; otherwise FreeEntry would hand the same index to the
  // next object and later selections would be off by one.
  if (brush == 0) return StorePlaceholder(entry);
  Entry e;
  e.kind = Kind::kBrush;
  e.brush = HBRUSH(brush);
  return Store(entry, e);
}

bool Playback::StoreFont(std::size_t entry, const LOGFONTW& font) {
  Entry e;
  e.kind = Kind::kFont;
  e.font = font;
  return Store(entry, e);
}

bool Playback::StorePlaceholder(std::size_t entry) { return Store(entry, Entry{}); }

// Takes ownership in both cases: past the limit the object is deleted at once, and the caller sees
// 0 as if creation had failed.
HGDIOBJ Playback::Keep(HGDIOBJ object) {
  if (object == 0) return 0;
  if (made_.size() >= kMaxMadeObjects) {
    DeleteObject(object);
    return 0;
  }
  made_.push_back(object);
  return object;
}

// Pens and fonts are made at the target's size when they are selected, as
// the mapping then stands.
bool Playback::Select(std::size_t entry) {
  if (entry >= table_.size() || !table_[entry]) return false;
  const Entry& e = *table_[entry];
  HGDIOBJ object = 0;
  switch (e.kind) {
    case Kind::kPen: {
      // Width 0 stays 0, GDI's one-pixel pen. Others are held to at least 1, so a width of 3 at
      // scale 0.1 does not round down to 0.
      const int width = e.pen.lopnWidth.x == 0 ? 0 : std::clamp(MapWidth(e.pen.lopnWidth.x), 1, kMaxPenWidth);
      object = Keep(CreatePen(int(e.pen.lopnStyle & PS_STYLE_MASK), width, e.pen.lopnColor));
      break;
    }
    case Kind::kFont: {
      LOGFONTW font = e.font;
      const int height = std::min(MapHeight(font.lfHeight), kMaxFontHeight);
      // The sign is kept because GDI reads a negative height as character height and a positive
      // one as cell height: -12 at scale 2 becomes -24.
      font.lfHeight = font.lfHeight < 0 ? -height : height;
      font.lfWidth = std::min(MapWidth(font.lfWidth), kMaxFontHeight);
      object = Keep(CreateFontIndirectW(&font));
      break;
    }
    case Kind::kBrush:
      object = e.brush;
      break;
    case Kind::kPlaceholder:
      // Counts as success, and the target keeps the object it had selected.
      return true;
  }
  return object != 0 && SelectObject(target_, object) != 0;
}

bool Playback::Delete(std::size_t entry) {
  if (entry >= table_.size() || !table_[entry]) return false;
  // Frees the table entry alone. A brush may still be selected in the target or in one of its
  // saved states, so its deletion waits for the destructor.
  table_[entry].reset();
  return true;
}

// Both DCs are saved together, so one relative level in Restore means the same state on each.
void Playback::Save() {
  SaveDC(target_);
  SaveDC(mapping_);
  ++saves_;
}

bool Playback::Restore(int relative) {
  // With two saves open, -1 and -2 are accepted and -3 is refused, since it would reach the
  // constructor's own save of the target.
  if (relative >= 0 || -relative > saves_) return false;
  RestoreDC(target_, relative);
  RestoreDC(mapping_, relative);
  saves_ += relative;
  // The mapping DC may have gone back to another mapping, so the scale and offset are derived
  // anew.
  Remap();
  return true;
}

// The order of the reads is the order of the bytes in the record, since each read moves the reader
// on.
void ReadFontStyle(RecordReader& in, LOGFONTW& font) {
  font.lfItalic = in.U8();
  font.lfUnderline = in.U8();
  font.lfStrikeOut = in.U8();
  font.lfCharSet = in.U8();
  font.lfOutPrecision = in.U8();
  font.lfClipPrecision = in.U8();
  font.lfQuality = in.U8();
  font.lfPitchAndFamily = in.U8();
}

// Enhanced metafile records: each a 32-bit type, a 32-bit size in bytes
// (the 8 bytes of both included) and the parameters, 32-bit fields unless
// a record's name says 16; offsets inside a record count from its start.
// The first record is the header, the last EMR_EOF.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi/bitmaps/DibInfoBlock.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/Playback.h"
#include "platform/metafile/RecordReader.h"
#include "platform/text/Text.h"

namespace {

constexpr DWORD kHeaderRecord = 1;
constexpr DWORD kEndRecord = 14;
constexpr std::size_t kRecordHeaderBytes = 8;
// Stock objects are named by this bit and their GetStockObject index.
constexpr DWORD kStockObject = 0x80000000;
// The pen type bits of an extended pen's style, and the type of a cosmetic pen.
constexpr DWORD kPenTypeMask = 0x000F0000;
constexpr DWORD kCosmeticPen = 0x00000000;

POINT ReadPoint(Playback& play, RecordReader& in) {
  const LONG x = in.S32();
  const LONG y = in.S32();
  return play.Map(x, y);
}

RECT ReadRect(Playback& play, RecordReader& in) {
  const LONG left = in.S32(), top = in.S32(), right = in.S32(), bottom = in.S32();
  return play.MapRect(left, top, right, bottom);
}

// `count` points of two 32-bit or two 16-bit coordinates.
std::vector<POINT> ReadPoints(Playback& play, RecordReader& in, std::size_t count, bool small) {
  const std::size_t bytes = small ? 4 : 8;
  if (count > in.Remaining() / bytes) {
    in.Skip(in.Remaining() + 1);
    return {};
  }
  std::vector<POINT> points(count);
  for (POINT& p : points) {
    const LONG x = small ? in.S16() : in.S32();
    const LONG y = small ? in.S16() : in.S32();
    p = play.Map(x, y);
  }
  return points;
}

// A DC setting from one 32-bit parameter, or from a colour.
template <auto set>
bool DcField(Playback& play, RecordReader& in) {
  const DWORD value = in.U32();
  return Ok(in) && (set(play.Target(), value), true);
}

template <auto set>
bool DcColor(Playback& play, RecordReader& in) {
  const COLORREF color = in.U32() & 0x00FFFFFF;
  return Ok(in) && (set(play.Target(), color), true);
}

bool MapModeRecord(Playback& play, RecordReader& in) {
  const DWORD mode = in.U32();
  return Ok(in) && (play.SetMapMode(int(mode)), true);
}

template <void (Playback::*set)(int, int)>
bool Mapping(Playback& play, RecordReader& in) {
  const LONG x = in.S32(), y = in.S32();
  if (!Ok(in)) return false;
  (play.*set)(x, y);
  return true;
}

// The bounds, the number of points, the points; `small` for the 16-bit forms.
template <bool small, BOOL (*draw)(HDC, const POINT*, int)>
bool Poly(Playback& play, RecordReader& in) {
  in.Skip(16);
  const DWORD count = in.U32();
  const std::vector<POINT> points = ReadPoints(play, in, count, small);
  if (!Ok(in)) return false;
  draw(play.Target(), points.data(), int(points.size()));
  return true;
}

BOOL BezierCurve(HDC dc, const POINT* points, int count) { return PolyBezier(dc, points, DWORD(count)); }

// The "To" forms start at the current position and leave it at their end.
BOOL LinesFromCurrent(HDC dc, const POINT* points, int count) {
  for (int i = 0; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  return TRUE;
}

BOOL BezierFromCurrent(HDC dc, const POINT* points, int count) {
  if (count <= 0) return FALSE;
  std::vector<POINT> path(1);
  GetCurrentPositionEx(dc, &path[0]);
  path.insert(path.end(), points, points + count);
  const BOOL drawn = PolyBezier(dc, path.data(), DWORD(path.size()));
  MoveToEx(dc, path.back().x, path.back().y, nullptr);
  return drawn;
}

// The bounds, the number of polygons, the number of points, the count of
// each polygon, the points.
template <bool small, bool closed>
bool PolyPoly(Playback& play, RecordReader& in) {
  in.Skip(16);
  const DWORD polygons = in.U32();
  const DWORD total = in.U32();
  if (polygons > in.Remaining() / 4) return false;
  std::vector<INT> counts(polygons);
  std::size_t sum = 0;
  for (INT& c : counts) {
    c = INT(std::min<DWORD>(in.U32(), total));
    sum += std::size_t(c);
  }
  if (sum != total) return false;
  const std::vector<POINT> points = ReadPoints(play, in, total, small);
  if (!Ok(in)) return false;
  if (closed) {
    PolyPolygon(play.Target(), points.data(), counts.data(), int(counts.size()));
  } else {
    std::size_t first = 0;
    for (const INT c : counts) {
      Polyline(play.Target(), points.data() + first, c);
      first += std::size_t(c);
    }
  }
  return true;
}

template <BOOL (*draw)(HDC, int, int, int, int)>
bool Box(Playback& play, RecordReader& in) {
  const RECT r = ReadRect(play, in);
  return Ok(in) && (draw(play.Target(), r.left, r.top, r.right, r.bottom), true);
}

template <BOOL (*draw)(HDC, int, int, int, int, int, int, int, int)>
bool ArcLike(Playback& play, RecordReader& in) {
  const RECT r = ReadRect(play, in);
  const POINT s = ReadPoint(play, in);
  const POINT e = ReadPoint(play, in);
  return Ok(in) && (draw(play.Target(), r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y), true);
}

template <int (*clip)(HDC, int, int, int, int)>
bool Clip(Playback& play, RecordReader& in) {
  const RECT r = ReadRect(play, in);
  return Ok(in) && (clip(play.Target(), r.left, r.top, r.right, r.bottom), true);
}

bool SelectRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  if (!Ok(in)) return false;
  if ((entry & kStockObject) == 0) return play.Select(entry);
  const HGDIOBJ stock = GetStockObject(int(entry & ~kStockObject));
  return stock != 0 && SelectObject(play.Target(), stock) != 0;
}

// Entry, style, width (x; y unused), colour.
bool CreatePenRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  LOGPEN pen;
  pen.lopnStyle = in.U32();
  pen.lopnWidth.x = in.S32();
  pen.lopnWidth.y = in.S32();
  pen.lopnColor = in.U32() & 0x00FFFFFF;
  return Ok(in) && play.StorePen(entry, pen);
}

// Entry, four offsets and sizes of an optional DIB, then style, width,
// brush style, colour, hatch, style entries.
bool ExtCreatePenRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  in.Skip(16);
  LOGPEN pen;
  pen.lopnStyle = in.U32();
  // A cosmetic pen is one pixel wide at any scale.
  const LONG width = in.S32();
  pen.lopnWidth.x = (pen.lopnStyle & kPenTypeMask) == kCosmeticPen ? 0 : width;
  in.U32();
  pen.lopnColor = in.U32() & 0x00FFFFFF;
  return Ok(in) && play.StorePen(entry, pen);
}

bool CreateBrushRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  const DWORD style = in.U32();
  const COLORREF color = in.U32() & 0x00FFFFFF;
  const DWORD hatch = in.U32();
  return Ok(in) && play.StoreBrush(entry, LOGBRUSH{style, color, hatch});
}

// The DIB named by an offset and size of its BITMAPINFO and of its rows.
struct DibRef {
  DibInfoBlock info;
  const BYTE* bits = nullptr;
};

bool ReadDibRef(RecordReader& in, UINT usage, DWORD infoOffset, DWORD infoSize, DWORD bitsOffset,
                DWORD bitsSize, DibRef& out) {
  const BYTE* info = in.At(infoOffset, infoSize);
  out.bits = in.At(bitsOffset, bitsSize);
  return info != nullptr && out.bits != nullptr && out.info.Read(info, infoSize, usage) &&
         out.info.ImageSize() <= bitsSize;
}

// Entry, usage, offset and size of the BITMAPINFO, offset and size of the rows.
bool CreateDibBrushRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  const DWORD usage = in.U32();
  const DWORD infoOffset = in.U32(), infoSize = in.U32(), bitsOffset = in.U32(), bitsSize = in.U32();
  DibRef dib;
  if (!Ok(in) || !ReadDibRef(in, usage, infoOffset, infoSize, bitsOffset, bitsSize, dib)) {
    play.StorePlaceholder(entry);
    return false;
  }
  return play.StorePatternBrush(entry, dib.info.Info(), dib.bits, usage);
}

// Entry, then a LOGFONTW: five 32-bit fields, eight bytes, 32 UTF-16 units.
bool CreateFontRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  LOGFONTW font;
  font.lfHeight = in.S32();
  font.lfWidth = in.S32();
  font.lfEscapement = in.S32();
  font.lfOrientation = in.S32();
  font.lfWeight = in.S32();
  ReadFontStyle(in, font);
  for (int i = 0; i < LF_FACESIZE; ++i) font.lfFaceName[i] = in.U16();
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  return Ok(in) && play.StoreFont(entry, font);
}

bool Placeholder(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  return Ok(in) && play.StorePlaceholder(entry);
}

// The bounds, graphics mode, two scales, then the text: reference point,
// character count, string offset, options, rectangle, advances offset.
template <bool wide>
bool ExtTextOutRecord(Playback& play, RecordReader& in) {
  in.Skip(28);
  const POINT at = ReadPoint(play, in);
  const DWORD count = in.U32();
  const DWORD textOffset = in.U32();
  const DWORD options = in.U32();
  const RECT rect = ReadRect(play, in);
  const DWORD advancesOffset = in.U32();
  const std::size_t unit = wide ? 2 : 1;
  const BYTE* text = count <= 0x10000 ? in.At(textOffset, count * unit) : nullptr;
  if (!Ok(in) || text == nullptr) return false;
  std::vector<INT> dx;
  if (const BYTE* advances = advancesOffset != 0 ? in.At(advancesOffset, std::size_t(count) * 4) : nullptr) {
    for (DWORD i = 0; i < count; ++i) dx.push_back(play.MapWidth(le::GetI32(advances + 4 * i)));
  }
  const RECT* clip = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0 ? &rect : nullptr;
  const INT* advances = dx.empty() ? nullptr : dx.data();
  if constexpr (wide) {
    std::u16string units(count, u'\0');
    for (DWORD i = 0; i < count; ++i) units[i] = le::Get16(text + 2 * i);
    ExtTextOutW(play.Target(), at.x, at.y, options, clip, units.data(), count, advances);
  } else {
    ExtTextOutA(play.Target(), at.x, at.y, options, clip, reinterpret_cast<const char*>(text), count,
                advances);
  }
  return true;
}

// The bounds; target x, y; source x, y, width, height; the DIB's offsets
// and sizes; usage; rop; target width, height.
bool StretchDibitsRecord(Playback& play, RecordReader& in) {
  in.Skip(16);
  const LONG x = in.S32(), y = in.S32(), sx = in.S32(), sy = in.S32(), sw = in.S32(), sh = in.S32();
  const DWORD infoOffset = in.U32(), infoSize = in.U32(), bitsOffset = in.U32(), bitsSize = in.U32();
  const DWORD usage = in.U32(), rop = in.U32();
  const LONG w = in.S32(), h = in.S32();
  DibRef dib;
  if (!Ok(in) || !ReadDibRef(in, usage, infoOffset, infoSize, bitsOffset, bitsSize, dib)) return false;
  const POINT a = play.Map(x, y), b = play.Map(double(x) + w, double(y) + h);
  StretchDIBits(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, sx, sy, sw, sh, dib.bits, dib.info.Info(),
                usage, rop);
  return true;
}

// The bounds; target x, y, width, height; rop; source x, y; the source's
// transform (24 bytes) and background colour; usage; the DIB's offsets and
// sizes; for EMR_STRETCHBLT the source width and height. Without a DIB
// the record paints the brush.
template <bool stretch>
bool BltRecord(Playback& play, RecordReader& in) {
  in.Skip(16);
  const LONG x = in.S32(), y = in.S32(), w = in.S32(), h = in.S32();
  const DWORD rop = in.U32();
  const LONG sx = in.S32(), sy = in.S32();
  in.Skip(28);
  const DWORD usage = in.U32();
  const DWORD infoOffset = in.U32(), infoSize = in.U32(), bitsOffset = in.U32(), bitsSize = in.U32();
  const LONG sw = stretch ? in.S32() : w, sh = stretch ? in.S32() : h;
  if (!Ok(in)) return false;
  const POINT a = play.Map(x, y), b = play.Map(double(x) + w, double(y) + h);
  if (infoSize == 0) return PatBlt(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, rop) != FALSE;
  DibRef dib;
  if (!ReadDibRef(in, usage, infoOffset, infoSize, bitsOffset, bitsSize, dib)) return false;
  StretchDIBits(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, sx, sy, sw, sh, dib.bits, dib.info.Info(),
                usage, rop);
  return true;
}

const RecordKind kRecords[] = {
    {2, Poly<false, BezierCurve>},
    {3, Poly<false, Polygon>},
    {4, Poly<false, Polyline>},
    {5, Poly<false, BezierFromCurrent>},
    {6, Poly<false, LinesFromCurrent>},
    {7, PolyPoly<false, false>},
    {8, PolyPoly<false, true>},
    {9, Mapping<&Playback::SetWindowExt>},
    {10, Mapping<&Playback::SetWindowOrg>},
    {11, Mapping<&Playback::SetViewportExt>},
    {12, Mapping<&Playback::SetViewportOrg>},
    {15,
     [](Playback& p, RecordReader& in) {
       const POINT at = ReadPoint(p, in);
       const COLORREF c = in.U32() & 0x00FFFFFF;
       return Ok(in) && (SetPixel(p.Target(), at.x, at.y, c), true);
     }},
    {17, MapModeRecord},
    {18, DcField<SetBkMode>},
    {19, DcField<SetPolyFillMode>},
    {20, DcField<SetROP2>},
    {21, DcField<SetStretchBltMode>},
    {22, DcField<SetTextAlign>},
    {24, DcColor<SetTextColor>},
    {25, DcColor<SetBkColor>},
    {27,
     [](Playback& p, RecordReader& in) {
       const POINT at = ReadPoint(p, in);
       return Ok(in) && MoveToEx(p.Target(), at.x, at.y, nullptr);
     }},
    {29, Clip<ExcludeClipRect>},
    {30, Clip<IntersectClipRect>},
    {33,
     [](Playback& p, RecordReader&) {
       p.Save();
       return true;
     }},
    {34,
     [](Playback& p, RecordReader& in) {
       const LONG n = in.S32();
       return Ok(in) && p.Restore(n);
     }},
    {37, SelectRecord},
    {38, CreatePenRecord},
    {39, CreateBrushRecord},
    {40,
     [](Playback& p, RecordReader& in) {
       const DWORD e = in.U32();
       return Ok(in) && p.Delete(e);
     }},
    {42, Box<Ellipse>},
    {43, Box<Rectangle>},
    {44,
     [](Playback& p, RecordReader& in) {
       const RECT r = ReadRect(p, in);
       const LONG w = in.S32(), h = in.S32();
       return Ok(in) &&
              RoundRect(p.Target(), r.left, r.top, r.right, r.bottom, p.MapWidth(w), p.MapHeight(h));
     }},
    {45, ArcLike<Arc>},
    {46, ArcLike<Chord>},
    {47, ArcLike<Pie>},
    {49, Placeholder},  // a palette: colours are true here
    {54,
     [](Playback& p, RecordReader& in) {
       const POINT at = ReadPoint(p, in);
       return Ok(in) && LineTo(p.Target(), at.x, at.y);
     }},
    {76, BltRecord<false>},
    {77, BltRecord<true>},
    {81, StretchDibitsRecord},
    {82, CreateFontRecord},
    {83, ExtTextOutRecord<false>},
    {84, ExtTextOutRecord<true>},
    {85, Poly<true, BezierCurve>},
    {86, Poly<true, Polygon>},
    {87, Poly<true, Polyline>},
    {88, Poly<true, BezierFromCurrent>},
    {89, Poly<true, LinesFromCurrent>},
    {90, PolyPoly<true, false>},
    {91, PolyPoly<true, true>},
    {94, CreateDibBrushRecord},
    {95, ExtCreatePenRecord},
};

// A coordinate held to what a LONG can take: a header may state any frame.
LONG ToLong(double value) {
  return LONG(
      std::clamp(value, double(std::numeric_limits<LONG>::min()), double(std::numeric_limits<LONG>::max())));
}

// The header frame in reference-device pixels; the bounds when the frame
// is empty.
RECT FrameInPixels(const ENHMETAHEADER& h) {
  const auto pixels = [](LONG hundredths, LONG pixelsAcross, LONG millimetres) {
    return millimetres > 0 ? ToLong(double(hundredths) * pixelsAcross / (millimetres * 100.0)) : hundredths;
  };
  const RECT frame{pixels(h.rclFrame.left, h.szlDevice.cx, h.szlMillimeters.cx),
                   pixels(h.rclFrame.top, h.szlDevice.cy, h.szlMillimeters.cy),
                   pixels(h.rclFrame.right, h.szlDevice.cx, h.szlMillimeters.cx),
                   pixels(h.rclFrame.bottom, h.szlDevice.cy, h.szlMillimeters.cy)};
  if (frame.right > frame.left && frame.bottom > frame.top) return frame;
  return RECT{h.rclBounds.left, h.rclBounds.top, ToLong(h.rclBounds.right + 1.0),
              ToLong(h.rclBounds.bottom + 1.0)};
}

}  // namespace

bool IsEnhancedMetafile(const BYTE* bytes, std::size_t size) {
  if (bytes == nullptr || size < kEnhMetaHeaderSize) return false;
  const DWORD headerSize = le::Get32(bytes + 4), total = le::Get32(bytes + 48);
  return le::Get32(bytes) == kHeaderRecord && le::Get32(bytes + 40) == ENHMETA_SIGNATURE &&
         headerSize >= kEnhMetaHeaderSize && headerSize % 4 == 0 && headerSize <= total && total <= size;
}

ENHMETAHEADER ReadEnhancedHeader(const BYTE* bytes) {
  RecordReader in(bytes, kEnhMetaHeaderSize);
  ENHMETAHEADER h;
  h.iType = in.U32();
  h.nSize = in.U32();
  for (RECT* r : {&h.rclBounds, &h.rclFrame}) *r = RECT{in.S32(), in.S32(), in.S32(), in.S32()};
  h.dSignature = in.U32();
  h.nVersion = in.U32();
  h.nBytes = in.U32();
  h.nRecords = in.U32();
  h.nHandles = in.U16();
  h.sReserved = in.U16();
  h.nDescription = in.U32();
  h.offDescription = in.U32();
  h.nPalEntries = in.U32();
  h.szlDevice = SIZE{in.S32(), in.S32()};
  h.szlMillimeters = SIZE{in.S32(), in.S32()};
  return h;
}

bool PlayEnhancedMetafile(HDC dc, const BYTE* bytes, std::size_t size, const RECT& rect,
                          PlaybackCounts* counts) {
  if (!IsEnhancedMetafile(bytes, size)) return false;
  const ENHMETAHEADER header = ReadEnhancedHeader(bytes);
  size = header.nBytes;
  Playback play(dc);
  if (!play.Ready()) return false;
  play.Place(FrameInPixels(header), rect);
  play.SizeTable(header.nHandles);
  PlaybackCounts tally;
  std::size_t at = header.nSize;
  bool ended = false;
  while (!ended && size - at >= kRecordHeaderBytes) {
    const DWORD type = le::Get32(bytes + at);
    const DWORD length = le::Get32(bytes + at + 4);
    if (length < kRecordHeaderBytes || length % 4 != 0 || length > size - at) return false;
    RecordReader in(bytes + at, length);
    in.Skip(kRecordHeaderBytes);
    at += length;
    if (type == kEndRecord) {
      ended = true;
      continue;
    }
    PlayRecord(kRecords, type, play, in, tally);
  }
  if (counts != nullptr) *counts = tally;
  return true;
}

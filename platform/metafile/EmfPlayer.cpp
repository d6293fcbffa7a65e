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

// A record's object stored in the entry it names, which the table must hold.
bool Stored(bool stored) {
  Require(stored, TMetafileGuard::Objects, "an entry past the object table");
  return true;
}

POINT ReadPoint(Playback& play, RecordReader& in) {
  const LONG x = in.I32();
  const LONG y = in.I32();
  return play.Map(x, y);
}

RECT ReadRect(Playback& play, RecordReader& in) {
  const LONG left = in.I32(), top = in.I32(), right = in.I32(), bottom = in.I32();
  return play.MapRect(left, top, right, bottom);
}

// `count` points of two 32-bit or two 16-bit coordinates.
std::vector<POINT> ReadPoints(Playback& play, RecordReader& in, std::size_t count, bool small) {
  in.NeedEach(count, small ? 4 : 8, TMetafileGuard::Cut);
  std::vector<POINT> points(count);
  for (POINT& p : points) {
    const LONG x = small ? in.I16() : in.I32();
    const LONG y = small ? in.I16() : in.I32();
    p = play.Map(x, y);
  }
  return points;
}

// A DC setting from one 32-bit parameter, or from a colour.
template <auto set>
bool DcField(Playback& play, RecordReader& in) {
  set(play.Target(), in.U32());
  return true;
}

template <auto set>
bool DcColor(Playback& play, RecordReader& in) {
  set(play.Target(), in.U32() & 0x00FFFFFF);
  return true;
}

bool MapModeRecord(Playback& play, RecordReader& in) {
  play.SetMapMode(int(in.U32()));
  return true;
}

template <void (Playback::*set)(int, int)>
bool Mapping(Playback& play, RecordReader& in) {
  const LONG x = in.I32(), y = in.I32();
  (play.*set)(x, y);
  return true;
}

// The bounds, the number of points, the points; `small` for the 16-bit forms.
template <bool small, BOOL (*draw)(HDC, const POINT*, int)>
bool Poly(Playback& play, RecordReader& in) {
  in.Skip(16);
  const DWORD count = in.U32();
  const std::vector<POINT> points = ReadPoints(play, in, count, small);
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
  in.NeedEach(polygons, 4, TMetafileGuard::Cut);
  std::vector<INT> counts(polygons);
  std::size_t sum = 0;
  for (INT& c : counts) {
    c = INT(std::min<DWORD>(in.U32(), total));
    sum += std::size_t(c);
  }
  Require(sum == total, TMetafileGuard::Counts, "counts that do not add up to the total");
  const std::vector<POINT> points = ReadPoints(play, in, total, small);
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
  draw(play.Target(), r.left, r.top, r.right, r.bottom);
  return true;
}

template <BOOL (*draw)(HDC, int, int, int, int, int, int, int, int)>
bool ArcLike(Playback& play, RecordReader& in) {
  const RECT r = ReadRect(play, in);
  const POINT s = ReadPoint(play, in);
  const POINT e = ReadPoint(play, in);
  draw(play.Target(), r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
  return true;
}

template <int (*clip)(HDC, int, int, int, int)>
bool Clip(Playback& play, RecordReader& in) {
  const RECT r = ReadRect(play, in);
  clip(play.Target(), r.left, r.top, r.right, r.bottom);
  return true;
}

bool SelectRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  if ((entry & kStockObject) == 0) {
    Require(play.Select(entry), TMetafileGuard::Objects, "no object to select");
    return true;
  }
  const HGDIOBJ stock = GetStockObject(int(entry & ~kStockObject));
  Require(stock != 0, TMetafileGuard::Objects, "no such stock object");
  return SelectObject(play.Target(), stock) != 0;
}

// Entry, style, width (x; y unused), colour.
bool CreatePenRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  LOGPEN pen;
  pen.lopnStyle = in.U32();
  pen.lopnWidth.x = in.I32();
  pen.lopnWidth.y = in.I32();
  pen.lopnColor = in.U32() & 0x00FFFFFF;
  return Stored(play.StorePen(entry, pen));
}

// Entry, four offsets and sizes of an optional DIB, then style, width,
// brush style, colour, hatch, style entries.
bool ExtCreatePenRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  in.Skip(16);
  LOGPEN pen;
  pen.lopnStyle = in.U32();
  // A cosmetic pen is one pixel wide at any scale.
  const LONG width = in.I32();
  pen.lopnWidth.x = (pen.lopnStyle & kPenTypeMask) == kCosmeticPen ? 0 : width;
  in.U32();
  pen.lopnColor = in.U32() & 0x00FFFFFF;
  return Stored(play.StorePen(entry, pen));
}

bool CreateBrushRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  const DWORD style = in.U32();
  const COLORREF color = in.U32() & 0x00FFFFFF;
  const DWORD hatch = in.U32();
  return Stored(play.StoreBrush(entry, LOGBRUSH{style, color, hatch}));
}

// The DIB named by an offset and size of its BITMAPINFO and of its rows.
struct DibRef {
  DibInfoBlock info;
  const BYTE* bits = nullptr;
};

void ReadDibRef(const RecordReader& in, UINT usage, DWORD infoOffset, DWORD infoSize, DWORD bitsOffset,
                DWORD bitsSize, DibRef& out) {
  const BYTE* info = in.At(infoOffset, infoSize);
  out.bits = in.At(bitsOffset, bitsSize);
  Require(info != nullptr && out.bits != nullptr && out.info.Read(info, infoSize, usage) &&
              out.info.ImageSize() <= bitsSize,
          TMetafileGuard::Dib, "no sound DIB in the record");
}

// Entry, usage, offset and size of the BITMAPINFO, offset and size of the
// rows. A refused record leaves a placeholder in its entry (entry 0 when
// the record is cut before it).
bool CreateDibBrushRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.Left() >= 4 ? in.U32() : 0;
  DibRef dib;
  DWORD usage = 0;
  try {
    usage = in.U32();
    const DWORD infoOffset = in.U32(), infoSize = in.U32(), bitsOffset = in.U32(), bitsSize = in.U32();
    ReadDibRef(in, usage, infoOffset, infoSize, bitsOffset, bitsSize, dib);
  } catch (const EMetafileFormat&) {
    play.StorePlaceholder(entry);
    throw;
  }
  return Stored(play.StorePatternBrush(entry, dib.info.Info(), dib.bits, usage));
}

// Entry, then a LOGFONTW: five 32-bit fields, eight bytes, 32 UTF-16 units.
bool CreateFontRecord(Playback& play, RecordReader& in) {
  const DWORD entry = in.U32();
  LOGFONTW font;
  font.lfHeight = in.I32();
  font.lfWidth = in.I32();
  font.lfEscapement = in.I32();
  font.lfOrientation = in.I32();
  font.lfWeight = in.I32();
  ReadFontStyle(in, font);
  for (int i = 0; i < LF_FACESIZE; ++i) font.lfFaceName[i] = in.U16();
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  return Stored(play.StoreFont(entry, font));
}

bool Placeholder(Playback& play, RecordReader& in) { return Stored(play.StorePlaceholder(in.U32())); }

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
  Require(text != nullptr, TMetafileGuard::Text, "a text outside the record");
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
  const LONG x = in.I32(), y = in.I32(), sx = in.I32(), sy = in.I32(), sw = in.I32(), sh = in.I32();
  const DWORD infoOffset = in.U32(), infoSize = in.U32(), bitsOffset = in.U32(), bitsSize = in.U32();
  const DWORD usage = in.U32(), rop = in.U32();
  const LONG w = in.I32(), h = in.I32();
  DibRef dib;
  ReadDibRef(in, usage, infoOffset, infoSize, bitsOffset, bitsSize, dib);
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
  const LONG x = in.I32(), y = in.I32(), w = in.I32(), h = in.I32();
  const DWORD rop = in.U32();
  const LONG sx = in.I32(), sy = in.I32();
  in.Skip(28);
  const DWORD usage = in.U32();
  const DWORD infoOffset = in.U32(), infoSize = in.U32(), bitsOffset = in.U32(), bitsSize = in.U32();
  const LONG sw = stretch ? in.I32() : w, sh = stretch ? in.I32() : h;
  const POINT a = play.Map(x, y), b = play.Map(double(x) + w, double(y) + h);
  if (infoSize == 0) return PatBlt(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, rop) != FALSE;
  DibRef dib;
  ReadDibRef(in, usage, infoOffset, infoSize, bitsOffset, bitsSize, dib);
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
       SetPixel(p.Target(), at.x, at.y, in.U32() & 0x00FFFFFF);
       return true;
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
       return MoveToEx(p.Target(), at.x, at.y, nullptr) != FALSE;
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
       Require(p.Restore(in.I32()), TMetafileGuard::Restore, "no save of the metafile's to restore");
       return true;
     }},
    {37, SelectRecord},
    {38, CreatePenRecord},
    {39, CreateBrushRecord},
    {40,
     [](Playback& p, RecordReader& in) {
       Require(p.Delete(in.U32()), TMetafileGuard::Objects, "no object to delete");
       return true;
     }},
    {42, Box<Ellipse>},
    {43, Box<Rectangle>},
    {44,
     [](Playback& p, RecordReader& in) {
       const RECT r = ReadRect(p, in);
       const LONG w = in.I32(), h = in.I32();
       return RoundRect(p.Target(), r.left, r.top, r.right, r.bottom, p.MapWidth(w), p.MapHeight(h)) != FALSE;
     }},
    {45, ArcLike<Arc>},
    {46, ArcLike<Chord>},
    {47, ArcLike<Pie>},
    {49, Placeholder},  // a palette: colours are true here
    {54,
     [](Playback& p, RecordReader& in) {
       const POINT at = ReadPoint(p, in);
       return LineTo(p.Target(), at.x, at.y) != FALSE;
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

// The header record: type 1, its size (whole words, at least the fields
// read here), the bounds and frame, the signature, the version, then the
// size of the whole metafile, which the bytes must hold.
void CheckHeader(const BYTE* bytes, std::size_t size) {
  RecordReader in(bytes, size);
  in.Need(kEnhMetaHeaderSize, TMetafileGuard::Header);
  const DWORD type = in.U32(), headerSize = in.U32();
  in.Skip(32);
  const DWORD signature = in.U32();
  in.U32();
  const DWORD total = in.U32();
  Require(type == kHeaderRecord && signature == ENHMETA_SIGNATURE && headerSize >= kEnhMetaHeaderSize &&
              headerSize % 4 == 0 && headerSize <= total && total <= size,
          TMetafileGuard::Header, "no enhanced metafile header");
}

}  // namespace

bool IsEnhancedMetafile(const BYTE* bytes, std::size_t size) {
  TRefusal<TMetafileGuard>::Clear();
  return RefusedAsFalse<TMetafileGuard>([&] {
    CheckHeader(bytes, size);
    return true;
  });
}

ENHMETAHEADER ReadEnhancedHeader(const BYTE* bytes) {
  RecordReader in(bytes, kEnhMetaHeaderSize);
  ENHMETAHEADER h;
  h.iType = in.U32();
  h.nSize = in.U32();
  for (RECT* r : {&h.rclBounds, &h.rclFrame}) *r = RECT{in.I32(), in.I32(), in.I32(), in.I32()};
  h.dSignature = in.U32();
  h.nVersion = in.U32();
  h.nBytes = in.U32();
  h.nRecords = in.U32();
  h.nHandles = in.U16();
  h.sReserved = in.U16();
  h.nDescription = in.U32();
  h.offDescription = in.U32();
  h.nPalEntries = in.U32();
  h.szlDevice = SIZE{in.I32(), in.I32()};
  h.szlMillimeters = SIZE{in.I32(), in.I32()};
  return h;
}

bool PlayEnhancedMetafile(HDC dc, const BYTE* bytes, std::size_t size, const RECT& rect,
                          PlaybackCounts* counts) {
  TRefusal<TMetafileGuard>::Clear();
  return RefusedAsFalse<TMetafileGuard>([&] {
    CheckHeader(bytes, size);
    const ENHMETAHEADER header = ReadEnhancedHeader(bytes);
    Playback play(dc);
    if (!play.Ready()) return false;
    play.Place(FrameInPixels(header), rect);
    play.SizeTable(header.nHandles);
    PlaybackCounts tally;
    RecordReader records(bytes, header.nBytes, header.nSize);
    bool ended = false;
    while (!ended && records.Left() >= kRecordHeaderBytes) {
      const std::size_t at = records.Position();
      const DWORD type = records.U32();
      const DWORD length = records.U32();
      Require(
          length >= kRecordHeaderBytes && length % 4 == 0 && length <= records.Left() + kRecordHeaderBytes,
          TMetafileGuard::RecordSize, "a record past the end");
      records.Skip(length - kRecordHeaderBytes);
      RecordReader in(bytes + at, length, kRecordHeaderBytes);
      if (type == kEndRecord) {
        ended = true;
        continue;
      }
      PlayRecord(kRecords, type, play, in, tally);
    }
    if (counts != nullptr) *counts = tally;
    return true;
  });
}

// Windows metafile records: an 18-byte header, then records of a 32-bit
// size in 16-bit words, a 16-bit function number and the parameters, most
// of them 16-bit and in reverse order of the call's arguments.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/bitmaps/DibInfoBlock.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/Playback.h"
#include "platform/metafile/RecordReader.h"
#include "platform/text/Text.h"

namespace {

constexpr std::size_t kHeaderBytes = 18;
constexpr std::size_t kRecordHeaderBytes = 6;
// An object table larger than this is not believed.
constexpr std::size_t kMaxObjects = 4096;

POINT ReadPoint(RecordReader& in) {
  const SHORT y = in.S16();
  const SHORT x = in.S16();
  return POINT{x, y};
}

// Four shorts: bottom, right, top, left.
RECT ReadBox(RecordReader& in) {
  const SHORT bottom = in.S16(), right = in.S16(), top = in.S16(), left = in.S16();
  return RECT{left, top, right, bottom};
}

COLORREF ReadColor(RecordReader& in) { return in.U32() & 0x00FFFFFF; }

// Points as x, y pairs of shorts.
std::vector<POINT> ReadPoints(Playback& play, RecordReader& in, std::size_t count) {
  if (count * 4 > in.Remaining()) {
    in.Skip(count * 4);
    return {};
  }
  std::vector<POINT> points(count);
  for (POINT& p : points) {
    const SHORT x = in.S16();
    const SHORT y = in.S16();
    p = play.Map(x, y);
  }
  return points;
}

// A DC setting from one 16-bit parameter, or from a colour.
template <auto set>
bool DcWord(Playback& play, RecordReader& in) {
  const WORD value = in.U16();
  return Ok(in) && (set(play.Target(), value), true);
}

template <auto set>
bool DcColor(Playback& play, RecordReader& in) {
  const COLORREF color = ReadColor(in);
  return Ok(in) && (set(play.Target(), color), true);
}

bool MapModeRecord(Playback& play, RecordReader& in) {
  const WORD mode = in.U16();
  return Ok(in) && (play.SetMapMode(mode), true);
}

template <BOOL (*draw)(HDC, int, int, int, int)>
bool Box(Playback& play, RecordReader& in) {
  const RECT b = ReadBox(in);
  if (!Ok(in)) return false;
  const RECT r = play.MapRect(b.left, b.top, b.right, b.bottom);
  draw(play.Target(), r.left, r.top, r.right, r.bottom);
  return true;
}

template <BOOL (*draw)(HDC, int, int, int, int, int, int, int, int)>
bool ArcLike(Playback& play, RecordReader& in) {
  const POINT end = ReadPoint(in);
  const POINT start = ReadPoint(in);
  const RECT b = ReadBox(in);
  if (!Ok(in)) return false;
  const RECT r = play.MapRect(b.left, b.top, b.right, b.bottom);
  const POINT s = play.Map(start.x, start.y), e = play.Map(end.x, end.y);
  draw(play.Target(), r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
  return true;
}

template <BOOL (*draw)(HDC, const POINT*, int)>
bool Poly(Playback& play, RecordReader& in) {
  const WORD count = in.U16();
  const std::vector<POINT> points = ReadPoints(play, in, count);
  if (!Ok(in)) return false;
  draw(play.Target(), points.data(), int(points.size()));
  return true;
}

bool PolyPolygonRecord(Playback& play, RecordReader& in) {
  const WORD polygons = in.U16();
  std::vector<INT> counts;
  std::size_t total = 0;
  for (WORD i = 0; i < polygons && Ok(in); ++i) {
    counts.push_back(in.U16());
    total += std::size_t(counts.back());
  }
  const std::vector<POINT> points = ReadPoints(play, in, total);
  if (!Ok(in)) return false;
  PolyPolygon(play.Target(), points.data(), counts.data(), int(counts.size()));
  return true;
}

template <int (*clip)(HDC, int, int, int, int)>
bool Clip(Playback& play, RecordReader& in) {
  const RECT b = ReadBox(in);
  if (!Ok(in)) return false;
  const RECT r = play.MapRect(b.left, b.top, b.right, b.bottom);
  clip(play.Target(), r.left, r.top, r.right, r.bottom);
  return true;
}

template <void (Playback::*set)(int, int)>
bool Mapping(Playback& play, RecordReader& in) {
  const POINT p = ReadPoint(in);
  if (!Ok(in)) return false;
  (play.*set)(p.x, p.y);
  return true;
}

bool CreatePenRecord(Playback& play, RecordReader& in) {
  LOGPEN pen;
  pen.lopnStyle = in.U16();
  pen.lopnWidth.x = in.S16();
  pen.lopnWidth.y = in.S16();
  pen.lopnColor = ReadColor(in);
  const int entry = play.FreeEntry();
  return Ok(in) && entry >= 0 && play.StorePen(std::size_t(entry), pen);
}

bool CreateBrushRecord(Playback& play, RecordReader& in) {
  const WORD style = in.U16();
  const COLORREF color = ReadColor(in);
  const WORD hatch = in.U16();
  const int entry = play.FreeEntry();
  return Ok(in) && entry >= 0 && play.StoreBrush(std::size_t(entry), LOGBRUSH{style, color, hatch});
}

// The face name is 8-bit, up to 32 bytes, ended by a zero when shorter.
bool CreateFontRecord(Playback& play, RecordReader& in) {
  LOGFONTW font;
  font.lfHeight = in.S16();
  font.lfWidth = in.S16();
  font.lfEscapement = in.S16();
  font.lfOrientation = in.S16();
  font.lfWeight = in.S16();
  ReadFontStyle(in, font);
  const std::size_t faceBytes = std::min<std::size_t>(in.Remaining(), LF_FACESIZE);
  const BYTE* face = in.Take(faceBytes);
  for (std::size_t i = 0; face != nullptr && i < faceBytes && i + 1 < LF_FACESIZE && face[i] != 0; ++i)
    font.lfFaceName[i] = WCHAR(face[i]);
  const int entry = play.FreeEntry();
  return Ok(in) && entry >= 0 && play.StoreFont(std::size_t(entry), font);
}

bool Placeholder(Playback& play, RecordReader&) {
  const int entry = play.FreeEntry();
  return entry >= 0 && play.StorePlaceholder(std::size_t(entry));
}

// A text of `count` bytes, padded to a whole word.
const char* ReadText(RecordReader& in, std::size_t count) {
  return reinterpret_cast<const char*>(in.Take(count + (count & 1)));
}

bool TextOutRecord(Playback& play, RecordReader& in) {
  const WORD count = in.U16();
  const char* text = ReadText(in, count);
  const POINT at = ReadPoint(in);
  if (!Ok(in)) return false;
  const POINT p = play.Map(at.x, at.y);
  TextOutA(play.Target(), p.x, p.y, text, count);
  return true;
}

// y, x, count, options, the rectangle when an option names it, the text,
// then, when the record holds them, one 16-bit advance a byte.
bool ExtTextOutRecord(Playback& play, RecordReader& in) {
  const POINT at = ReadPoint(in);
  const WORD count = in.U16();
  const WORD options = in.U16();
  RECT rect{};
  const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
  if (hasRect) {
    const SHORT left = in.S16(), top = in.S16(), right = in.S16(), bottom = in.S16();
    rect = play.MapRect(left, top, right, bottom);
  }
  const char* text = ReadText(in, count);
  if (!Ok(in)) return false;
  std::vector<INT> dx;
  if (in.Remaining() >= std::size_t(count) * 2) {
    for (WORD i = 0; i < count; ++i) dx.push_back(play.MapWidth(in.S16()));
  }
  const POINT p = play.Map(at.x, at.y);
  ExtTextOutA(play.Target(), p.x, p.y, options, hasRect ? &rect : nullptr, text, count,
              dx.empty() ? nullptr : dx.data());
  return true;
}

struct Blit {
  DWORD rop = 0;
  POINT source;
  SIZE sourceSize;
  POINT target;
  SIZE targetSize;
};

// A packed DIB filling the rest of the record.
bool DrawDib(Playback& play, RecordReader& in, const Blit& blit, UINT usage) {
  DibInfoBlock dib;
  const std::size_t size = in.Remaining();
  const BYTE* bytes = in.Take(size);
  if (bytes == nullptr || !dib.Read(bytes, size, usage) || dib.ImageSize() > size - dib.InfoSize())
    return false;
  const POINT a = play.Map(blit.target.x, blit.target.y);
  const POINT b = play.Map(blit.target.x + blit.targetSize.cx, blit.target.y + blit.targetSize.cy);
  StretchDIBits(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, blit.source.x, blit.source.y,
                blit.sourceSize.cx, blit.sourceSize.cy, bytes + dib.InfoSize(), dib.Info(), usage, blit.rop);
  return true;
}

// rop, usage, source height, width, y, x, target height, width, y, x, DIB.
bool StretchDibRecord(Playback& play, RecordReader& in) {
  const DWORD rop = in.U32();
  const WORD usage = in.U16();
  const SHORT sh = in.S16(), sw = in.S16(), sy = in.S16(), sx = in.S16();
  const SHORT th = in.S16(), tw = in.S16(), ty = in.S16(), tx = in.S16();
  return Ok(in) && DrawDib(play, in, Blit{rop, {sx, sy}, {sw, sh}, {tx, ty}, {tw, th}}, usage);
}

bool PatBltRecord(Playback& play, const RecordReader& in, DWORD rop, POINT at, SIZE size) {
  if (!Ok(in)) return false;
  const POINT a = play.Map(at.x, at.y), b = play.Map(at.x + size.cx, at.y + size.cy);
  PatBlt(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, rop);
  return true;
}

// rop, source height, width, y, x, [a reserved word without a DIB,]
// target height, width, y, x, then the DIB.
bool DibStretchBltRecord(Playback& play, RecordReader& in) {
  const bool withDib = in.Remaining() > 22;
  const DWORD rop = in.U32();
  const SHORT sh = in.S16(), sw = in.S16(), sy = in.S16(), sx = in.S16();
  if (!withDib) in.Skip(2);
  const SHORT th = in.S16(), tw = in.S16(), ty = in.S16(), tx = in.S16();
  if (!withDib) return PatBltRecord(play, in, rop, POINT{tx, ty}, SIZE{tw, th});
  return Ok(in) && DrawDib(play, in, Blit{rop, {sx, sy}, {sw, sh}, {tx, ty}, {tw, th}}, DIB_RGB_COLORS);
}

// rop, source y, x, [reserved word without a DIB,] height, width, y, x, DIB.
bool DibBitBltRecord(Playback& play, RecordReader& in) {
  const bool withDib = in.Remaining() > 18;
  const DWORD rop = in.U32();
  const SHORT sy = in.S16(), sx = in.S16();
  if (!withDib) in.Skip(2);
  const SHORT h = in.S16(), w = in.S16(), ty = in.S16(), tx = in.S16();
  if (!withDib) return PatBltRecord(play, in, rop, POINT{tx, ty}, SIZE{w, h});
  return Ok(in) && DrawDib(play, in, Blit{rop, {sx, sy}, {w, h}, {tx, ty}, {w, h}}, DIB_RGB_COLORS);
}

bool PatBltRecordOf(Playback& play, RecordReader& in) {
  const DWORD rop = in.U32();
  const SHORT h = in.S16(), w = in.S16(), y = in.S16(), x = in.S16();
  return PatBltRecord(play, in, rop, POINT{x, y}, SIZE{w, h});
}

// style, usage, then a packed DIB (style BS_DIBPATTERNPT) for the pattern.
bool CreatePatternBrushRecord(Playback& play, RecordReader& in) {
  in.Skip(2);
  const WORD usage = in.U16();
  const int entry = play.FreeEntry();
  const std::size_t size = in.Remaining();
  const BYTE* bytes = in.Take(size);
  DibInfoBlock dib;
  if (!Ok(in) || entry < 0) return false;
  if (!dib.Read(bytes, size, usage) || dib.ImageSize() > size - dib.InfoSize()) {
    play.StorePlaceholder(std::size_t(entry));
    return false;
  }
  return play.StorePatternBrush(std::size_t(entry), dib.Info(), bytes + dib.InfoSize(), usage);
}

const RecordKind kRecords[] = {
    {0x0201, DcColor<SetBkColor>},
    {0x0102, DcWord<SetBkMode>},
    {0x0103, MapModeRecord},
    {0x0104, DcWord<SetROP2>},
    {0x0106, DcWord<SetPolyFillMode>},
    {0x0107, DcWord<SetStretchBltMode>},
    {0x0209, DcColor<SetTextColor>},
    {0x012E, DcWord<SetTextAlign>},
    {0x020B, Mapping<&Playback::SetWindowOrg>},
    {0x020C, Mapping<&Playback::SetWindowExt>},
    {0x020D, Mapping<&Playback::SetViewportOrg>},
    {0x020E, Mapping<&Playback::SetViewportExt>},
    {0x020F, Mapping<&Playback::OffsetWindowOrg>},
    {0x0211, Mapping<&Playback::OffsetViewportOrg>},
    {0x0213,
     [](Playback& p, RecordReader& in) {
       const POINT a = ReadPoint(in);
       const POINT d = p.Map(a.x, a.y);
       return Ok(in) && LineTo(p.Target(), d.x, d.y);
     }},
    {0x0214,
     [](Playback& p, RecordReader& in) {
       const POINT a = ReadPoint(in);
       const POINT d = p.Map(a.x, a.y);
       return Ok(in) && MoveToEx(p.Target(), d.x, d.y, nullptr);
     }},
    {0x0415, Clip<ExcludeClipRect>},
    {0x0416, Clip<IntersectClipRect>},
    {0x0817, ArcLike<Arc>},
    {0x081A, ArcLike<Pie>},
    {0x0830, ArcLike<Chord>},
    {0x0418, Box<Ellipse>},
    {0x041B, Box<Rectangle>},
    {0x061C,
     [](Playback& p, RecordReader& in) {
       const SHORT h = in.S16(), w = in.S16();
       const RECT b = ReadBox(in);
       if (!Ok(in)) return false;
       const RECT r = p.MapRect(b.left, b.top, b.right, b.bottom);
       RoundRect(p.Target(), r.left, r.top, r.right, r.bottom, p.MapWidth(w), p.MapHeight(h));
       return true;
     }},
    {0x041F,
     [](Playback& p, RecordReader& in) {
       const COLORREF c = ReadColor(in);
       const POINT a = ReadPoint(in);
       const POINT d = p.Map(a.x, a.y);
       return Ok(in) && (SetPixel(p.Target(), d.x, d.y, c), true);
     }},
    {0x001E,
     [](Playback& p, RecordReader&) {
       p.Save();
       return true;
     }},
    {0x0127,
     [](Playback& p, RecordReader& in) {
       const SHORT n = in.S16();
       return Ok(in) && p.Restore(n);
     }},
    {0x0324, Poly<Polygon>},
    {0x0325, Poly<Polyline>},
    {0x0538, PolyPolygonRecord},
    {0x0521, TextOutRecord},
    {0x0A32, ExtTextOutRecord},
    {0x012D,
     [](Playback& p, RecordReader& in) {
       const WORD e = in.U16();
       return Ok(in) && p.Select(e);
     }},
    {0x01F0,
     [](Playback& p, RecordReader& in) {
       const WORD e = in.U16();
       return Ok(in) && p.Delete(e);
     }},
    {0x02FA, CreatePenRecord},
    {0x02FC, CreateBrushRecord},
    {0x02FB, CreateFontRecord},
    {0x0142, CreatePatternBrushRecord},
    {0x00F7, Placeholder},  // a palette: colours are true here
    {0x06FF, Placeholder},  // a region
    {0x01F9, Placeholder},  // a pattern brush of the old bitmap form
    {0x0F43, StretchDibRecord},
    {0x0B41, DibStretchBltRecord},
    {0x0940, DibBitBltRecord},
    {0x061D, PatBltRecordOf},
};

// The header: type 1 (memory) or 2 (disk), 9 words, version 0x100 or
// 0x300, the size in words, the number of objects, the largest record,
// and a word not used.
bool ReadHeader(const BYTE* bytes, std::size_t size, std::size_t& objects) {
  if (bytes == nullptr || size < kHeaderBytes) return false;
  RecordReader in(bytes, size);
  const WORD type = in.U16(), headerWords = in.U16(), version = in.U16();
  in.U32();
  objects = in.U16();
  return (type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300) &&
         objects <= kMaxObjects;
}

}  // namespace

bool IsWindowsMetafile(const BYTE* bytes, std::size_t size) {
  std::size_t objects = 0;
  if (!ReadHeader(bytes, size, objects)) return false;
  const std::size_t bytesSaid = WindowsMetafileBytes(bytes);
  return bytesSaid >= kHeaderBytes && bytesSaid <= size;
}

// The header's size is counted in 16-bit words.
std::size_t WindowsMetafileBytes(const BYTE* bytes) { return std::size_t(le::Get32(bytes + 6)) * 2; }

bool PlayWindowsMetafile(HDC dc, const BYTE* bytes, std::size_t size, const PlaceableMetaHeader* box,
                         const RECT* rect, PlaybackCounts* counts) {
  std::size_t objects = 0;
  if (!ReadHeader(bytes, size, objects)) return false;
  Playback play(dc);
  if (!play.Ready()) return false;
  if (box != nullptr && rect != nullptr) {
    const int width = box->right - box->left, height = box->bottom - box->top;
    play.Place(RECT{0, 0, width, height}, *rect);
    play.SetMapMode(MM_ANISOTROPIC);
    play.SetWindowExt(width, height);
    play.SetViewportExt(width, height);
    play.SetWindowOrg(box->left, box->top);
  }
  play.SizeTable(objects);
  PlaybackCounts tally;
  std::size_t at = kHeaderBytes;
  bool ended = false;
  while (!ended && size - at >= kRecordHeaderBytes) {
    const std::size_t words = le::Get32(bytes + at);
    const WORD function = le::Get16(bytes + at + 4);
    if (words < 3 || words > (size - at) / 2) return false;
    RecordReader in(bytes + at + kRecordHeaderBytes, words * 2 - kRecordHeaderBytes);
    at += words * 2;
    if (function == 0) {
      ended = true;
      continue;
    }
    PlayRecord(kRecords, function, play, in, tally);
  }
  if (counts != nullptr) *counts = tally;
  return true;
}

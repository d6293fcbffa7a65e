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

// Nine 16-bit words, the count ReadHeader insists on. Playback starts its record reader at this
// offset, so the first record must follow directly.
constexpr std::size_t kHeaderBytes = 18;
// A 4-byte size and a 2-byte function number: 3 words, which is also the smallest size a record
// may claim.
constexpr std::size_t kRecordHeaderBytes = 6;
// An object table larger than this is not believed.
constexpr std::size_t kMaxObjects = 4096;

// The record holds y before x. The two reads are separate statements so that their order is fixed;
// swapped, they would mirror each point about the diagonal.
POINT ReadPoint(RecordReader& in) {
  const SHORT y = in.I16();
  const SHORT x = in.I16();
  return POINT{x, y};
}

// Four shorts: bottom, right, top, left.
RECT ReadBox(RecordReader& in) {
  // Declarators are initialised from left to right, so the order of the names here is the order in
  // which the words are read.
  const SHORT bottom = in.I16(), right = in.I16(), top = in.I16(), left = in.I16();
  return RECT{left, top, right, bottom};
}

// The top byte of a COLORREF can mark a palette index or a palette-matched colour. Masking it off
// leaves plain red, green and blue: 0x020000FF becomes 0x000000FF.
COLORREF ReadColor(RecordReader& in) { return in.U32() & 0x00FFFFFF; }

// The lowest free entry of the object table, where a record's object goes.
std::size_t FreeEntry(const Playback& play) {
  // A full table is reported as a negative number, so the sign is tested before the cast, which
  // would turn it into a huge index.
  const int entry = play.FreeEntry();
  Require(entry >= 0, TMetafileGuard::Objects, "no free entry in the object table");
  return std::size_t(entry);
}

// Points as x, y pairs of shorts.
std::vector<POINT> ReadPoints(Playback& play, RecordReader& in, std::size_t count) {
  // Each point takes two shorts, 4 bytes. The check stands before the allocation, so that a large
  // count in a short record is refused before memory is taken for it.
  in.NeedEach(count, 4, TMetafileGuard::Cut);
  std::vector<POINT> points(count);
  for (POINT& p : points) {
    const SHORT x = in.I16();
    const SHORT y = in.I16();
    // Here x comes first, unlike in ReadPoint. The points are mapped as they are stored, so
    // callers hand the vector to GDI as it is.
    p = play.Map(x, y);
  }
  return points;
}

// A DC setting from one 16-bit parameter, or from a colour.
template <auto set>
bool DcWord(Playback& play, RecordReader& in) {
  set(play.Target(), in.U16());
  // What `set` returns, the former setting or its failure value, is dropped; the record answers
  // true either way.
  return true;
}

template <auto set>
bool DcColor(Playback& play, RecordReader& in) {
  set(play.Target(), ReadColor(in));
  return true;
}

// Goes to the Playback and not straight to the DC, because the handlers pass their coordinates
// through play.Map or play.MapRect before they call GDI.
bool MapModeRecord(Playback& play, RecordReader& in) {
  play.SetMapMode(in.U16());
  return true;
}

template <BOOL (*draw)(HDC, int, int, int, int)>
bool Box(Playback& play, RecordReader& in) {
  const RECT b = ReadBox(in);
  const RECT r = play.MapRect(b.left, b.top, b.right, b.bottom);
  draw(play.Target(), r.left, r.top, r.right, r.bottom);
  return true;
}

template <BOOL (*draw)(HDC, int, int, int, int, int, int, int, int)>
bool ArcLike(Playback& play, RecordReader& in) {
  // Arc, Pie and Chord take the box, the start and the end, so the reversed record begins with the
  // end. The words 10, 50, 50, 90, 80, 80, 20, 20 give end (50, 10), start (90, 50) and the box
  // 20, 20, 80, 80.
  const POINT end = ReadPoint(in);
  const POINT start = ReadPoint(in);
  const RECT b = ReadBox(in);
  const RECT r = play.MapRect(b.left, b.top, b.right, b.bottom);
  const POINT s = play.Map(start.x, start.y), e = play.Map(end.x, end.y);
  draw(play.Target(), r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
  return true;
}

template <BOOL (*draw)(HDC, const POINT*, int)>
bool Poly(Playback& play, RecordReader& in) {
  const WORD count = in.U16();
  const std::vector<POINT> points = ReadPoints(play, in, count);
  draw(play.Target(), points.data(), int(points.size()));
  return true;
}

bool PolyPolygonRecord(Playback& play, RecordReader& in) {
  const WORD polygons = in.U16();
  std::vector<INT> counts;
  // Summed as size_t because the counts can outgrow an int: 65535 polygons of 65535 points make
  // 4294836225.
  std::size_t total = 0;
  for (WORD i = 0; i < polygons; ++i) {
    counts.push_back(in.U16());
    total += std::size_t(counts.back());
  }
  // The points of all polygons form one run after the last count. They are read with the total,
  // and PolyPolygon divides them again by `counts`.
  const std::vector<POINT> points = ReadPoints(play, in, total);
  PolyPolygon(play.Target(), points.data(), counts.data(), int(counts.size()));
  return true;
}

// The clip functions answer the kind of region that is left, or an error. That value is dropped,
// so a clip that leaves nothing to draw on still answers true.
template <int (*clip)(HDC, int, int, int, int)>
bool Clip(Playback& play, RecordReader& in) {
  const RECT b = ReadBox(in);
  const RECT r = play.MapRect(b.left, b.top, b.right, b.bottom);
  clip(play.Target(), r.left, r.top, r.right, r.bottom);
  return true;
}

// Extents and offsets are stored like points, the vertical value first, so ReadPoint serves for
// them too and p.x is the horizontal one.
template <void (Playback::*set)(int, int)>
bool Mapping(Playback& play, RecordReader& in) {
  const POINT p = ReadPoint(in);
  (play.*set)(p.x, p.y);
  return true;
}

bool CreatePenRecord(Playback& play, RecordReader& in) {
  LOGPEN pen;
  pen.lopnStyle = in.U16();
  pen.lopnWidth.x = in.I16();
  // GDI does not use the y of a pen's width, but its word has to be read for the colour to start
  // at the right place.
  pen.lopnWidth.y = in.I16();
  pen.lopnColor = ReadColor(in);
  // The record names no table entry. The object takes the lowest free one, and later select and
  // delete records refer to it by that number.
  return play.StorePen(FreeEntry(play), pen);
}

bool CreateBrushRecord(Playback& play, RecordReader& in) {
  const WORD style = in.U16();
  const COLORREF color = ReadColor(in);
  const WORD hatch = in.U16();
  return play.StoreBrush(FreeEntry(play), LOGBRUSH{style, color, hatch});
}

// The face name is 8-bit, up to 32 bytes, ended by a zero when shorter.
bool CreateFontRecord(Playback& play, RecordReader& in) {
  LOGFONTW font;
  font.lfHeight = in.I16();
  font.lfWidth = in.I16();
  font.lfEscapement = in.I16();
  font.lfOrientation = in.I16();
  font.lfWeight = in.I16();
  // Reads from the same reader, so it has to stand between the weight and the face name.
  ReadFontStyle(in, font);
  // The name may be cut short by the end of the record, so what is left bounds the read; bytes
  // past 32 stay unread.
  const std::size_t faceBytes = std::min<std::size_t>(in.Left(), LF_FACESIZE);
  const BYTE* face = in.Bytes(faceBytes);
  // At most 31 characters are copied. Each byte becomes the WCHAR of the same value, with no code
  // page applied: 0xE9 becomes U+00E9 whatever the font's charset.
  for (std::size_t i = 0; i < faceBytes && i + 1 < LF_FACESIZE && face[i] != 0; ++i)
    font.lfFaceName[i] = WCHAR(face[i]);
  return play.StoreFont(FreeEntry(play), font);
}

// An object that is not made still takes an entry. Otherwise the objects after it would get lower
// numbers than the metafile's select records use: a pen created after a region must become entry
// 1, not 0.
bool Placeholder(Playback& play, RecordReader&) { return play.StorePlaceholder(FreeEntry(play)); }

// A text of `count` bytes, padded to a whole word.
const char* ReadText(RecordReader& in, std::size_t count) {
  // The pad byte is read but not counted: a count of 3 takes 4 bytes, a count of 4 also 4. Callers
  // pass `count` on with the pointer, as no terminating zero is looked for.
  return reinterpret_cast<const char*>(in.Bytes(count + (count & 1)));
}

bool TextOutRecord(Playback& play, RecordReader& in) {
  const WORD count = in.U16();
  const char* text = ReadText(in, count);
  // The position follows the padded text in this record, so y and x are found only once the text,
  // pad byte included, has been read.
  const POINT at = ReadPoint(in);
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
  // Without either option the record has no rectangle, and reading one would swallow the first 8
  // bytes of the text.
  const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
  if (hasRect) {
    // This rectangle is stored left, top, right, bottom, so ReadBox, which expects the reverse,
    // cannot read it.
    const SHORT left = in.I16(), top = in.I16(), right = in.I16(), bottom = in.I16();
    rect = play.MapRect(left, top, right, bottom);
  }
  const char* text = ReadText(in, count);
  std::vector<INT> dx;
  // The advances are taken all together or not at all: 3 characters need 6 more bytes. With a
  // count of 0 the test holds, the loop does nothing, and the empty vector becomes a null pointer
  // below.
  if (in.Left() >= std::size_t(count) * 2) {
    for (WORD i = 0; i < count; ++i) dx.push_back(play.MapWidth(in.I16()));
  }
  const POINT p = play.Map(at.x, at.y);
  ExtTextOutA(play.Target(), p.x, p.y, options, hasRect ? &rect : nullptr, text, count,
              dx.empty() ? nullptr : dx.data());
  return true;
}

// The source is in pixels of the DIB and is passed on unchanged. The target is in the metafile's
// own units until DrawDib maps it.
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
  // Has to be taken before the bytes are read, since reading them leaves nothing in the record.
  const std::size_t size = in.Left();
  const BYTE* bytes = in.Bytes(size);
  // Read must come first, as the sizes describe the block it has read. The subtraction is unsigned
  // and counts on Read having refused a header longer than the record.
  Require(dib.Read(bytes, size, usage) && dib.ImageSize() <= size - dib.InfoSize(), TMetafileGuard::Dib,
          "no sound DIB in the record");
  const POINT a = play.Map(blit.target.x, blit.target.y);
  // The far corner is mapped and the width taken as a difference, so neighbouring pictures share
  // an edge after rounding. A mirrored mapping gives a negative width or height, which
  // StretchDIBits draws mirrored.
  const POINT b = play.Map(blit.target.x + blit.targetSize.cx, blit.target.y + blit.targetSize.cy);
  StretchDIBits(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, blit.source.x, blit.source.y,
                blit.sourceSize.cx, blit.sourceSize.cy, bytes + dib.InfoSize(), dib.Info(), usage, blit.rop);
  return true;
}

// rop, usage, source height, width, y, x, target height, width, y, x, DIB.
bool StretchDibRecord(Playback& play, RecordReader& in) {
  const DWORD rop = in.U32();
  const WORD usage = in.U16();
  const SHORT sh = in.I16(), sw = in.I16(), sy = in.I16(), sx = in.I16();
  const SHORT th = in.I16(), tw = in.I16(), ty = in.I16(), tx = in.I16();
  return DrawDib(play, in, Blit{rop, {sx, sy}, {sw, sh}, {tx, ty}, {tw, th}}, usage);
}

// Shared by the PatBlt record and by both DIB blits when they carry no bitmap, in which case their
// source fields are read and dropped.
bool PatBltRecord(Playback& play, DWORD rop, POINT at, SIZE size) {
  const POINT a = play.Map(at.x, at.y), b = play.Map(at.x + size.cx, at.y + size.cy);
  PatBlt(play.Target(), a.x, a.y, b.x - a.x, b.y - a.y, rop);
  return true;
}

// rop, source height, width, y, x, [a reserved word without a DIB,]
// target height, width, y, x, then the DIB.
bool DibStretchBltRecord(Playback& play, RecordReader& in) {
  // Without a DIB the record is exactly 4 + 8 + 2 + 8 = 22 bytes: rop, source, reserved word,
  // target. Anything longer holds a DIB. This must be asked before the first read shortens what is
  // left.
  const bool withDib = in.Left() > 22;
  const DWORD rop = in.U32();
  const SHORT sh = in.I16(), sw = in.I16(), sy = in.I16(), sx = in.I16();
  if (!withDib) in.Skip(2);
  const SHORT th = in.I16(), tw = in.I16(), ty = in.I16(), tx = in.I16();
  if (!withDib) return PatBltRecord(play, rop, POINT{tx, ty}, SIZE{tw, th});
  return DrawDib(play, in, Blit{rop, {sx, sy}, {sw, sh}, {tx, ty}, {tw, th}}, DIB_RGB_COLORS);
}

// rop, source y, x, [reserved word without a DIB,] height, width, y, x, DIB.
bool DibBitBltRecord(Playback& play, RecordReader& in) {
  // The same test with two source words fewer: 4 + 4 + 2 + 8 = 18 bytes without a DIB.
  const bool withDib = in.Left() > 18;
  const DWORD rop = in.U32();
  const SHORT sy = in.I16(), sx = in.I16();
  if (!withDib) in.Skip(2);
  const SHORT h = in.I16(), w = in.I16(), ty = in.I16(), tx = in.I16();
  if (!withDib) return PatBltRecord(play, rop, POINT{tx, ty}, SIZE{w, h});
  // The record has one size for both sides. It counts as pixels in the source but is mapped for
  // the target, so a scaled mapping still stretches the picture.
  return DrawDib(play, in, Blit{rop, {sx, sy}, {w, h}, {tx, ty}, {w, h}}, DIB_RGB_COLORS);
}

bool PatBltRecordOf(Playback& play, RecordReader& in) {
  const DWORD rop = in.U32();
  const SHORT h = in.I16(), w = in.I16(), y = in.I16(), x = in.I16();
  return PatBltRecord(play, rop, POINT{x, y}, SIZE{w, h});
}

// style, usage, then a packed DIB (style BS_DIBPATTERNPT) for the pattern.
bool CreatePatternBrushRecord(Playback& play, RecordReader& in) {
  // The style is passed over unchecked; the bytes after the usage are read as a DIB whatever it
  // says.
  in.Skip(2);
  const WORD usage = in.U16();
  // Settled before the DIB is looked at, so that the refusal below has an entry to fill.
  const std::size_t entry = FreeEntry(play);
  const std::size_t size = in.Left();
  const BYTE* bytes = in.Bytes(size);
  DibInfoBlock dib;
  if (!dib.Read(bytes, size, usage) || dib.ImageSize() > size - dib.InfoSize()) {
    // Fills the entry before throwing, so that objects created later keep the numbers the metafile
    // expects.
    play.StorePlaceholder(entry);
    throw EMetafileFormat("no sound pattern in the record", TMetafileGuard::Dib);
  }
  return play.StorePatternBrush(entry, dib.Info(), bytes + dib.InfoSize(), usage);
}

// Handlers share one signature, which is why the GDI functions come in as template arguments and
// the small cases as lambdas.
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
       // GDI's own result is the answer here, so a failing LineTo makes the handler answer false.
       // The line starts where the DC's current position was left.
       return LineTo(p.Target(), d.x, d.y) != FALSE;
     }},
    {0x0214,
     [](Playback& p, RecordReader& in) {
       const POINT a = ReadPoint(in);
       const POINT d = p.Map(a.x, a.y);
       return MoveToEx(p.Target(), d.x, d.y, nullptr) != FALSE;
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
       // The corner ellipse comes before the box, height first. It is a size and not a place, so
       // it goes through MapWidth and MapHeight.
       const SHORT h = in.I16(), w = in.I16();
       const RECT b = ReadBox(in);
       const RECT r = p.MapRect(b.left, b.top, b.right, b.bottom);
       RoundRect(p.Target(), r.left, r.top, r.right, r.bottom, p.MapWidth(w), p.MapHeight(h));
       return true;
     }},
    {0x041F,
     [](Playback& p, RecordReader& in) {
       const COLORREF c = ReadColor(in);
       const POINT a = ReadPoint(in);
       const POINT d = p.Map(a.x, a.y);
       SetPixel(p.Target(), d.x, d.y, c);
       return true;
     }},
    {0x001E,
     [](Playback& p, RecordReader&) {
       p.Save();
       return true;
     }},
    {0x0127,
     [](Playback& p, RecordReader& in) {
       // The number is signed: -1 means the latest save. A restore that finds no save made by the
       // metafile is refused, which leaves the caller's own saves on the DC alone.
       Require(p.Restore(in.I16()), TMetafileGuard::Restore, "no save of the metafile's to restore");
       return true;
     }},
    {0x0324, Poly<Polygon>},
    {0x0325, Poly<Polyline>},
    {0x0538, PolyPolygonRecord},
    {0x0521, TextOutRecord},
    {0x0A32, ExtTextOutRecord},
    {0x012D,
     [](Playback& p, RecordReader& in) {
       Require(p.Select(in.U16()), TMetafileGuard::Objects, "no object to select");
       return true;
     }},
    {0x01F0,
     [](Playback& p, RecordReader& in) {
       // Deleting frees the entry, and the next object created may take its number again.
       Require(p.Delete(in.U16()), TMetafileGuard::Objects, "no object to delete");
       return true;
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
// and a word not used. Answers the number of objects.
std::size_t ReadHeader(const BYTE* bytes, std::size_t size) {
  RecordReader in(bytes, size);
  // Asked for the whole header at once, so that short input is refused as a bad header and not as
  // a cut record.
  in.Need(kHeaderBytes, TMetafileGuard::Header);
  const WORD type = in.U16(), headerWords = in.U16(), version = in.U16();
  // The size is stepped over here; IsWindowsMetafile compares it with the bytes, while playing is
  // bounded by `size` alone.
  in.U32();
  const std::size_t objects = in.U16();
  Require((type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300) &&
              objects <= kMaxObjects,
          TMetafileGuard::Header, "no Windows metafile header");
  return objects;
}

}  // namespace

bool IsWindowsMetafile(const BYTE* bytes, std::size_t size) {
  TRefusal<TMetafileGuard>::Clear();
  return RefusedAsFalse<TMetafileGuard>([&] {
    // Comes first because WindowsMetafileBytes reads at offset 6 without a check of its own and
    // needs a whole header.
    ReadHeader(bytes, size);
    const std::size_t bytesSaid = WindowsMetafileBytes(bytes);
    // Bytes after the metafile's stated end are accepted; a stated end beyond the bytes is not.
    Require(bytesSaid >= kHeaderBytes && bytesSaid <= size, TMetafileGuard::Header,
            "a size other than the bytes hold");
    return true;
  });
}

// The header's size is counted in 16-bit words.
std::size_t WindowsMetafileBytes(const BYTE* bytes) { return std::size_t(le::Get32(bytes + 6)) * 2; }

bool PlayWindowsMetafile(HDC dc, const BYTE* bytes, std::size_t size, const PlaceableMetaHeader* box,
                         const RECT* rect, PlaybackCounts* counts) {
  TRefusal<TMetafileGuard>::Clear();
  return RefusedAsFalse<TMetafileGuard>([&] {
    const std::size_t objects = ReadHeader(bytes, size);
    Playback play(dc);
    // Answers false without noting a refusal, so LastRefusal tells this apart from a bad metafile.
    if (!play.Ready()) return false;
    if (box != nullptr && rect != nullptr) {
      const int width = box->right - box->left, height = box->bottom - box->top;
      play.Place(RECT{0, 0, width, height}, *rect);
      // The mode goes before the extents, which count in GDI only in the scalable modes. Equal
      // window and viewport extents keep one unit to one, and the origin moves the box's corner to
      // (0, 0). A box from (-10, 20) to (1430, 740) thus becomes 1440 by 720, which Place fits to
      // `rect`.
      play.SetMapMode(MM_ANISOTROPIC);
      play.SetWindowExt(width, height);
      play.SetViewportExt(width, height);
      play.SetWindowOrg(box->left, box->top);
    }
    // Must precede the first record, since create records look for free entries in this table.
    play.SizeTable(objects);
    PlaybackCounts tally;
    RecordReader records(bytes, size, kHeaderBytes);
    bool ended = false;
    // An end record is not required: running out of bytes, or having fewer than 6 left, also ends
    // the play with success.
    while (!ended && records.Left() >= kRecordHeaderBytes) {
      const std::size_t words = records.U32();
      const WORD function = records.U16();
      // The size includes the 6 bytes just read, so they are added back: with 10 bytes left a
      // record may claim (10 + 6) / 2 = 8 words. Fewer than 3 would make the subtraction below
      // wrap around.
      Require(words >= 3 && words <= (records.Left() + kRecordHeaderBytes) / 2, TMetafileGuard::RecordSize,
              "a record past the end");
      const std::size_t paramBytes = words * 2 - kRecordHeaderBytes;
      // Each record gets a reader over its own parameters. A handler cannot run into the next
      // record, and parameters it leaves unread do not shift the ones that follow.
      RecordReader in(records.Bytes(paramBytes), paramBytes);
      if (function == 0) {
        ended = true;
        continue;
      }
      PlayRecord(kRecords, function, play, in, tally);
    }
    // Written only here, so after a refusal the caller's counts are as they were.
    if (counts != nullptr) *counts = tally;
    return true;
  });
}

// Windows metafiles made by the test metafile writer: shapes with pens and
// brushes, a mapping and clip, text and a stretched DIB.
#include "fuzz/FuzzTargets.h"
#include "platform/metafile/Metafiles.h"
#include "testsupport/platform/MetafileWriter.h"

namespace vxfuzz {
namespace {
// The seed writers are compiled as one file: these names stay apart.
namespace wmf_play {

// Function numbers of the records written here.
enum : WORD {
  kSetMapMode = 0x0103,
  kSetWindowExt = 0x020C,
  kSetViewportExt = 0x020E,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kSaveDc = 0x001E,
  kTextOut = 0x0521,
  kPolygon = 0x0324,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC,
  kStretchDib = 0x0F43,
};

Bytes Shapes() {
  WmfWriter w;
  w.Words(kCreateBrush, {BS_SOLID, 0x00FF, 0, 0}).Words(kSelectObject, {0});
  w.Words(kCreatePen, {PS_SOLID, 2, 0, 0xFF00, 0}).Words(kSelectObject, {1});
  w.Words(kRectangle, {30, 40, 10, 5}).Words(kEllipse, {60, 60, 35, 35});
  w.Words(kPolygon, {3, 5, 50, 20, 60, 12, 40});
  w.Words(kMoveTo, {0, 0}).Words(kLineTo, {63, 63}).Words(kDeleteObject, {0});
  return w.Bytes(2);
}

Bytes MappedText() {
  WmfWriter w;
  w.Words(kSetMapMode, {MM_ANISOTROPIC}).Words(kSetWindowExt, {200, 200}).Words(kSetViewportExt, {64, 64});
  w.Words(kSaveDc, {}).Words(kIntersectClipRect, {150, 150, 10, 10});
  w.Record(kTextOut, Params().U16(5).Text("apple", 6).U16(20).U16(20));
  w.Words(kRestoreDc, {-1});
  return w.Bytes(0);
}

Bytes StretchedDib() {
  const std::vector<BYTE> dib = PackedDib24({{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), 0}});
  WmfWriter w;
  // rop, usage, source height, width, y, x, target height, width, y, x, the DIB.
  Params p;
  p.U32(SRCCOPY).U16(DIB_RGB_COLORS).U16(2).U16(2).U16(0).U16(0).U16(32).U16(32).U16(8).U16(8).Bytes(dib);
  w.Record(kStretchDib, p);
  return w.Bytes(0);
}

// The shapes behind a placeable header naming their box.
Bytes PlacedShapes() {
  Bytes bytes = PlaceableMetaHeaderBytes(PlaceableMetaHeader{0, 0, 64, 64, 1440});
  const Bytes shapes = Shapes();
  bytes.insert(bytes.end(), shapes.begin(), shapes.end());
  return bytes;
}

}  // namespace wmf_play
}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(WmfPlay)() {
  return {{"shapes.wmf", wmf_play::Shapes()},
          {"text.wmf", wmf_play::MappedText()},
          {"dib.wmf", wmf_play::StretchedDib()},
          {"placed.wmf", wmf_play::PlacedShapes()}};
}

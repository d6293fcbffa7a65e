// Enhanced metafiles made by the test metafile writer: shapes with pens and
// brushes, a transform and clip, 16-bit polygons and a stretched DIB.
#include "fuzz/FuzzTargets.h"
#include "platform/metafile/Metafiles.h"
#include "testsupport/platform/MetafileWriter.h"

namespace vxfuzz {
namespace {
// The seed writers are compiled as one file: these names stay apart.
namespace emf_play {

enum : DWORD {
  kPolyline = 4,
  kSetWindowExt = 9,
  kSetViewportExt = 11,
  kSetMapMode = 17,
  kIntersectClipRect = 30,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kEllipse = 42,
  kRectangle = 43,
  kStretchDibits = 81,
  kPolygon16 = 86,
};

// 100 reference pixels a side, in 0.01 mm.
constexpr RECT kFrame{0, 0, 2646, 2646};

Bytes Shapes() {
  EmfWriter w;
  w.Fields(kCreateBrush, {1, BS_SOLID, RGB(255, 0, 0), 0}).Fields(kSelectObject, {1});
  w.Fields(kCreatePen, {2, PS_SOLID, 3, 0, RGB(0, 0, 255)}).Fields(kSelectObject, {2});
  w.Fields(kRectangle, {10, 10, 60, 40}).Fields(kEllipse, {40, 40, 90, 90});
  w.Fields(kPolyline, {0, 0, 0, 0, 3, 5, 5, 50, 90, 95, 5});
  w.Fields(kDeleteObject, {1});
  return w.Bytes(kFrame, 3);
}

Bytes Mapped() {
  EmfWriter w;
  w.Fields(kSetMapMode, {MM_ANISOTROPIC})
      .Fields(kSetWindowExt, {200, 200})
      .Fields(kSetViewportExt, {100, 100});
  w.Fields(kSaveDc, {}).Fields(kIntersectClipRect, {20, 20, 180, 180});
  // A 16-bit polygon: bounds, point count, points.
  w.Record(kPolygon16,
           Params().U32(0).U32(0).U32(0).U32(0).U32(3).U16(10).U16(190).U16(100).U16(10).U16(190).U16(190));
  w.Fields(kRestoreDc, {-1});
  return w.Bytes(kFrame, 1);
}

Bytes Transformed() {
  // A DIB of 2 x 2 stretched under a world transform (floats 0.5, 0, 0, 0.5, 10, 10).
  const std::vector<BYTE> dib = PackedDib24({{RGB(255, 0, 0), RGB(0, 255, 0)}, {RGB(0, 0, 255), 0}});
  const std::int64_t infoOffset = 8 + 72;
  Params p;
  p.U32(0).U32(0).U32(0).U32(0).U32(5).U32(5).U32(0).U32(0).U32(2).U32(2);
  p.U32(infoOffset).U32(40).U32(infoOffset + 40).U32(std::int64_t(dib.size() - 40));
  p.U32(DIB_RGB_COLORS).U32(SRCCOPY).U32(50).U32(50).Bytes(dib);
  EmfWriter w;
  w.Fields(kSetWorldTransform, {0x3F000000, 0, 0, 0x3F000000, 0x41200000, 0x41200000});
  w.Record(kStretchDibits, p);
  return w.Bytes(kFrame, 1);
}

}  // namespace emf_play
}  // namespace
}  // namespace vxfuzz

VX_FUZZ_SEEDS(EmfPlay)() {
  return {{"shapes.emf", emf_play::Shapes()},
          {"mapped.emf", emf_play::Mapped()},
          {"dib.emf", emf_play::Transformed()}};
}

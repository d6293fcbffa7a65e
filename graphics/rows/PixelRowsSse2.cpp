// The vector row loops on SSE2, which every x86-64 processor has.
#include "graphics/rows/PixelRowsSse2.h"

namespace {

constexpr PixelRows::TRowLoops kSse2 = TKernels<TSse2>::Table("sse2");

}  // namespace

namespace PixelRows {

const TRowLoops& Sse2() { return kSse2; }

}  // namespace PixelRows

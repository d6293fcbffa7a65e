/*
 * Writes each test video to a temporary file and reads it back; a video that fails to write or
 * read becomes an empty seed.
 */
#include "fuzz/FuzzTargets.h"
#include "platform/files/FileBytes.h"
#include "testsupport/platform/TestVideos.h"

namespace {

vxfuzz::Bytes VideoBytes(const TTestVideo& video) {
  const vxfuzz::Bytes none;
  // Writing no bytes here serves to get a path, which WriteTestVideo then fills.
  const std::string path = vxfuzz::WriteTempFile("seed.avi", none.data(), 0);
  if (!WriteTestVideo(path, video)) return {};
  return ReadFileBytes(path, kMaxFileBytes).value_or(vxfuzz::Bytes{});
}

}  // namespace

VX_FUZZ_SEEDS(AviFile)() {
  return {{"five-frames.avi", VideoBytes({})}, {"two-frames-odd-size.avi", VideoBytes({17, 9, 2, 25, 2})}};
}

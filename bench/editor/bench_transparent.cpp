// The transparent picture dialog's import of a 2048 x 2048 32-bit TGA with
// the reduction to 8 bits (its own load path), and the save of a 4096 x
// 4096 run-length picture as run-length TGA.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/dialogs/transparent/TransparentPicture.h"
#include "graphics/formats/Targa.h"
#include "platform/files/FileBytes.h"
#include "platform/files/Streams.h"
#include "testsupport/graphics/TgaFiles.h"

namespace {

// Soft-edged discs over gradients, with flat stretches for the run-length
// packets.
std::vector<std::uint32_t> Picture(int side) {
  std::vector<std::uint32_t> pixels(std::size_t(side) * std::size_t(side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The picture is tiled in 256-pixel squares, each holding one disc centred at (128, 128), so
      // dx and dy run from -128 to 127.
      const int dx = x % 256 - 128, dy = y % 256 - 128;
      const int distance = dx * dx + dy * dy;
      // Alpha is 255 inside radius 80 (6400 = 80²), 0 from radius 128 (16384 = 128²) outwards, and
      // falls in between; 9984 is the difference of the two squares. At dx = 100, dy = 0 it is 255
      // * 6384 / 9984 = 163.
      const std::uint32_t alpha = distance < 6400    ? 255
                                  : distance < 16384 ? 255 * (16384 - distance) / 9984
                                                     : 0;
      // The first 32 of every 96 columns have one colour; elsewhere red follows x, so neighbouring
      // pixels differ and cannot form a run.
      const std::uint32_t colour =
          (x / 32 % 3 == 0) ? 0x3060A0u : std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8;
      pixels[std::size_t(y) * std::size_t(side) + std::size_t(x)] = alpha << 24 | colour;
    }
  return pixels;
}

// The process id keeps two runs of the benchmark from sharing a file. The caller removes it.
std::string WrittenFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const std::string path = "/tmp/bench-transparent-" + std::to_string(getpid()) + "-" + name;
  WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

void BM_TransparentImportReduced(benchmark::State& state) {
  constexpr int kSide = 2048;
  const std::vector<std::uint32_t> pixels = Picture(kSide);
  const std::string file =
      WrittenFile("import.tga", TgaFile(TgaSpec{2, 32, kSide, kSide, 0x28}, RawPixels(pixels)));
  for (auto _ : state) {
    auto dib = vxedit::LoadTransparentPicture(file, true);
    // One byte per pixel shows that the reduction to 8 bits took place and not just the load.
    if (dib == nullptr || dib->BytesPerPixel != 1) state.SkipWithError("the import failed");
    benchmark::DoNotOptimize(dib);
  }
  std::remove(file.c_str());
}
BENCHMARK(BM_TransparentImportReduced)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TargaSaveRunLength(benchmark::State& state) {
  constexpr int kSide = 4096;
  const std::vector<std::uint32_t> pixels = Picture(kSide);
  TMemoryStream source;
  const std::vector<std::uint8_t> file =
      TgaFile(TgaSpec{10, 32, kSide, kSide, 0x28}, RunLengthPixels(pixels, kSide));
  source.Write(file.data(), std::int32_t(file.size()));
  // Writing leaves the position at the end, and the load reads from the current position.
  source.Seek(0, soBeginning);
  TTarga targa;
  targa.LoadFromStream(source);
  for (auto _ : state) {
    // A new stream for each save, so that output does not pile up; the load above stays outside
    // the timing.
    TMemoryStream saved;
    targa.SaveToStream(saved);
    benchmark::DoNotOptimize(saved.Size());
  }
}
BENCHMARK(BM_TargaSaveRunLength)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

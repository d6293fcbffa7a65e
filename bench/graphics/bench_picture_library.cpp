// Adding a picture to a picture library of two 300 x 300 pictures (about
// 540 KB, as a lesson's library is), from a BMP file and from a raw DEX
// file. The library is written again whole through the safe replace, so an
// add costs a copy of the library and the syncs of the file and its folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PictureLibrary.h"
#include "platform/files/FileBytes.h"

namespace {

constexpr LONG kSide = 300;

class TLibraryFolder final {
 public:
  TLibraryFolder()
      : root_(std::filesystem::temp_directory_path() / ("vx_bench_dil_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_);
    std::string list;
    for (int n = 0; n < 3; ++n) {
      const std::string bmp = Path("picture" + std::to_string(n) + ".bmp");
      TDib24Bits dib;
      dib.SetSize(kSide, kSide);
      for (LONG y = 0; y < kSide; ++y)
        for (LONG x = 0; x < kSide; ++x) dib.PutPixel(x, y, RGB(BYTE(x + n), BYTE(y), BYTE(x ^ y)));
      SaveDibToBitmap(bmp.c_str(), dib.Handle);
      if (n < 2) list += bmp + "\n";
      if (n == 2) {
        const std::vector<BYTE> dex = EncodeRawDex(dib.Handle);
        WriteFileBytes(Path("picture.dex"), dex.data(), dex.size());
      }
    }
    WriteFileText(Path("list.txt"), list);
    CreateArrayDibFile(Path("list.txt").c_str(), Library().c_str());
    library_ = *ReadFileBytes(Library(), kMaxFileBytes);
  }
  ~TLibraryFolder() { std::filesystem::remove_all(root_); }

  std::string Path(const std::string& leaf) const { return (root_ / leaf).string(); }
  std::string Library() const { return Path("lesson.dil"); }
  void PutBackLibrary() const { WriteFileBytes(Library(), library_.data(), library_.size()); }
  std::size_t LibrarySize() const { return library_.size(); }

 private:
  std::filesystem::path root_;
  std::vector<BYTE> library_;
};

void AddToLibrary(benchmark::State& state, const char* file, BOOL (*add)(const char*, const char*)) {
  const TLibraryFolder folder;
  const std::string picture = folder.Path(file);
  for (auto _ : state) {
    state.PauseTiming();
    folder.PutBackLibrary();
    state.ResumeTiming();
    if (add(picture.c_str(), folder.Library().c_str()) != -1) state.SkipWithError("the add failed");
  }
  state.counters["library_bytes"] = double(folder.LibrarySize());
}

void AddDibFileToLibrary(benchmark::State& state) { AddToLibrary(state, "picture2.bmp", AddDibFile); }
void AddDexFileToLibrary(benchmark::State& state) { AddToLibrary(state, "picture.dex", AddDEXFile); }

BENCHMARK(AddDibFileToLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(AddDexFileToLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

// The picture browser's thumbnail grid over a folder of 24 JPEG files of
// 12 megapixels (4000 x 3000) that the benchmark writes: one paint of the
// page, every thumbnail read from its file and decoded with the transform
// scaling down by 8, as the first paint after choosing the folder does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "editor/dialogs/pictures/JPEGDlg.h"
#include "graphics/formats/JpegImage.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/base/GlobalMemory.h"
#include "platform/files/FileBytes.h"
#include "platform/headless/Headless.h"
#include "platform/windows/WinUser.h"

namespace {

using namespace vxedit;

constexpr int kFiles = 24;
constexpr int kWidth = 4000, kHeight = 3000;
constexpr double kTargetMs = 1000;

// A picture with detail everywhere, so that decoding does real work.
std::vector<BYTE> TwelveMegapixelJpeg() {
  const std::size_t row = (std::size_t(kWidth) * 3 + 3) & ~std::size_t(3);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40 + row * kHeight);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  BITMAPINFOHEADER header;
  header.biSize = 40;
  header.biWidth = kWidth;
  header.biHeight = kHeight;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = DWORD(row * kHeight);
  WriteBitmapInfoHeader(bytes, header);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      BYTE* bgr = bytes + 40 + row * y + 3 * x;
      bgr[0] = BYTE(x * 255 / kWidth);
      bgr[1] = BYTE((x ^ y) & 0xFF);
      bgr[2] = BYTE(y * 255 / kHeight);
    }
  GlobalUnlock(block);
  std::vector<BYTE> jpeg = EncodeJpeg(block, 85, TJpegPerformance::BestSpeed);
  GlobalFree(block);
  return jpeg;
}

// The folder of pictures, written once and removed when the program ends.
class TPictureFolder final {
 public:
  TPictureFolder()
      : path_(std::filesystem::temp_directory_path().string() + "/bench-thumbnails-" +
              std::to_string(getpid())) {
    std::filesystem::create_directories(path_);
    const std::vector<BYTE> jpeg = TwelveMegapixelJpeg();
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = path_ + "/photo " + std::to_string(100 + i) + ".jpg";
      WriteFileBytes(name, jpeg.data(), jpeg.size());
    }
  }
  ~TPictureFolder() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string& PictureFolder() {
  static const TPictureFolder folder;
  return folder.Path();
}

// One thumbnail: the file read and decoded at an eighth of its size.
void BM_ThumbnailDecode(benchmark::State& state) {
  const std::string file = PictureFolder() + "/photo 100.jpg";
  for (auto _ : state) GlobalFree(LoadJpegThumbnail(file, {64, 44}));
}
BENCHMARK(BM_ThumbnailDecode)->Unit(benchmark::kMillisecond);

void BM_ThumbnailPage(benchmark::State& state) {
  vxheadless::Install();
  const std::string folder = PictureFolder();
  auto form = std::make_unique<TJPEGFrm>(nullptr);
  form->SetExpanded(true);
  // Six columns of four rows show the 24 cells at once.
  form->Constraints()->SetMaxHeight(0);
  form->SetBounds(0, 0, 150 + 4 + 6 * kThumbnailCell + 40, kCollapsedHeight + 20 + 4 * kThumbnailCell + 30);
  form->Dirs->SelectFolderByPath(folder);
  form->Show();
  const HWND grid = form->Pics->Handle();
  if (form->Pics->Items()->Count() != kFiles ||
      form->Pics->ColCount() * (form->Pics->ClientHeight() / kThumbnailCell) < kFiles)
    state.SkipWithError("the page does not show 24 cells");
  double wallMs = 0, cpuMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    InvalidateRect(grid, nullptr, TRUE);
    UpdateWindow(grid);
    cpuMs += 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  form.reset();
  if (state.iterations() > 0)
    std::printf(
        "thumbnails: one page of %d cells over 12-megapixel JPEG files: %.0f ms (%.0f ms of processor time), "
        "target "
        "under %.0f ms\n",
        kFiles, wallMs / double(state.iterations()), cpuMs / double(state.iterations()), kTargetMs);
}
BENCHMARK(BM_ThumbnailPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

#include "platform/video/AviFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/gdi/bitmaps/DrawDib.h"
#include "platform/base/TextEncodings.h"
#include "platform/video/VideoLibraries.h"
#include "testsupport/TestVideos.h"

namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr int kFrames = 5;

class AviFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    AVIFileInit();
    // Each test runs in a process of its own, several at once: one file each.
    path_ = new std::string(testing::TempDir() + "avifile-test-" + std::to_string(getpid()) + ".avi");
    ASSERT_TRUE(WriteTestVideo(*path_));
  }
  static void TearDownTestSuite() {
    std::remove(path_->c_str());
    delete path_;
    AVIFileExit();
  }
  static std::u16string Path() { return Utf8ToUtf16(*path_); }

  static std::string* path_;
};
std::string* AviFileTest::path_ = nullptr;

// The colour of pixel (x, y), counted from the top, of a packed 24-bit DIB.
COLORREF PixelOf(const void* dib, int x, int y) {
  const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
  const auto* bits = static_cast<const BYTE*>(dib) + header->biSize;
  const int stride = (header->biWidth * 3 + 3) & ~3;
  const BYTE* p = bits + std::size_t(header->biHeight - 1 - y) * std::size_t(stride) + std::size_t(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

bool Near(COLORREF a, COLORREF b) {
  const auto close = [](int p, int q) { return std::abs(p - q) <= 24; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

TEST_F(AviFileTest, OpensTheFirstVideoStreamWithItsInformation) {
  PAVIFILE file = 0;
  ASSERT_EQ(AVIFileOpenW(&file, Path().c_str(), OF_READ | OF_SHARE_DENY_WRITE, nullptr), AVIERR_OK);
  AVIFILEINFOW fileInfo;
  ASSERT_EQ(AVIFileInfoW(file, &fileInfo, sizeof fileInfo), AVIERR_OK);
  EXPECT_EQ(fileInfo.dwWidth, DWORD(kWidth));
  EXPECT_EQ(fileInfo.dwHeight, DWORD(kHeight));
  EXPECT_EQ(fileInfo.dwLength, DWORD(kFrames));
  EXPECT_EQ(AVIFileInfoW(file, &fileInfo, 4), AVIERR_BADSIZE);

  PAVISTREAM stream = 0;
  ASSERT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
  PAVISTREAM second = 0;
  EXPECT_EQ(AVIFileGetStream(file, &second, streamtypeVIDEO, 1), AVIERR_NODATA);
  EXPECT_EQ(second, 0u);
  AVISTREAMINFOW info;
  ASSERT_EQ(AVIStreamInfoW(stream, &info, sizeof info), AVIERR_OK);
  EXPECT_EQ(info.fccType, streamtypeVIDEO);
  EXPECT_EQ(info.rcFrame.right, kWidth);
  EXPECT_EQ(info.rcFrame.bottom, kHeight);
  EXPECT_EQ(double(info.dwRate) / info.dwScale, 10.0);
  EXPECT_EQ(AVIStreamLength(stream), kFrames);

  // The stream stays readable after its file is released.
  EXPECT_EQ(AVIFileRelease(file), 0u);
  EXPECT_EQ(AVIStreamLength(stream), kFrames);
  EXPECT_EQ(AVIStreamRelease(stream), 0u);
  EXPECT_EQ(AVIStreamLength(stream), -1);
}

TEST_F(AviFileTest, FramesComeAsBottomUpPackedDibs) {
  PAVIFILE file = 0;
  ASSERT_EQ(AVIFileOpenW(&file, Path().c_str(), OF_READ, nullptr), AVIERR_OK);
  PAVISTREAM stream = 0;
  ASSERT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
  const PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
  ASSERT_NE(frames, 0u);
  // In order, then back and again: each frame is found wherever the
  // reader stands.
  for (const int n : {0, 1, 2, 3, 4, 2, 0, 4}) {
    SCOPED_TRACE(n);
    const void* dib = AVIStreamGetFrame(frames, n);
    ASSERT_NE(dib, nullptr);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
    EXPECT_EQ(header->biSize, kBitmapInfoHeaderSize);
    EXPECT_EQ(header->biWidth, kWidth);
    EXPECT_EQ(header->biHeight, kHeight);
    EXPECT_EQ(header->biBitCount, 24);
    const COLORREF bottom = PixelOf(dib, kWidth / 2, kHeight - 2);
    EXPECT_TRUE(Near(bottom, TestVideoColor(n))) << std::hex << bottom;
    const COLORREF top = PixelOf(dib, kWidth / 2, 2);
    EXPECT_TRUE(Near(top, n == 0 ? RGB(255, 255, 255) : TestVideoColor(n))) << std::hex << top;
  }
  // DrawDib draws a frame as it comes.
  const HDC dc = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(dc, CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
  const HDRAWDIB drawDib = DrawDibOpen();
  const auto* blue = static_cast<const BITMAPINFOHEADER*>(AVIStreamGetFrame(frames, 2));
  ASSERT_NE(blue, nullptr);
  EXPECT_TRUE(DrawDibDraw(drawDib, dc, 0, 0, -1, -1, blue, nullptr, 0, 0, kWidth, kHeight, 0));
  EXPECT_TRUE(Near(GetPixel(dc, kWidth / 2, kHeight / 2), TestVideoColor(2)));
  DrawDibClose(drawDib);
  DeleteObject(SelectObject(dc, old));
  DeleteDC(dc);

  EXPECT_EQ(AVIStreamGetFrame(frames, kFrames), nullptr);
  EXPECT_EQ(AVIStreamGetFrame(frames, -1), nullptr);
  EXPECT_EQ(AVIStreamGetFrameClose(frames), AVIERR_OK);
  EXPECT_EQ(AVIStreamGetFrame(frames, 0), nullptr);
  EXPECT_EQ(AVIStreamGetFrameClose(frames), AVIERR_BADHANDLE);
  BITMAPINFOHEADER eightBits;
  eightBits.biBitCount = 8;
  EXPECT_EQ(AVIStreamGetFrameOpen(stream, &eightBits), 0u);
  AVIStreamRelease(stream);
  AVIFileRelease(file);
}

TEST_F(AviFileTest, MissingTruncatedOrGarbageFilesFail) {
  PAVIFILE file = 7;
  EXPECT_EQ(AVIFileOpenW(&file, u"/nonexistent/folder/none.avi", OF_READ, nullptr), AVIERR_FILEOPEN);
  EXPECT_EQ(file, 0u);
  // Neither a folder, a pipe (which would wait for a writer) nor a name in
  // another protocol's form is opened.
  const std::string pipe = testing::TempDir() + "avifile-pipe.avi";
  std::remove(pipe.c_str());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& name : {testing::TempDir(), pipe, std::string("pipe:0"), std::string("http://localhost/x.avi")}) {
    EXPECT_EQ(AVIFileOpenW(&file, Utf8ToUtf16(name).c_str(), OF_READ, nullptr), AVIERR_FILEOPEN) << name;
    EXPECT_EQ(file, 0u);
  }
  std::remove(pipe.c_str());
  const std::string garbage = testing::TempDir() + "avifile-garbage.avi";
  {
    std::ofstream out(garbage, std::ios::binary);
    out << "RIFF....AVI LIST this is no video at all, only text" << std::string(300, 'x');
  }
  EXPECT_NE(AVIFileOpenW(&file, Utf8ToUtf16(garbage).c_str(), OF_READ, nullptr), AVIERR_OK);
  EXPECT_EQ(file, 0u);
  // The test video cut short: it either fails to open or gives fewer
  // frames, never a crash.
  std::ifstream in(*path_, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::size_t cut : {std::size_t(0), std::size_t(12), whole.size() / 3, whole.size() / 2, whole.size() - 9}) {
    SCOPED_TRACE(cut);
    {
      std::ofstream out(garbage, std::ios::binary | std::ios::trunc);
      out.write(whole.data(), std::streamsize(cut));
    }
    if (AVIFileOpenW(&file, Utf8ToUtf16(garbage).c_str(), OF_READ, nullptr) != AVIERR_OK) continue;
    PAVISTREAM stream = 0;
    if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == AVIERR_OK) {
      const PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
      for (LONG n = 0; n < AVIStreamLength(stream); ++n) AVIStreamGetFrame(frames, n);
      AVIStreamGetFrameClose(frames);
      AVIStreamRelease(stream);
    }
    AVIFileRelease(file);
  }
  std::remove(garbage.c_str());
  EXPECT_EQ(AVIFileInfoW(12345, nullptr, 0), AVIERR_BADHANDLE);
}

}  // namespace

// Without FFmpeg's libraries (or with a library that lacks their functions)
// a video does not open, and nothing else fails; with them it opens again.
TEST_F(AviFileTest, OpenFailsCleanlyWithoutTheVideoLibraries) {
  const std::string avutil = "libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR);
  const std::string swscale = "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR);
  const std::string avcodec = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
  const std::vector<std::vector<std::string>> cases = {
      {avutil, swscale, avcodec, "libvx-no-such-library.so"},
      {avutil, swscale, avcodec, "libz.so.1"},
      {avutil, swscale},
  };
  for (const auto& files : cases) {
    SCOPED_TRACE(files.back());
    vxvideo::UseVideoLibraryFiles(files);
    PAVIFILE file = 7;
    EXPECT_EQ(AVIFileOpenW(&file, Path().c_str(), OF_READ, nullptr), AVIERR_UNSUPPORTED);
    EXPECT_EQ(file, 0u);
  }
  vxvideo::UseVideoLibraryFiles({});
  PAVIFILE file = 0;
  ASSERT_EQ(AVIFileOpenW(&file, Path().c_str(), OF_READ, nullptr), AVIERR_OK);
  EXPECT_EQ(AVIFileRelease(file), 0u);
}

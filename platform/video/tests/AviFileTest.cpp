#include "platform/video/AviFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/base/ByteOrder.h"
#include "platform/base/TextEncodings.h"
#include "platform/files/FileBytes.h"
#include "platform/files/ReadRefusal.h"
#include "platform/gdi/bitmaps/DrawDib.h"
#include "platform/video/VideoLibraries.h"
#include "testsupport/platform/TestVideos.h"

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
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
         close(GetBValue(a), GetBValue(b));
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
  for (const std::string& name :
       {testing::TempDir(), pipe, std::string("pipe:0"), std::string("http://localhost/x.avi")}) {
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
  for (const std::size_t cut :
       {std::size_t(0), std::size_t(12), whole.size() / 3, whole.size() / 2, whole.size() - 9}) {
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

// A RIFF chunk of the test video: its four-character id (a list's by its
// form, "movi"), where its header starts and where its data ends.
struct TChunk {
  std::string Id;
  std::size_t Start;
  std::size_t End;
};

void CollectChunks(const std::vector<BYTE>& bytes, std::size_t at, std::size_t end,
                   std::vector<TChunk>& chunks) {
  while (at + 8 <= end) {
    std::string id(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at) + 4);
    const std::size_t dataEnd = std::min<std::size_t>(at + 8 + le::Get32(&bytes[at + 4]), end);
    const bool list = id == "RIFF" || id == "LIST";
    if (list) id.assign(bytes.begin() + std::ptrdiff_t(at) + 8, bytes.begin() + std::ptrdiff_t(at) + 12);
    chunks.push_back({id, at, dataEnd});
    if (list) CollectChunks(bytes, at + 12, dataEnd, chunks);
    at = dataEnd + (dataEnd & 1);
  }
}

std::vector<TChunk> ChunksOf(const std::vector<BYTE>& bytes) {
  std::vector<TChunk> chunks;
  CollectChunks(bytes, 0, bytes.size(), chunks);
  return chunks;
}

// What a video file gives: refused on opening or on its frame reader (the
// guard that fired), or its length and, for each of its frames, the guard
// that refused it (None when it came).
struct TVideoVerdict {
  bool Opened = false;
  TAviGuard Refused = TAviGuard::None;
  LONG Length = 0;
  std::vector<TAviGuard> Frames;
};

constexpr LONG kMostFramesRead = kFrames + 2;

TVideoVerdict ReadVideo(const std::string& path, const std::vector<BYTE>& bytes) {
  EXPECT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));
  TVideoVerdict verdict;
  PAVIFILE file = 0;
  if (AVIFileOpenW(&file, Utf8ToUtf16(path).c_str(), OF_READ, nullptr) != AVIERR_OK) {
    verdict.Refused = LastRefusal<TAviGuard>();
    return verdict;
  }
  PAVISTREAM stream = 0;
  EXPECT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
  const PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
  verdict.Opened = frames != 0;
  verdict.Refused = LastRefusal<TAviGuard>();
  verdict.Length = AVIStreamLength(stream);
  for (LONG n = 0; frames != 0 && n < std::min(verdict.Length, kMostFramesRead); ++n) {
    const bool came = AVIStreamGetFrame(frames, n) != nullptr;
    verdict.Frames.push_back(came ? TAviGuard::None : LastRefusal<TAviGuard>());
    EXPECT_TRUE(came || verdict.Frames.back() != TAviGuard::None) << "frame " << n << " refused unnamed";
  }
  AVIStreamGetFrameClose(frames);
  AVIStreamRelease(stream);
  AVIFileRelease(file);
  return verdict;
}

// Every cut or damaged byte is tried but inside the padding chunks, which
// only every so many bytes.
constexpr std::size_t kPaddingStep = 61;

std::vector<std::size_t> PlacesToTry(const std::vector<TChunk>& chunks, std::size_t size) {
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at < size; ++at) {
    const bool inPadding = std::any_of(chunks.begin(), chunks.end(), [at](const TChunk& c) {
      return c.Id == "JUNK" && at >= c.Start + 8 && at < c.End;
    });
    if (!inPadding || at % kPaddingStep == 0) places.push_back(at);
  }
  return places;
}

// A cut before the first frame's data refuses the file at its container;
// after it, the header's frame count stands, the frames the cut leaves
// whole come, those it leaves out are refused with Frame, and the frame it
// falls in either.
TEST_F(AviFileTest, EveryCutNamesWhatItTookAway) {
  const std::vector<BYTE> whole = *ReadFileBytes(*path_, 1 << 20);
  const std::vector<TChunk> chunks = ChunksOf(whole);
  std::vector<TChunk> frames;
  std::copy_if(chunks.begin(), chunks.end(), std::back_inserter(frames),
               [](const TChunk& c) { return c.Id == "00dc"; });
  ASSERT_EQ(frames.size(), std::size_t(kFrames));
  const std::string path = testing::TempDir() + "avifile-cut-" + std::to_string(getpid()) + ".avi";
  for (const std::size_t length : PlacesToTry(chunks, whole.size())) {
    SCOPED_TRACE(length);
    const TVideoVerdict verdict =
        ReadVideo(path, std::vector<BYTE>(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
    if (length < frames.front().Start) {
      ASSERT_FALSE(verdict.Opened);
      ASSERT_EQ(verdict.Refused, TAviGuard::Container);
      continue;
    }
    ASSERT_TRUE(verdict.Opened);
    ASSERT_EQ(verdict.Length, kFrames);
    for (std::size_t n = 0; n < frames.size(); ++n) {
      if (frames[n].End <= length) {
        ASSERT_EQ(verdict.Frames[n], TAviGuard::None) << n;
      } else if (frames[n].Start >= length) {
        ASSERT_EQ(verdict.Frames[n], TAviGuard::Frame) << n;
      } else {
        ASSERT_TRUE(verdict.Frames[n] == TAviGuard::None || verdict.Frames[n] == TAviGuard::Frame) << n;
      }
    }
  }
  std::remove(path.c_str());
}

// Bytes turned over (xor 0xFF): the fields below are caught by the check
// their damage meets; any other byte leaves a file that opens or is
// refused with a named check, and whose frames come or are refused with
// one (ReadVideo checks that).
TEST_F(AviFileTest, FlippedBytesAreCaughtByTheCheckTheirFieldMeets) {
  const std::vector<BYTE> whole = *ReadFileBytes(*path_, 1 << 20);
  const std::vector<TChunk> chunks = ChunksOf(whole);
  const auto chunk = [&](const std::string& id) {
    return *std::find_if(chunks.begin(), chunks.end(), [&](const TChunk& c) { return c.Id == id; });
  };
  const std::size_t strh = chunk("strh").Start;
  const std::size_t strf = chunk("strf").Start;
  const struct {
    const char* what;
    std::size_t at;
    bool opened;
    TAviGuard guard;
  } fields[] = {
      {"the header list's id", chunk("hdrl").Start, false, TAviGuard::NoVideo},
      {"the stream header's id", strh, false, TAviGuard::NoVideo},
      {"the stream header's size", strh + 4, false, TAviGuard::Container},
      {"the stream type \"vids\"", strh + 8, false, TAviGuard::NoVideo},
      {"the stream format's id", strf, false, TAviGuard::NoVideo},
      {"the codec \"MJPG\" of the stream format", strf + 8 + 16, false, TAviGuard::Decoder},
  };
  const std::string path = testing::TempDir() + "avifile-flip-" + std::to_string(getpid()) + ".avi";
  for (const auto& field : fields) {
    SCOPED_TRACE(field.what);
    std::vector<BYTE> damaged = whole;
    damaged[field.at] ^= 0xFF;
    const TVideoVerdict verdict = ReadVideo(path, damaged);
    EXPECT_EQ(verdict.Opened, field.opened);
    EXPECT_EQ(verdict.Refused, field.guard);
  }
  for (const std::size_t at : PlacesToTry(chunks, whole.size())) {
    SCOPED_TRACE(at);
    std::vector<BYTE> damaged = whole;
    damaged[at] ^= 0xFF;
    const TVideoVerdict verdict = ReadVideo(path, damaged);
    ASSERT_EQ(verdict.Refused == TAviGuard::None, verdict.Opened);
  }
  std::remove(path.c_str());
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

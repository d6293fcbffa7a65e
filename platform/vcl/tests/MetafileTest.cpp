/*
 * Builds one small picture in two metafile formats and checks that TMetafile loads, measures,
 * saves, draws and copies it. PlaceableWmf and Emf make the bytes, and Load and Saved pass them
 * through a memory stream. What is saved is compared byte for byte with what was loaded, so a
 * picture has to keep its original form. The second test feeds cut streams to a metafile that
 * already holds a picture, which must survive each failed load.
 */
#include "platform/vcl/graphics/Metafile.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/files/Streams.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "testsupport/platform/MetafileWriter.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace metafile {

constexpr COLORREF kRed = RGB(255, 0, 0);

// A red square over the middle of the picture, as a placeable Windows
// metafile of 1440 units an inch and as an enhanced one.
std::vector<BYTE> PlaceableWmf() {
  WmfWriter w;
  // The records of this format are made of 16-bit words, so the 32-bit colour goes in as its low
  // and high halves.
  w.Words(0x02FC, {BS_SOLID, LOWORD(kRed), HIWORD(kRed), 0}).Words(0x012D, {0});
  // The corners are in reverse order: bottom 540, right 1080, top 180, left 360. In a picture of
  // 1440 x 720 that is the middle half each way.
  w.Words(0x041B, {540, 1080, 180, 360});
  // 1440 x 720 units at 1440 an inch are 1 x 0.5 inch, which at 96 pixels an inch gives the 96 x
  // 48 the test expects.
  std::vector<BYTE> bytes = PlaceableMetaHeaderBytes(PlaceableMetaHeader{0, 0, 1440, 720, 1440});
  const std::vector<BYTE> body = w.Bytes(1);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

std::vector<BYTE> Emf() {
  EmfWriter w;
  w.Fields(39, {1, BS_SOLID, kRed, 0}).Fields(37, {1}).Fields(43, {25, 25, 75, 75});
  // The frame is in hundredths of a millimetre: 26.46 mm is 1.04 inch, or 100 pixels at 96 an
  // inch.
  return w.Bytes(RECT{0, 0, 2646, 2646}, 2);
}

void Load(TMetafile& metafile, const std::vector<BYTE>& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), std::int32_t(bytes.size()));
  // Writing leaves the position at the end, and loading reads from the current position.
  stream.SetPosition(0);
  metafile.LoadFromStream(stream);
}

std::vector<BYTE> Saved(TMetafile& metafile) {
  TMemoryStream stream;
  metafile.SaveToStream(stream);
  return std::vector<BYTE>(stream.Memory(), stream.Memory() + stream.Size());
}

struct Case {
  const char* name;
  std::vector<BYTE> bytes;
  bool enhanced;
  int width;
  int height;
};

TEST(TMetafile, LoadsSavesAndDrawsBothKinds) {
  const Case cases[] = {{"placeable", PlaceableWmf(), false, 96, 48}, {"enhanced", Emf(), true, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMetafile metafile;
    EXPECT_TRUE(metafile.Empty());
    Load(metafile, c.bytes);
    EXPECT_FALSE(metafile.Empty());
    EXPECT_EQ(metafile.Enhanced(), c.enhanced);
    EXPECT_EQ(metafile.Width(), c.width);
    EXPECT_EQ(metafile.Height(), c.height);
    EXPECT_EQ(Saved(metafile), c.bytes);

    // Drawn stretched to 200 x 100: the square's middle is the picture's.
    TBitmap bitmap;
    bitmap.SetSize(200, 100);
    bitmap.Canvas()->StretchDraw(RECT{0, 0, 200, 100}, &metafile);
    const HDC dc = bitmap.Canvas()->Handle();
    // In both kinds the square covers 50 to 150 across and 25 to 75 down once stretched, so the
    // two corner points below stay white.
    EXPECT_EQ(GetPixel(dc, 100, 50), kRed);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 195, 95), RGB(255, 255, 255));

    TMetafile copy;
    copy.Assign(&metafile);
    EXPECT_EQ(Saved(copy), c.bytes);
  }
}

TEST(TMetafile, TruncatedOrGarbageStreamsRaiseAndKeepThePicture) {
  const std::vector<BYTE> good = Emf();
  for (const std::vector<BYTE>& whole : {PlaceableWmf(), Emf()}) {
    // Takes each shorter length, from no bytes at all to one byte missing.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      TMetafile metafile;
      Load(metafile, good);
      const std::vector<BYTE> part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
      EXPECT_THROW(Load(metafile, part), EInvalidGraphic) << cut;
      EXPECT_EQ(Saved(metafile), good);
    }
  }
  std::vector<BYTE> bare = PlaceableWmf();
  bare.erase(bare.begin(), bare.begin() + 22);  // a Windows metafile without its placeable header
  TMetafile metafile;
  EXPECT_THROW(Load(metafile, bare), EInvalidGraphic);
  EXPECT_TRUE(metafile.Empty());
}

}  // namespace metafile
}  // namespace

/*
 * Checks bitmaps, pictures and image lists by painting a small known bitmap and reading pixels
 * back, either through its own canvas or from a separate drawing surface. Two helpers turn a
 * bitmap into file bytes and back, which lets tests patch single header fields and load the
 * result. Change counters run alongside to show when an operation reports itself and that a failed
 * load does not.
 */
#include "platform/vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/ByteOrder.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "platform/vcl/graphics/ImageList.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// These constants hold red in the high byte, while a COLORREF holds it in the low one: clRed is
// 0x0000FF. Values from dib.At are therefore compared with these, and values from Pixels with the
// cl colours.
constexpr std::uint32_t kRed = 0xFF0000;  // as the section stores it
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLime = 0x00FF00;

// A 4 x 3 bitmap: white, a red pixel at (1, 0), lime at (3, 2).
void Paint(TBitmap& bitmap) {
  bitmap.SetSize(4, 3);
  bitmap.Canvas()->SetPixels(1, 0, clRed);
  bitmap.Canvas()->SetPixels(3, 2, clLime);
}

std::vector<std::uint8_t> Saved(TBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.Size());
}

void Load(TBitmap& bitmap, const std::vector<std::uint8_t>& bytes) {
  TMemoryStream stream;
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), std::int32_t(bytes.size()));
  // Loading begins at the stream's current position, which writing has left at the end.
  stream.SetPosition(0);
  bitmap.LoadFromStream(stream);
}

TEST(BitmapTest, NewBitmapsAreWhite24BitAndKeepPixelsOnResize) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  Paint(bitmap);
  EXPECT_FALSE(bitmap.Empty());
  EXPECT_NE(bitmap.Handle(), HBITMAP(0));
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), COLORREF(clWhite));
  bitmap.SetWidth(6);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), COLORREF(clRed));
  // Column 5 did not exist at width 4; columns gained by widening start out white.
  EXPECT_EQ(bitmap.Canvas()->Pixels(5, 1), COLORREF(clWhite));
  bitmap.SetSize(0, 0);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(BitmapTest, ScanLinesOf32BitBitmapsRunTopDownInBlueGreenRed) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  Paint(bitmap);
  EXPECT_EQ(bitmap.PixelFormat(), pf32bit);
  const BYTE* top = bitmap.ScanLine(0);
  // Four bytes a pixel, blue first: pixel 1 begins at byte 4, so its blue is byte 4 and its red
  // byte 6. The green of pixel 3 in the last row is byte 13.
  EXPECT_EQ(top[4 * 1 + 0], 0);
  EXPECT_EQ(top[4 * 1 + 2], 255);
  EXPECT_EQ(bitmap.ScanLine(2)[4 * 3 + 1], 255);
  // Writes straight into the pixel memory; the canvas must then see the white pixel at (0, 1) as
  // blue.
  bitmap.ScanLine(1)[0] = 255;
  bitmap.ScanLine(1)[1] = 0;
  bitmap.ScanLine(1)[2] = 0;
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), COLORREF(clBlue));
  // Rows run from 0 to 2, so these are the nearest invalid ones on either side.
  for (int row : {-1, 3}) EXPECT_THROW(bitmap.ScanLine(row), EInvalidGraphic) << row;
  EXPECT_THROW(TBitmap().ScanLine(0), EInvalidGraphic);
}

TEST(BitmapTest, ChangesAreReported) {
  TBitmap bitmap;
  int changes = 0;
  bitmap.OnChange = [&](TPersistent*) { ++changes; };
  // Width and height change together but count as one report.
  bitmap.SetSize(2, 2);
  EXPECT_EQ(changes, 1);
  bitmap.Canvas()->FillRect({0, 0, 1, 1});
  EXPECT_EQ(changes, 2);
  bitmap.SetTransparent(true);
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(bitmap.Modified());
}

TEST(BitmapTest, FileRoundTripKeepsPixels) {
  for (TPixelFormat format : {pf24bit, pf1bit, pf32bit}) {
    TBitmap bitmap;
    Paint(bitmap);
    // Converts a bitmap already painted in 24 bits, so the one-bit round has to map red to one of
    // two colours; it becomes black.
    bitmap.SetPixelFormat(format);
    std::vector<std::uint8_t> bytes = Saved(bitmap);
    // 54 bytes are the 14-byte file header and the 40-byte info header.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le::Get32(&bytes[2]), bytes.size());
    TBitmap copy;
    Load(copy, bytes);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.Height(), 3);
    EXPECT_EQ(copy.PixelFormat(), format);
    COLORREF red = format == pf1bit ? RGB(0, 0, 0) : COLORREF(clRed);
    EXPECT_EQ(copy.Canvas()->Pixels(1, 0), red);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), COLORREF(clWhite));
    // Saving the loaded copy must reproduce the file byte for byte, not just the pixels sampled
    // above.
    EXPECT_EQ(Saved(copy), bytes);
  }
}

TEST(BitmapTest, DamagedFilesFailAndLeaveTheBitmap) {
  TBitmap source;
  Paint(source);
  const std::vector<std::uint8_t> good = Saved(source);
  // Patches one little-endian field of a good file. Offset 10 is the start of the rows, 14 the
  // header size, 18 the width, 22 the height, 28 the bit count and 30 the compression.
  auto with = [&](std::size_t offset, std::uint32_t value, int bytes) {
    std::vector<std::uint8_t> damaged = good;
    if (bytes == 2) le::Put16(&damaged[offset], std::uint16_t(value));
    if (bytes == 4) le::Put32(&damaged[offset], value);
    return damaged;
  };
  // Files that merely end too early raise the stream's read error, while impossible contents raise
  // EInvalidGraphic. The signature 0x4D43 is stored low byte first, so the file begins with CM
  // instead of BM.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool shortRead;
  } cases[] = {
      {"empty", {}, true},
      {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), true},
      {"rows cut", std::vector<std::uint8_t>(good.begin(), good.end() - 1), true},
      {"garbage", std::vector<std::uint8_t>(200, 0xA5), false},
      {"signature", with(0, 0x4D43, 2), false},
      {"zero width", with(18, 0, 4), false},
      {"huge width", with(18, 0x7FFFFFFF, 4), false},
      {"huge height", with(22, 0x40000000, 4), false},
      {"bit count", with(28, 7, 2), false},
      {"compressed", with(30, 1, 4), false},
      {"header size", with(14, 0xFFFFFF, 4), false},
      {"far rows", with(10, 0xFFFFFFF0, 4), false},
  };
  for (const auto& c : cases) {
    TBitmap bitmap;
    Paint(bitmap);
    int changes = 0;
    bitmap.OnChange = [&](TPersistent*) { ++changes; };
    if (c.shortRead) {
      EXPECT_THROW(Load(bitmap, c.bytes), EReadError) << c.what;
    } else {
      EXPECT_THROW(Load(bitmap, c.bytes), EInvalidGraphic) << c.what;
    }
    // A failed load must neither report a change nor touch the size or pixels painted before it.
    EXPECT_EQ(changes, 0) << c.what;
    EXPECT_EQ(bitmap.Width(), 4) << c.what;
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), COLORREF(clRed)) << c.what;
  }
}

// A memory stream that reports every read asking for more than it holds:
// the reader asked after allocating for it.
class TExactStream final : public TMemoryStream {
 public:
  std::int32_t Read(void* buffer, std::int32_t count) override {
    // The check sits on the requested count, since a read that merely came back short would not
    // show that too much had been asked for.
    EXPECT_LE(count, Size() - Position()) << "a read past the end of the stream";
    return TMemoryStream::Read(buffer, count);
  }
};

TEST(BitmapTest, CountsBeyondTheStreamRaiseTheReadErrorBeforeAllocating) {
  TBitmap source;
  Paint(source);
  std::vector<std::uint8_t> gigabyteOfRows = Saved(source);
  // 16384 x 16384 pixels of 4 bytes come to 1 GiB, claimed by a file that still holds the rows of
  // a 4 x 3 bitmap.
  le::Put32(&gigabyteOfRows[18], 16384);
  le::Put32(&gigabyteOfRows[22], 16384);
  le::Put16(&gigabyteOfRows[28], 32);
  std::vector<std::uint8_t> farGap = Saved(source);
  // The rows are said to start about a gigabyte into the file, far beyond its end.
  le::Put32(&farGap[10], 0x3FFFFFFF);
  std::vector<std::uint8_t> longHeader = Saved(source);
  le::Put32(&longHeader[14], 1000);
  for (const auto* bytes : {&gigabyteOfRows, &farGap, &longHeader}) {
    TBitmap bitmap;
    TExactStream stream;
    stream.WriteBuffer(bytes->data(), std::int32_t(bytes->size()));
    stream.SetPosition(0);
    EXPECT_THROW(bitmap.LoadFromStream(stream), EReadError);
    EXPECT_TRUE(bitmap.Empty());
  }
}

TEST(BitmapTest, PaletteBitmapsLoadWithTheirColours) {
  // 2 x 2, 8 bits, two colours used: blue and red; rows bottom-up.
  std::vector<std::uint8_t> file(14 + 40 + 8 + 8);
  // The file is 70 bytes: headers up to 54, two palette entries up to 62, then two rows. Offset 46
  // holds the number of colours used.
  le::Put16(&file[0], 0x4D42);
  le::Put32(&file[2], std::uint32_t(file.size()));
  le::Put32(&file[10], 14 + 40 + 8);
  le::Put32(&file[14], 40);
  le::Put32(&file[18], 2);
  le::Put32(&file[22], 2);
  le::Put16(&file[26], 1);
  le::Put16(&file[28], 8);
  le::Put32(&file[46], 2);
  const std::uint8_t table[] = {255, 0, 0, 0, 0, 0, 255, 0};
  std::copy(std::begin(table), std::end(table), &file[54]);
  // Rows are padded to four bytes, so two one-byte pixels still take four and the top row starts
  // at 66. Bytes left unset are 0, which selects blue, the first palette entry.
  file[62] = 1;  // bottom row: red, blue
  file[66] = 0;  // top row: blue, blue
  TBitmap bitmap;
  Load(bitmap, file);
  EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), COLORREF(clRed));
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), COLORREF(clBlue));
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), COLORREF(clBlue));
  // Eight bits can index 256 colours at most, so a count of 300 is refused.
  le::Put32(&file[46], 300);  // more colours than eight bits index
  EXPECT_THROW(Load(bitmap, file), EInvalidGraphic);
}

TEST(BitmapTest, CanvasDrawsPlainStretchedAndTransparent) {
  TBitmap bitmap;
  Paint(bitmap);
  DibCanvas dib(20, 20, RGB(0, 0, 255));
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  canvas.Draw(0, 0, &bitmap);
  EXPECT_EQ(dib.At(1, 0), kRed);
  EXPECT_EQ(dib.At(0, 0), kWhite);
  EXPECT_EQ(dib.At(4, 0), kBlue);
  // The target is 8 x 6, twice the bitmap, so the red pixel at (1, 0) fills x 12 to 13 and y 10 to
  // 11, and the lime one ends at (17, 15).
  canvas.StretchDraw({10, 10, 18, 16}, &bitmap);
  EXPECT_EQ(dib.At(12, 10), kRed);
  EXPECT_EQ(dib.At(13, 11), kRed);
  EXPECT_EQ(dib.At(17, 15), kLime);
  // The bottom-left pixel (white) is the transparent colour.
  bitmap.SetTransparent(true);
  EXPECT_EQ(bitmap.TransparentColor(), clWhite);
  // Drawn at x 5, the white pixels are skipped and the blue background stays at (5, 0).
  canvas.Draw(5, 0, &bitmap);
  EXPECT_EQ(dib.At(5, 0), kBlue);
  EXPECT_EQ(dib.At(6, 0), kRed);
  EXPECT_EQ(dib.At(8, 2), kLime);
  // Choosing a colour also switches the mode to fixed. White is now drawn and the red pixel lets
  // the background through at (6, 5).
  bitmap.SetTransparentColor(clRed);
  EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
  canvas.Draw(5, 5, &bitmap);
  EXPECT_EQ(dib.At(5, 5), kWhite);
  EXPECT_EQ(dib.At(6, 5), kBlue);
  canvas.Draw(0, 0, nullptr);
  canvas.SetHandle(0);
}

TEST(BitmapTest, BrushCopyReplacesOneColourWithTheBrush) {
  TBitmap bitmap;
  Paint(bitmap);
  DibCanvas dib(8, 8, RGB(0, 0, 0));
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  canvas.Brush()->SetColor(clBlue);
  // White pixels take the brush's blue, the others are copied, and (5, 5) outside the target stays
  // black.
  canvas.BrushCopy({0, 0, 4, 3}, &bitmap, {0, 0, 4, 3}, clWhite);
  EXPECT_EQ(dib.At(0, 0), kBlue);
  EXPECT_EQ(dib.At(1, 0), kRed);
  EXPECT_EQ(dib.At(3, 2), kLime);
  EXPECT_EQ(dib.At(5, 5), 0u);
  canvas.SetHandle(0);
}

TEST(BitmapTest, AssignCopiesPixelsAndPictureOwnsACopy) {
  TBitmap bitmap;
  Paint(bitmap);
  TBitmap copy;
  copy.Assign(&bitmap);
  // Changing the original after the assignment shows that the two do not share pixels.
  bitmap.Canvas()->SetPixels(1, 0, clBlue);
  EXPECT_EQ(copy.Canvas()->Pixels(1, 0), COLORREF(clRed));
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TPersistent*) { ++changes; };
  picture.SetGraphic(&copy);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(picture.Width(), 4);
  ASSERT_NE(picture.Bitmap(), &copy);
  // Drawing on the picture's own bitmap must reach the picture's OnChange as well.
  picture.Bitmap()->Canvas()->SetPixels(0, 0, clRed);
  EXPECT_EQ(changes, 2);
  picture.Assign(nullptr);
  EXPECT_EQ(picture.Graphic(), nullptr);
  // With no graphic left, Bitmap() still answers with an object, whose width is 0.
  EXPECT_EQ(picture.Bitmap()->Width(), 0);
}

TEST(ImageListTest, CellsDrawWithTheirMasks) {
  TImageList list(nullptr);
  list.SetSize(2, 3);
  TBitmap strip;
  Paint(strip);  // two cells of 2 x 3
  int changes = 0;
  list.OnChange = [&](TPersistent*) { ++changes; };
  // The strip is 4 wide and a cell 2, so two pictures are added, the first at index 0, with a
  // single change report. The next Add therefore returns 2.
  EXPECT_EQ(list.AddMasked(&strip, clWhite), 0);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Add(&strip, nullptr), 2);
  EXPECT_EQ(list.Add(nullptr, nullptr), -1);
  DibCanvas dib(10, 10, RGB(0, 0, 255));
  TCanvas canvas;
  canvas.SetHandle(dib.dc());
  list.Draw(&canvas, 0, 0, 0);
  EXPECT_EQ(dib.At(0, 0), kBlue);
  EXPECT_EQ(dib.At(1, 0), kRed);
  // The lime pixel at (3, 2) of the strip is (1, 2) in cell 1, so drawing at (4, 4) puts it at (5,
  // 6). The white pixel at (4, 4) is masked out.
  list.Draw(&canvas, 4, 4, 1);
  EXPECT_EQ(dib.At(5, 6), kLime);
  EXPECT_EQ(dib.At(4, 4), kBlue);
  list.Draw(&canvas, 7, 0, 3);  // unmasked copy of the second cell
  EXPECT_EQ(dib.At(7, 0), kWhite);
  list.Draw(&canvas, 0, 0, 9);  // nothing
  TBitmap cell;
  list.GetBitmap(1, &cell);
  EXPECT_EQ(cell.Width(), 2);
  EXPECT_EQ(cell.Canvas()->Pixels(1, 2), COLORREF(clLime));
  list.Delete(0);
  EXPECT_EQ(list.Count(), 3);
  canvas.SetHandle(0);
}

TEST(ImageListTest, ChangeLinksHearEveryChangeUntilEitherSideGoes) {
  TBitmap strip;
  Paint(strip);
  auto list = std::make_unique<TImageList>(nullptr);
  list->SetSize(2, 3);
  int first = 0;
  int second = 0;
  TChangeLink a;
  a.OnChange = [&](TPersistent*) { ++first; };
  auto b = std::make_unique<TChangeLink>();
  b->OnChange = [&](TPersistent*) { ++second; };
  list->RegisterChanges(&a);
  list->RegisterChanges(b.get());
  list->RegisterChanges(&a);  // once only
  EXPECT_EQ(a.Sender(), list.get());
  list->AddMasked(&strip, clWhite);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // The list must drop its pointer to the freed link, or Clear would notify an object that no
  // longer exists.
  b.reset();  // a freed link leaves the list
  list->Clear();
  EXPECT_EQ(first, 2);
  list->UnRegisterChanges(&a);
  EXPECT_EQ(a.Sender(), nullptr);
  list->AddMasked(&strip, clWhite);
  EXPECT_EQ(first, 2);
  list->RegisterChanges(&a);
  // The link outlives the list here, so its sender must be cleared or its destructor would reach
  // for a freed list.
  list.reset();  // a freed list lets its links go
  EXPECT_EQ(a.Sender(), nullptr);
}

}  // namespace

namespace {

TEST(BitmapTest, PicturesGoThroughBitmapFiles) {
  const std::string path = testing::TempDir() + "picture-round-trip.bmp";
  TBitmap bitmap;
  Paint(bitmap);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  picture.SaveToFile(path);
  TPicture loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(loaded.Width(), 4);
  EXPECT_EQ(loaded.Bitmap()->Canvas()->Pixels(3, 2), COLORREF(clLime));
  // The failed open must also leave the picture loaded before it in place.
  EXPECT_THROW(loaded.LoadFromFile(path + ".missing"), EFOpenError);
  EXPECT_EQ(loaded.Width(), 4);
  std::remove(path.c_str());
}

}  // namespace

/*
 * Tests the 8-bit and 24-bit image objects, which work on a packed DIB: a 40-byte header, a
 * palette for 8 bits, then pixel rows from the bottom up. Most tests follow the global memory
 * block behind an object: who owns it, when it is freed and what remains after a refusal. An
 * object normally owns its block, while Lock and Borrowed mark pixels that belong to someone else.
 * Other tests cover the alpha plane, which is an 8-bit image of the same size, and flips, copies,
 * palette changes and attached GDI sections.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/dib/DibObj.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/gdi/Gdi.h"
#include "testsupport/graphics/PackedDibBuilder.h"

namespace {

// Every pixel of an 8-bit object gets its own index, (x + 3y) mod 256.
void Number8(TDibBaseObj& dib) {
  for (LONG y = 0; y < dib.Height; ++y)
    for (LONG x = 0; x < dib.Width; ++x) dib.PutPixel(x, y, BYTE(x + 3 * y));
}

// Red follows x, green follows y and blue follows both, so a moved pixel or swapped channels show
// up. (4, 2) gives RGB(41, 42, 9).
COLORREF ColorAt(LONG x, LONG y) { return RGB(BYTE(10 * x + 1), BYTE(20 * y + 2), BYTE(x + y + 3)); }

void Paint24(TDibBaseObj& dib) {
  for (LONG y = 0; y < dib.Height; ++y)
    for (LONG x = 0; x < dib.Width; ++x) dib.PutPixel(x, y, ColorAt(x, y));
}

BITMAPINFOHEADER HeaderOf(const TDibBaseObj& dib) {
  BITMAPINFOHEADER header;
  // Reads the header bytes in the block itself, so the tests can compare them with the object's
  // own fields.
  ReadBitmapInfoHeader(dib.DibPtr, 40, header);
  return header;
}

}  // namespace

TEST(DibObj, NewObjectsAreEmpty) {
  TDib8Bits eight;
  TDib24Bits full;
  EXPECT_EQ(eight.Handle, 0u);
  EXPECT_EQ(eight.BytesPerPixel, 1);
  EXPECT_EQ(full.BytesPerPixel, 3);
  EXPECT_EQ(full.MergeAmount, 100);
  EXPECT_EQ(eight.Width, 0);
  EXPECT_EQ(eight.AlphaDib, nullptr);
  for (BYTE entry : eight.ShadowTable) EXPECT_EQ(entry, 0);
  // The plot members point back at the object that holds them.
  EXPECT_EQ(eight.PlotPixel.Object, &eight);
  EXPECT_EQ(eight.PlotBar.Object, &eight);
}

TEST(DibObj, DefaultPaletteIsAColourCube) {
  EXPECT_EQ(DefaultPalette[0].rgbRed, 0);
  EXPECT_EQ(DefaultPalette[255].rgbRed, 252);
  EXPECT_EQ(DefaultPalette[255].rgbGreen, 252);
  EXPECT_EQ(DefaultPalette[255].rgbBlue, 252);
  // The index is split into 3 bits of red, 3 of green and 2 of blue: 101, 011, 10 are 5, 3 and 2.
  // The steps of 36 and 84 both end at 252.
  const RGBQUAD& entry = DefaultPalette[0b10101110];
  EXPECT_EQ(entry.rgbRed, 5 * 36);
  EXPECT_EQ(entry.rgbGreen, 3 * 36);
  EXPECT_EQ(entry.rgbBlue, 2 * 84);
  EXPECT_EQ(entry.rgbReserved, 0);
}

TEST(DibObj, SetSizeMakesAnIndex255Image) {
  TDib8Bits dib;
  dib.SetSize(5, 3);
  ASSERT_TRUE(dib.HasImage());
  // Rows are padded to a multiple of 4 bytes, so 5 becomes 8 and three rows take 24. DibSize
  // leaves out the two spare rows that the block has room for. The pixels start after the header
  // and 256 palette entries: 40 + 1024 = 1064.
  EXPECT_EQ(dib.AlignWidth, 8);
  EXPECT_EQ(dib.DibSize, 24);
  EXPECT_EQ(GlobalSize(dib.Handle), 40u + 1024u + 8u * 5u);  // two spare rows
  EXPECT_EQ(dib.DibPal, reinterpret_cast<RGBQUAD*>(dib.DibPtr + 40));
  EXPECT_EQ(dib.DibData, dib.DibPtr + 1064);
  EXPECT_TRUE(SamePalette(dib.DibPal, DefaultPalette));
  EXPECT_EQ(dib.TransColor, 255);
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 5; ++x) EXPECT_EQ(dib.GetPixel(x, y), 255u);
  const BITMAPINFOHEADER header = HeaderOf(dib);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, 5);
  EXPECT_EQ(header.biHeight, 3);
  EXPECT_EQ(header.biPlanes, 1);
  EXPECT_EQ(header.biBitCount, 8);
  EXPECT_EQ(header.biCompression, BI_RGB);
  // Zero is allowed for an uncompressed bitmap.
  EXPECT_EQ(header.biSizeImage, 0u);
  EXPECT_EQ(header.biXPelsPerMeter, 96);
  EXPECT_EQ(header.biYPelsPerMeter, 96);
  EXPECT_EQ(header.biClrUsed, 0u);
}

TEST(DibObj, SetSizeMakesAWhite24BitImage) {
  TDib24Bits dib;
  dib.SetSize(5, 2);
  ASSERT_TRUE(dib.HasImage());
  // 5 pixels x 3 bytes = 15, padded to 16. There is no palette at 24 bits, so the pixels follow
  // the header directly.
  EXPECT_EQ(dib.AlignWidth, 16);
  EXPECT_EQ(dib.DibPal, nullptr);
  EXPECT_EQ(dib.DibData, dib.DibPtr + 40);
  EXPECT_EQ(GlobalSize(dib.Handle), 40u + 16u * 4u);
  EXPECT_EQ(HeaderOf(dib).biBitCount, 24);
  EXPECT_EQ(dib.GetPixelEx(4, 1), 0x00FFFFFFu);
}

TEST(DibObj, SetSizeThatCannotAllocateLeavesAnEmptyObject) {
  struct Case {
    LONG width, height;
  };
  // 50000 x 3 x 50000 is 7.5 billion bytes, more than 32 bits can count, and 0x7FFFFFFF x 3
  // already overflows in a single row.
  for (const Case c : {Case{50000, 50000}, Case{0, 5}, Case{5, 0}, Case{-1, 4}, Case{0x7FFFFFFF, 1}}) {
    TDib24Bits dib;
    // The object starts with an image and an alpha plane, so the test also shows that a failed
    // SetSize drops both.
    dib.SetSize(4, 4);
    dib.CreateAlphaChannel();
    dib.SetSize(c.width, c.height);
    EXPECT_EQ(dib.Handle, 0u) << c.width << "x" << c.height;
    EXPECT_EQ(dib.Width, 0);
    EXPECT_EQ(dib.Height, 0);
    EXPECT_EQ(dib.DibData, nullptr);
    EXPECT_EQ(dib.AlphaDib, nullptr);
    // On an empty object PutPixel must do nothing and GetPixel returns 0xFFFFFFFF.
    dib.PutPixel(0, 0, 0);
    EXPECT_EQ(dib.GetPixel(0, 0), 0xFFFFFFFFu);
  }
}

TEST(DibObj, SetAttributesReplacesOnlyOnANewSize) {
  TDib8Bits dib;
  dib.SetSize(4, 4);
  dib.PutPixel(1, 1, 9);
  dib.CreateAlphaChannel();
  const HGLOBAL block = dib.Handle;
  // The same size keeps the block, its pixels and the alpha plane. The new size below starts a
  // fresh image, frees the old block and drops the alpha.
  dib.SetAttributes(4, 4);
  EXPECT_EQ(dib.Handle, block);
  EXPECT_EQ(dib.GetPixel(1, 1), 9u);
  EXPECT_NE(dib.AlphaDib, nullptr);
  dib.SetAttributes(5, 4);
  EXPECT_EQ(dib.Width, 5);
  EXPECT_EQ(dib.GetPixel(1, 1), 255u);
  EXPECT_EQ(dib.AlphaDib, nullptr);
  EXPECT_FALSE(BlockAlive(block));
}

TEST(DibObj, DestructionFreesTheBlockUnlessLocked) {
  HGLOBAL block;
  {
    TDib24Bits dib;
    dib.SetSize(2, 2);
    block = dib.Handle;
  }
  EXPECT_FALSE(BlockAlive(block));
  {
    TDib24Bits dib;
    dib.SetSize(2, 2);
    block = dib.Handle;
    // With Lock set the destructor only unlocks the block. Freeing it is then up to its owner,
    // here the test.
    dib.Lock = 1;
  }
  ASSERT_TRUE(BlockAlive(block));
  EXPECT_EQ(GlobalFlags(block), 0u);  // unlocked
  GlobalFree(block);
}

TEST(DibObj, SetSizeWithLockLeavesTheOldBlockToItsOwner) {
  TDib8Bits dib;
  dib.SetSize(3, 3);
  const HGLOBAL old = dib.Handle;
  // The old block is unlocked but left alive. The new one belongs to the object, so Lock goes back
  // to 0 and the destructor will free it.
  dib.Lock = 1;
  dib.SetSize(6, 6);
  EXPECT_EQ(dib.Lock, 0);
  EXPECT_NE(dib.Handle, old);
  EXPECT_TRUE(BlockAlive(old));
  EXPECT_EQ(GlobalFlags(old), 0u);
  GlobalFree(old);
}

TEST(DibObj, SetHandleTakesASoundBlock) {
  const auto bytes = BuildPackedDib({.Width = 3, .Height = 2, .BitCount = 24});
  const HGLOBAL block = ToBlock(bytes);
  TDib24Bits dib;
  // Set beforehand to show that SetHandle clears it: the object now owns the block it was given.
  dib.Lock = 1;
  dib.SetHandle(block);
  ASSERT_TRUE(dib.HasImage());
  EXPECT_EQ(dib.Handle, block);
  EXPECT_EQ(dib.Width, 3);
  EXPECT_EQ(dib.Height, 2);
  // 3 x 3 = 9 bytes per row, padded to 12, and two rows make 24.
  EXPECT_EQ(dib.AlignWidth, 12);
  EXPECT_EQ(dib.DibSize, 24);
  EXPECT_EQ(dib.Lock, 0);
  EXPECT_EQ(dib.DibData, dib.DibPtr + 40);
  // The bottom row comes first: pixel (0, 1) is bytes 1, 8, 15 (blue first).
  EXPECT_EQ(dib.GetPixelEx(0, 1), RGB(15, 8, 1));
  EXPECT_EQ(GlobalFlags(block), 1u);  // held locked
}

TEST(DibObj, SetHandleReadsTheKeyFromTheTopLeftPixel) {
  const auto bytes = BuildPackedDib({.Width = 4, .Height = 2});
  TDib8Bits dib;
  dib.SetHandle(ToBlock(bytes));
  // Row 0 from the top is the second stored row: its first byte is n = 4.
  EXPECT_EQ(dib.TransColor, BYTE(4 * 7 + 1));
  EXPECT_EQ(dib.DibPal[5].rgbRed, 15);
}

TEST(DibObj, SetHandleRefusesBadBlocksAndFreesThem) {
  struct Case {
    const char* what;
    TDibSpec spec;
    bool on8;
    std::size_t cut;
  };
  // Each entry breaks one rule: a plain 40-byte header, the object's own bit depth, no
  // compression, positive width and height, and a block long enough for its rows. Fields not named
  // keep the builder's defaults.
  const Case cases[] = {
      {"header of 108 bytes", {.HeaderSize = 108}, true, 0},
      {"4 bits per pixel", {.BitCount = 4}, true, 0},
      {"compressed", {.Compression = BI_RLE8}, true, 0},
      {"zero width", {.Width = 0}, true, 0},
      {"top-down", {.Height = -3}, true, 0},
      {"one byte short", {}, true, 1},
      {"24-bit one byte short", {.BitCount = 24}, false, 1},
      {"24-bit block for an 8-bit object", {.BitCount = 24}, true, 0},
      {"8-bit block for a 24-bit object", {}, false, 0},
  };
  for (const Case& c : cases) {
    auto bytes = BuildPackedDib(c.spec);
    bytes.resize(bytes.size() - c.cut);
    const HGLOBAL block = ToBlock(bytes);
    std::unique_ptr<TDibBaseObj> dib;
    if (c.on8) {
      dib = std::make_unique<TDib8Bits>();
    } else {
      dib = std::make_unique<TDib24Bits>();
    }
    dib->SetSize(2, 2);
    dib->CreateAlphaChannel();
    const HGLOBAL old = dib->Handle;
    // SetHandle takes over the block even when it refuses it. Both the new block and the one held
    // before are freed, so the caller must not use or free either of them afterwards.
    dib->SetHandle(block);
    EXPECT_FALSE(dib->HasImage()) << c.what;
    EXPECT_EQ(dib->Handle, 0u) << c.what;
    EXPECT_EQ(dib->AlphaDib, nullptr) << c.what;
    EXPECT_FALSE(BlockAlive(block)) << c.what;
    EXPECT_FALSE(BlockAlive(old)) << c.what;
    // Emptied objects still answer: 8 bits read as black, 24 bits as white.
    EXPECT_EQ(dib->GetPixelEx(0, 0), c.on8 ? 0u : 0x00FFFFFFu) << c.what;
  }
}

TEST(DibObj, SetHandleOfAStaleHandleLeavesTheObjectEmpty) {
  const HGLOBAL block = ToBlock(BuildPackedDib({}));
  // The handle is already dead when the object gets it, so it has to be checked before it is used.
  GlobalFree(block);
  TDib8Bits dib;
  dib.SetHandle(block);
  EXPECT_FALSE(dib.HasImage());
}

TEST(DibObj, SetHandleWidensAShortColourTable) {
  // A table of 16 entries would let indexes from 16 up read pixel bytes as colours. The block is
  // therefore rebuilt with all 256 entries, the added ones black, and biClrUsed becomes 0, which
  // means a full table.
  const auto bytes = BuildPackedDib({.Width = 4, .Height = 2, .ClrUsed = 16});
  TDib8Bits dib;
  dib.SetHandle(ToBlock(bytes));
  ASSERT_TRUE(dib.HasImage());
  EXPECT_EQ(dib.DibData, dib.DibPtr + 40 + 1024);
  EXPECT_EQ(HeaderOf(dib).biClrUsed, 0u);
  EXPECT_EQ(dib.DibPal[15].rgbGreen, 30);
  EXPECT_EQ(dib.DibPal[200].rgbGreen, 0);
  EXPECT_EQ(dib.GetPixel(1, 1), BYTE(1 * 7 + 1));
  // Every index reads a palette entry inside the block.
  dib.PutPixel(0, 0, 255);
  EXPECT_EQ(dib.GetPixelEx(0, 0), 0u);
}

TEST(DibObj, SetHandleOfTheHeldBlockDoesNothing) {
  TDib8Bits dib;
  dib.SetSize(4, 4);
  dib.PutPixel(2, 2, 17);
  dib.CreateAlphaChannel();
  const HGLOBAL block = dib.Handle;
  // Without a check for the same handle, releasing the old block would free the very block being
  // set.
  dib.SetHandle(block);
  EXPECT_EQ(dib.Handle, block);
  EXPECT_TRUE(BlockAlive(block));
  EXPECT_EQ(dib.GetPixel(2, 2), 17u);
  EXPECT_NE(dib.AlphaDib, nullptr);
}

TEST(DibObj, SetHandleZeroEmptiesTheObject) {
  TDib24Bits dib;
  dib.SetSize(4, 4);
  const HGLOBAL block = dib.Handle;
  // Zero is the way to let go of an image: the held block is freed and nothing replaces it.
  dib.SetHandle(0);
  EXPECT_FALSE(dib.HasImage());
  EXPECT_FALSE(BlockAlive(block));
}

TEST(DibObj, CreateAlphaChannelMakesTheKeyTransparent) {
  TDib8Bits dib;
  dib.SetSize(4, 3);
  dib.Bar(0, 0, 3, 2, 3);
  dib.PutPixel(0, 0, 7);
  dib.PutPixel(2, 1, 7);
  // Pixels equal to TransColor get alpha 0 and the others 255. The plane's palette is a grey ramp,
  // so entry 100 is the colour (100, 100, 100).
  dib.TransColor = 7;
  dib.CreateAlphaChannel();
  ASSERT_NE(dib.AlphaDib, nullptr);
  EXPECT_EQ(dib.AlphaDib->Width, 4);
  EXPECT_EQ(dib.AlphaDib->GetPixel(0, 0), 0u);
  EXPECT_EQ(dib.AlphaDib->GetPixel(2, 1), 0u);
  EXPECT_EQ(dib.AlphaDib->GetPixel(1, 0), 255u);
  EXPECT_EQ(dib.AlphaDib->DibPal[100].rgbRed, 100);
  EXPECT_EQ(dib.AlphaDib->DibPal[100].rgbBlue, 100);
  EXPECT_EQ(dib.GetAlphaHandle(), dib.AlphaDib->Handle);

  TDib24Bits full;
  full.SetSize(3, 3);
  // A 24-bit image is made fully opaque, and even a black pixel gets 255.
  full.PutPixel(0, 0, 0);
  full.CreateAlphaChannel();
  ASSERT_NE(full.AlphaDib, nullptr);
  EXPECT_EQ(full.AlphaDib->GetPixel(0, 0), 255u);

  TDib24Bits empty;
  empty.CreateAlphaChannel();
  EXPECT_EQ(empty.AlphaDib, nullptr);
  EXPECT_EQ(empty.GetAlphaHandle(), 0u);
}

TEST(DibObj, SetAlphaHandleKeepsOnlyAMatching8BitPlane) {
  TDib24Bits dib;
  dib.SetSize(4, 3);
  const HGLOBAL good = ToBlock(BuildPackedDib({.Width = 4, .Height = 3}));
  dib.SetAlphaHandle(good);
  ASSERT_NE(dib.AlphaDib, nullptr);
  EXPECT_EQ(dib.GetAlphaHandle(), good);
  // Setting the plane already in use must neither free nor replace it.
  dib.SetAlphaHandle(good);
  EXPECT_EQ(dib.GetAlphaHandle(), good);

  const HGLOBAL deep = ToBlock(BuildPackedDib({.Width = 4, .Height = 3, .BitCount = 24}));
  // A refused plane is freed, and the plane held before goes with it, so the object ends with no
  // alpha at all.
  dib.SetAlphaHandle(deep);
  EXPECT_EQ(dib.AlphaDib, nullptr);
  EXPECT_FALSE(BlockAlive(deep));
  EXPECT_FALSE(BlockAlive(good));

  const HGLOBAL other = ToBlock(BuildPackedDib({.Width = 5, .Height = 3}));
  dib.SetAlphaHandle(other);
  EXPECT_EQ(dib.AlphaDib, nullptr);
  EXPECT_FALSE(BlockAlive(other));

  TDib24Bits empty;
  const HGLOBAL kept = ToBlock(BuildPackedDib({.Width = 4, .Height = 3}));
  // An object without an image does not take the plane, so here the block stays with the caller,
  // who has to free it.
  empty.SetAlphaHandle(kept);
  EXPECT_EQ(empty.AlphaDib, nullptr);
  EXPECT_TRUE(BlockAlive(kept));
  GlobalFree(kept);
}

TEST(DibObj, ConvertAlphaGrayscaleWeighsThePaletteColours) {
  TDib24Bits dib;
  dib.SetSize(3, 1);
  dib.CreateAlphaChannel();
  TDib8Bits& alpha = *dib.AlphaDib;
  // RGBQUAD lists blue, green, red. The weights are 0.3, 0.59 and 0.11, so the sum is 18.1 and the
  // pixel becomes 18.
  alpha.DibPal[1] = RGBQUAD{30, 20, 10, 0};  // red 10, green 20, blue 30
  alpha.DibPal[2] = RGBQUAD{0, 0, 200, 0};
  alpha.PutPixel(0, 0, 1);
  alpha.PutPixel(1, 0, 2);
  dib.ConvertAlphaGrayscale();
  EXPECT_EQ(alpha.GetPixel(0, 0), 18u);   // 3 + 11.8 + 3.3
  EXPECT_EQ(alpha.GetPixel(1, 0), 60u);   // 0.3 * 200
  EXPECT_EQ(alpha.GetPixel(2, 0), 255u);  // the ramp's own white
  // Once the pixels hold grey values the palette has to be the ramp again, or they would be looked
  // up in the old colours.
  EXPECT_EQ(alpha.DibPal[1].rgbRed, 1);
  EXPECT_EQ(alpha.DibPal[2].rgbBlue, 2);

  TDib24Bits without;
  without.SetSize(2, 2);
  without.ConvertAlphaGrayscale();
  EXPECT_EQ(without.AlphaDib, nullptr);
}

TEST(DibObj, FlipsKeepTheColoursOf24BitPixels) {
  TDib24Bits dib;
  dib.SetSize(5, 3);
  Paint24(dib);
  dib.CreateAlphaChannel();
  dib.AlphaDib->PutPixel(0, 0, 10);
  // Whole 3-byte pixels must change places. Mirroring the row as bytes would swap red and blue and
  // pull in the padding byte, since 5 pixels fill 15 of 16 bytes.
  dib.FlipHorizontal();
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 5; ++x) EXPECT_EQ(dib.GetPixelEx(x, y), ColorAt(4 - x, y)) << x << "," << y;
  // The plane turns with the image: its marked pixel goes from (0, 0) to (4, 0), and after the
  // vertical flip to (4, 2).
  EXPECT_EQ(dib.AlphaDib->GetPixel(4, 0), 10u);
  dib.FlipVertical();
  for (LONG y = 0; y < 3; ++y)
    for (LONG x = 0; x < 5; ++x) EXPECT_EQ(dib.GetPixelEx(x, y), ColorAt(4 - x, 2 - y));
  EXPECT_EQ(dib.AlphaDib->GetPixel(4, 2), 10u);
}

TEST(DibObj, Flips8BitImages) {
  TDib8Bits dib;
  dib.SetSize(4, 4);
  Number8(dib);
  dib.FlipHorizontal();
  // (0, 1) now holds the old (3, 1), 3 + 3 = 6. After the second flip (0, 0) holds the old (3, 3),
  // 3 + 9 = 12.
  EXPECT_EQ(dib.GetPixel(0, 1), BYTE(3 + 3));
  dib.FlipVertical();
  EXPECT_EQ(dib.GetPixel(0, 0), BYTE(3 + 9));

  TDib8Bits narrow;
  // One pixel per row with three bytes of padding: the mirror must go by Width, not by AlignWidth.
  narrow.SetSize(1, 3);
  Number8(narrow);
  narrow.FlipHorizontal();
  for (LONG y = 0; y < 3; ++y) EXPECT_EQ(narrow.GetPixel(0, y), BYTE(3 * y));

  TDib8Bits empty;
  empty.FlipHorizontal();
  empty.FlipVertical();
  EXPECT_FALSE(empty.HasImage());
}

TEST(DibObj, CopyToNeedsATargetOfTheSameShape) {
  TDib8Bits source;
  source.SetSize(4, 3);
  Number8(source);
  source.DibPal[0] = RGBQUAD{1, 2, 3, 0};

  TDib8Bits target;
  target.SetSize(4, 3);
  target.TransColor = 9;
  // Only the pixels are copied; the target keeps its own palette and key.
  source.CopyTo(&target);
  EXPECT_EQ(target.GetPixel(3, 2), BYTE(3 + 6));
  EXPECT_EQ(target.DibPal[0].rgbRed, 0);
  EXPECT_EQ(target.TransColor, 9);

  TDib8Bits wider;
  wider.SetSize(5, 3);
  // A target of another width or depth, an empty one and a null one are left alone without an
  // error.
  source.CopyTo(&wider);
  EXPECT_EQ(wider.GetPixel(3, 2), 255u);

  TDib24Bits deep;
  deep.SetSize(4, 3);
  source.CopyTo(&deep);
  EXPECT_EQ(deep.GetPixelEx(0, 0), 0x00FFFFFFu);

  TDib8Bits empty;
  source.CopyTo(&empty);
  source.CopyTo(nullptr);
  EXPECT_FALSE(empty.HasImage());
}

TEST(DibObj, CreateDibFromMakesAnIndependentCopy) {
  EXPECT_EQ(CreateDibFrom(nullptr), nullptr);
  TDib8Bits empty;
  EXPECT_EQ(CreateDibFrom(&empty), nullptr);
  TDib24Bits attached;
  // Handle 1 is the mark of an attached bitmap, not a memory block. It is put back to 0 before the
  // object is destroyed.
  attached.Handle = 1;
  EXPECT_EQ(CreateDibFrom(&attached), nullptr);
  attached.Handle = 0;

  TDib8Bits source;
  source.SetSize(4, 3);
  Number8(source);
  source.TransColor = 200;
  source.Lock = 1;
  source.ShadowTable[3] = 4;
  source.CreateAlphaChannel();
  source.AlphaDib->PutPixel(1, 1, 77);
  // The copy has its own block and its own alpha plane, but the rest of its state is fresh: the
  // key is read from pixel (0, 0), so it is 0 and not 200, and Lock and ShadowTable start at 0.
  std::unique_ptr<TDibBaseObj> copy(CreateDibFrom(&source));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(dynamic_cast<TDib8Bits*>(copy.get()), nullptr);
  EXPECT_NE(copy->Handle, source.Handle);
  EXPECT_EQ(GlobalSize(copy->Handle), GlobalSize(source.Handle));
  EXPECT_EQ(copy->GetPixel(3, 2), source.GetPixel(3, 2));
  EXPECT_EQ(copy->TransColor, 0);  // pixel (0, 0)
  EXPECT_EQ(copy->Lock, 0);
  EXPECT_EQ(static_cast<TDib8Bits*>(copy.get())->ShadowTable[3], 0);
  ASSERT_NE(copy->AlphaDib, nullptr);
  EXPECT_NE(copy->GetAlphaHandle(), source.GetAlphaHandle());
  EXPECT_EQ(copy->AlphaDib->GetPixel(1, 1), 77u);
  copy->PutPixel(3, 2, 1);
  EXPECT_EQ(source.GetPixel(3, 2), BYTE(3 + 6));
  // Gives the block back to the source, whose destructor would otherwise leave it allocated.
  source.Lock = 0;

  TDib24Bits deep;
  deep.SetSize(3, 3);
  Paint24(deep);
  deep.MergeAmount = 40;
  std::unique_ptr<TDibBaseObj> deepCopy(CreateDibFrom(&deep));
  ASSERT_NE(dynamic_cast<TDib24Bits*>(deepCopy.get()), nullptr);
  EXPECT_EQ(deepCopy->GetPixelEx(2, 1), ColorAt(2, 1));
  // The default again, not the source's 40.
  EXPECT_EQ(static_cast<TDib24Bits*>(deepCopy.get())->MergeAmount, 100);
  EXPECT_EQ(deepCopy->AlphaDib, nullptr);
}

TEST(DibObj, SamePaletteIgnoresTheReservedByte) {
  RGBQUAD a[256];
  RGBQUAD b[256];
  for (int i = 0; i < 256; ++i) a[i] = b[i] = DefaultPalette[i];
  b[9].rgbReserved = 5;
  EXPECT_TRUE(SamePalette(a, b));
  b[255].rgbBlue ^= 1;
  EXPECT_FALSE(SamePalette(a, b));
}

TEST(DibObj, NearestColorTakesTheFirstNearestEntry) {
  RGBQUAD black[256] = {};
  // All entries are equally far away, so the lowest index wins, as it does for the twins at 10 and
  // 20.
  EXPECT_EQ(NearestColor(RGB(255, 255, 255), black), 0);
  EXPECT_EQ(NearestColor(RGB(252, 252, 252), DefaultPalette), 255);
  EXPECT_EQ(NearestColor(RGB(180, 108, 168), DefaultPalette), 0b10101110);
  RGBQUAD twins[256] = {};
  twins[10] = RGBQUAD{100, 100, 100, 0};
  twins[20] = RGBQUAD{100, 100, 100, 0};
  EXPECT_EQ(NearestColor(RGB(101, 100, 100), twins), 10);
}

TEST(DibObj, ChangeDibPaletteToRemapsEveryPixel) {
  TDib8Bits dib;
  dib.SetSize(7, 5);
  Number8(dib);
  // The new palette holds the default colours in reverse order.
  RGBQUAD reversed[256];
  // Index i finds its exact colour at 255 - i. Pixel (2, 1) holds 5 and must become 250, so the
  // picture looks the same under the new palette.
  for (int i = 0; i < 256; ++i) reversed[i] = DefaultPalette[255 - i];
  ChangeDibPaletteTo(&dib, reversed);
  for (LONG y = 0; y < 5; ++y)
    for (LONG x = 0; x < 7; ++x) EXPECT_EQ(dib.GetPixel(x, y), BYTE(255 - (x + 3 * y)));
  EXPECT_TRUE(SamePalette(dib.DibPal, reversed));

  TDib24Bits deep;
  deep.SetSize(2, 2);
  // There is no palette to change in a 24-bit image, so this call and the one with null do
  // nothing.
  ChangeDibPaletteTo(&deep, reversed);
  EXPECT_EQ(deep.GetPixelEx(0, 0), 0x00FFFFFFu);
  ChangeDibPaletteTo(nullptr, reversed);
}

namespace {

HBITMAP MakeSection(LONG width, LONG height, WORD bitCount, void** bits) {
  // Room for a full colour table, because an 8-bit section with biClrUsed 0 has 256 entries read
  // from here. The vector's zeros also cover the header fields not set below.
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
  header->bmiHeader.biSize = 40;
  // A positive height makes the section bottom up, the same row order as the objects use.
  header->bmiHeader.biWidth = width;
  header->bmiHeader.biHeight = height;
  header->bmiHeader.biPlanes = 1;
  header->bmiHeader.biBitCount = bitCount;
  return CreateDIBSection(0, header, DIB_RGB_COLORS, bits, 0, 0);
}

}  // namespace

TEST(DibObj, AttachBitmapDrawsIntoTheSectionPixels) {
  void* bits = nullptr;
  const HBITMAP section = MakeSection(5, 3, 24, &bits);
  ASSERT_NE(section, 0u);
  {
    TDib24Bits dib;
    dib.SetSize(2, 2);
    const HGLOBAL old = dib.Handle;
    // The object frees its own block and then draws straight into the section's memory. Handle 1
    // stands in for a block, and the header lives in SectionHeader inside the object, because a
    // section's pixels have no packed header in front of them.
    dib.AttachBitmap(section);
    EXPECT_FALSE(BlockAlive(old));
    EXPECT_EQ(dib.Handle, 1u);
    EXPECT_EQ(dib.Lock, 1);
    EXPECT_EQ(dib.Borrowed, 1);
    EXPECT_EQ(dib.Width, 5);
    EXPECT_EQ(dib.Height, 3);
    EXPECT_EQ(dib.AlignWidth, 16);
    EXPECT_EQ(dib.DibSize, 48);
    EXPECT_EQ(dib.DibPtr, dib.SectionHeader);
    EXPECT_EQ(dib.DibPal, nullptr);
    EXPECT_EQ(HeaderOf(dib).biBitCount, 24);
    EXPECT_EQ(HeaderOf(dib).biWidth, 5);
    // Pixel (0, 2) is the first one in memory and is stored blue first, so byte 0 is 3 and byte 2
    // is 1.
    dib.PutPixel(0, 2, RGB(1, 2, 3));  // the bottom row is stored first
    EXPECT_EQ(static_cast<BYTE*>(bits)[0], 3);
    EXPECT_EQ(static_cast<BYTE*>(bits)[2], 1);
    EXPECT_EQ(CreateDibFrom(&dib), nullptr);
    dib.SetSize(2, 2);  // a block of its own again, freed with the object
  }
  // The section outlives the object and keeps what was drawn. It still belongs to the test, which
  // deletes it after the object is gone.
  EXPECT_EQ(static_cast<BYTE*>(bits)[2], 1);
  DeleteObject(section);
}

TEST(DibObj, AttachBitmapIgnoresOtherBitmaps) {
  void* bits = nullptr;
  const HBITMAP eight = MakeSection(4, 4, 8, &bits);
  const HBITMAP device = CreateBitmap(4, 4, 1, 24, nullptr);
  TDib24Bits dib;
  dib.SetSize(2, 2);
  const HGLOBAL block = dib.Handle;
  // An 8-bit section, a bitmap that is not a section, no bitmap and an invalid handle: each must
  // leave the object with the block it had.
  for (const HBITMAP bitmap : {eight, device, HBITMAP(0), HBITMAP(12345)}) {
    dib.AttachBitmap(bitmap);
    EXPECT_EQ(dib.Handle, block);
    EXPECT_EQ(dib.Borrowed, 0);
    EXPECT_EQ(dib.Width, 2);
  }
  DeleteObject(eight);
  DeleteObject(device);
}

TEST(DibObj, LoadAlphaFromAMissingFileLeavesNoAlpha) {
  TDib24Bits dib;
  dib.SetSize(2, 2);
  dib.CreateAlphaChannel();
  // The old plane is dropped even though no new one could be loaded.
  dib.LoadAlphaFromFile("no such file.bmp");
  EXPECT_EQ(dib.AlphaDib, nullptr);
}

/*
 * Saves, reloads, patches and cuts TDibFont files to check the current "DFONTEX" layout and the
 * conversion of the older "DibFont" one. MakeFont fills a small font in memory and OldFontFile
 * lays out an old file byte by byte, so the tests can tell which byte must end up where. A current
 * file is a 1501-byte header, a 1024-byte palette in the palette format, then the rows of one
 * image after another. A load must be all or nothing, so a refused file leaves the target font as
 * it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "graphics/fonts/DibFont.h"
#include "graphics/tests/FormatTestFiles.h"
#include "platform/base/ByteOrder.h"

namespace {

// A font built here: 7 x 3 atlas, glyphs 'a' (0, 4) and 'b' (4, 3).
void MakeFont(TDibFont& font) {
  font.Atlas = std::make_unique<TDib8Bits>();
  font.Atlas->SetSize(7, 3);
  // A pixel value names its place: (6, 2) holds 26 and (3, 1) holds 13. Rows of 7 bytes are padded
  // to 8, so an image takes 24 bytes in a file.
  for (LONG y = 0; y < 3; ++y) {
    for (LONG x = 0; x < 7; ++x) font.Atlas->PutPixel(x, y, COLORREF(10 * y + x));
  }
  std::strcpy(font.Header.Signature, "DFONTEX");
  std::strcpy(font.Header.FaceName, "Test");
  font.Header.TextHeight = 3;
  font.Header.Baseline = 2;
  font.Header.ExternalLeading = 1;
  font.Header.AtlasWidth = 7;
  font.Header.Glyphs['a' - 32] = {0, 4};
  font.Header.Glyphs['b' - 32] = {4, 3};
}

// An old "DibFont" file: 1496-byte header, palette, pixel rows.
std::vector<BYTE> OldFontFile() {
  // Rows of width 5 are padded to 8, so the whole file is 2544 bytes. Bytes not set below stay 0.
  std::vector<BYTE> file(1496 + 1024 + 8 * 3);
  std::memcpy(file.data(), "DibFont", 8);
  std::memcpy(file.data() + 9, "Old face", 9);
  le::Put32(&file[138], 24);  // ImageSize
  le::Put16(&file[142], 3);   // TextHeight
  le::Put16(&file[144], 2);   // Baseline
  le::Put16(&file[146], 1);   // ExternalLeading
  le::Put32(&file[148], 5);   // AtlasWidth
  // A glyph entry is a 4-byte X and a 2-byte Width. 'x' has index 120 - 32 = 88, so X lies at 152
  // + 528 = 680 and Width at 684.
  le::Put32(&file[152 + 6 * ('x' - 32)], 1);
  le::Put16(&file[152 + 6 * ('x' - 32) + 4], 4);
  // Palette entries are stored blue, green, red, reserved, hence the + 2. Rows are stored bottom
  // up, so the pixel byte below becomes (0, 2).
  file[1496 + 4 * 9 + 2] = 99;  // red of palette entry 9
  file[1496 + 1024] = 9;        // bottom-left pixel
  return file;
}

class DibFontFiles : public testing::Test {
 protected:
  // The file MakeFont's font saves to.
  std::vector<BYTE> MadeFontFile() {
    TDibFont font;
    MakeFont(font);
    const std::string path = folder_.Path("made.dff");
    // EXPECT, because a failing ASSERT returns without a value and cannot be used in a function
    // that has a result.
    EXPECT_TRUE(font.SaveToFile(path.c_str()));
    return ReadFileBytes(path);
  }

  TTestFolder folder_;
};

TEST_F(DibFontFiles, GreyFormatRoundTrip) {
  TDibFont font;
  MakeFont(font);
  const std::string path = folder_.Path("grey.dff");
  ASSERT_TRUE(font.SaveToFile(path.c_str()));
  const std::vector<BYTE> file = ReadFileBytes(path);
  ASSERT_EQ(file.size(), 1501u + 8 * 3);
  EXPECT_EQ(file[1500], 2) << "flags";
  EXPECT_EQ(le::Get32(&file[142]), 24u) << "ImageSize";

  TDibFont loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path.c_str()));
  EXPECT_STREQ(loaded.Header.FaceName, "Test");
  EXPECT_EQ(loaded.Header.Baseline, 2);
  EXPECT_EQ(loaded.Header.ExternalLeading, 1);
  EXPECT_EQ(loaded.Header.Glyphs['b' - 32].X, 4);
  EXPECT_EQ(loaded.Header.Glyphs['b' - 32].Width, 3);
  ASSERT_NE(loaded.Atlas, nullptr);
  EXPECT_EQ(loaded.Atlas->GetPixel(6, 2), 26u);
  EXPECT_EQ(loaded.Image2, nullptr);
}

TEST_F(DibFontFiles, SecondAndThirdImagesFollowTheAtlas) {
  TDibFont font;
  MakeFont(font);
  font.Image2 = std::make_unique<TDib8Bits>();
  font.Image2->SetSize(7, 3);
  font.Image3 = std::make_unique<TDib8Bits>();
  font.Image3->SetSize(7, 3);
  font.Image3->PutPixel(1, 1, 42);
  // Without an extension in the name, the save adds ".dff".
  const std::string path = folder_.Path("three");
  ASSERT_TRUE(font.SaveToFile(path.c_str()));
  const std::vector<BYTE> file = ReadFileBytes(path + ".dff");
  ASSERT_EQ(file.size(), 1501u + 3 * 24);
  // 2 marks the grey format, 4 a second image and 8 a third one.
  EXPECT_EQ(file[1500], 2 + 4 + 8);
  TDibFont loaded;
  ASSERT_TRUE(loaded.LoadFromFile((path + ".dff").c_str()));
  ASSERT_NE(loaded.Image3, nullptr);
  EXPECT_EQ(loaded.Image3->GetPixel(1, 1), 42u);
}

TEST_F(DibFontFiles, BuiltFontsSaveTheirLayers) {
  TDibFont plain, outlined;
  // The fonts differ only in the outline argument. The outline brings a second image, so that file
  // holds two blocks of ImageSize bytes and flags 2 + 4 = 6.
  ASSERT_NE(plain.CreateFontExFrom("Arial", 10, 0, 0, 0, 32, 255), nullptr);
  ASSERT_NE(outlined.CreateFontExFrom("Arial", 10, 0, 0, 1, 32, 255), nullptr);
  const std::string a = folder_.Path("plain.dff"), b = folder_.Path("outlined.dff");
  ASSERT_TRUE(plain.SaveToFile(a.c_str()));
  ASSERT_TRUE(outlined.SaveToFile(b.c_str()));
  EXPECT_EQ(ReadFileBytes(a).size(), 1501u + plain.Header.ImageSize);
  EXPECT_EQ(ReadFileBytes(a)[1500], 2);
  EXPECT_EQ(ReadFileBytes(b).size(), 1501u + 2 * outlined.Header.ImageSize);
  EXPECT_EQ(ReadFileBytes(b)[1500], 6);
}

TEST_F(DibFontFiles, OldFontsAreConverted) {
  TDibFont font;
  ASSERT_TRUE(font.LoadFromFile(folder_.Write(OldFontFile()).c_str()));
  EXPECT_STREQ(font.Header.Signature, "DFONTEX");
  EXPECT_EQ(font.Header.Version, 0x00020000u);
  EXPECT_EQ(font.Header.Flags, 0);
  EXPECT_STREQ(font.Header.FaceName, "Old face");
  EXPECT_EQ(font.Header.TextHeight, 3);
  EXPECT_EQ(font.Header.AtlasWidth, 5);
  EXPECT_EQ(font.Header.Glyphs['x' - 32].X, 1);
  EXPECT_EQ(font.Header.Glyphs['x' - 32].Width, 4);
  ASSERT_NE(font.Atlas, nullptr);
  EXPECT_EQ(font.Atlas->GetPixel(0, 2), 9u);
  EXPECT_EQ(font.Atlas->GetPixelEx(0, 2), RGB(99, 0, 0));
  EXPECT_EQ(font.Atlas->TransColor, 0);
}

TEST_F(DibFontFiles, PaletteFormatWithAlphaRoundTrips) {
  TDibFont font;
  MakeFont(font);
  // An alpha channel makes SaveToFile choose the palette format: 1501 + 1024 + 24 for the atlas +
  // 24 for the alpha = 2573 bytes.
  font.Atlas->CreateAlphaChannel();
  font.Atlas->AlphaDib->PutPixel(2, 0, 77);
  const std::string path = folder_.Path("alpha.dff");
  ASSERT_TRUE(font.SaveToFile(path.c_str()));
  const std::vector<BYTE> file = ReadFileBytes(path);
  ASSERT_EQ(file.size(), 1501u + 1024 + 2 * 24);
  EXPECT_EQ(file[1500], 1);
  TDibFont loaded;
  std::vector<BYTE> bytes = file;
  TMemoryStream stream;
  stream.Write(bytes.data(), std::int32_t(bytes.size()));
  stream.SetPosition(0);
  ASSERT_TRUE(loaded.LoadFromStream(stream));
  ASSERT_NE(loaded.Atlas->AlphaDib, nullptr);
  EXPECT_EQ(loaded.Atlas->AlphaDib->GetPixel(2, 0), 77u);
  EXPECT_EQ(loaded.Atlas->GetPixel(3, 1), 13u);
}

TEST_F(DibFontFiles, PaletteSaveOfAGreyFontWritesPaletteFlags) {
  TDibFont font;
  MakeFont(font);
  // The written flags must follow the format being saved, not this header field: a palette file
  // without alpha carries 0.
  font.Header.Flags = 2;
  const std::string path = folder_.Path("palette.dff");
  ASSERT_TRUE(font.SavePaletteFormat(path.c_str()));
  EXPECT_EQ(ReadFileBytes(path)[1500], 0);
  TDibFont loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path.c_str()));
  EXPECT_EQ(loaded.Atlas->GetPixel(6, 2), 26u);
}

TEST_F(DibFontFiles, EveryTruncationFailsAndKeepsTheFont) {
  TDibFont font;
  MakeFont(font);
  font.Image2 = std::make_unique<TDib8Bits>();
  font.Image2->SetSize(7, 3);
  const std::string path = folder_.Path("whole.dff");
  ASSERT_TRUE(font.SaveToFile(path.c_str()));
  const std::vector<BYTE> whole = ReadFileBytes(path);
  for (const std::vector<BYTE>& file : {whole, OldFontFile()}) {
    // For the 2544-byte old file the sizes go 0, 97 and so on to 1552, then 1649, and from there
    // byte by byte up to 2543.
    for (std::size_t size = 0; size < file.size(); size += (size < 1600 ? 97 : 1)) {
      TDibFont target;
      MakeFont(target);
      // The address is compared too, so a failed load may not even swap in an equal atlas.
      TDib8Bits* before = target.Atlas.get();
      EXPECT_FALSE(
          target.LoadFromFile(folder_.Write({file.begin(), file.begin() + std::ptrdiff_t(size)}).c_str()))
          << size;
      EXPECT_EQ(target.Atlas.get(), before);
      EXPECT_STREQ(target.Header.FaceName, "Test");
    }
  }
}

TEST_F(DibFontFiles, InconsistentSizesFail) {
  TDibFont font;
  MakeFont(font);
  const std::string path = folder_.Path("sound.dff");
  ASSERT_TRUE(font.SaveToFile(path.c_str()));
  const std::vector<BYTE> sound = ReadFileBytes(path);
  struct Case {
    const char* what;
    std::size_t offset;
    int bytes;
    DWORD value;
  };
  // Each case patches one field of a good file. In the current header TextHeight is at 146,
  // AtlasWidth at 152 and the 6-byte glyph entries start at 156. With X = 5 the glyph 'b' ends at
  // 5 + 3 = 8, past the width of 7; 0xFFFFFFFF puts 'a' at X = -1.
  const Case cases[] = {
      {"zero height", 146, 2, 0},
      {"negative height", 146, 2, 0xFFFF},
      {"zero width", 152, 4, 0},
      {"negative width", 152, 4, 0x80000000},
      {"huge width", 152, 4, 0x7FFFFFFF},
      {"glyph past the atlas", 156 + 6 * ('b' - 32), 4, 5},
      {"glyph left of the atlas", 156 + 6 * ('a' - 32), 4, 0xFFFFFFFF},
      {"glyph wider than the atlas", 156 + 6 * ('a' - 32) + 4, 2, 0xFFFF},
      {"unknown signature", 0, 4, 0x12345678},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> file = sound;
    if (c.bytes == 2)
      le::Put16(&file[c.offset], WORD(c.value));
    else
      le::Put32(&file[c.offset], c.value);
    TDibFont target;
    EXPECT_FALSE(target.LoadFromFile(folder_.Write(file).c_str())) << c.what;
    EXPECT_EQ(target.Atlas, nullptr) << c.what;
  }
  std::vector<BYTE> palette = OldFontFile();
  le::Put32(&palette[138], 25);  // ImageSize disagreeing with the atlas
  TDibFont target;
  EXPECT_FALSE(target.LoadFromFile(folder_.Write(palette).c_str()));
}

TEST_F(DibFontFiles, RefusalsNameTheirCheck) {
  const std::vector<BYTE> sound = MadeFontFile();
  std::vector<BYTE> noHeight = sound;
  le::Put16(&noHeight[146], 0);
  const std::vector<BYTE> old = OldFontFile();
  std::vector<BYTE> paletteSizeOff = old;
  le::Put32(&paletteSizeOff[138], 25);
  using enum TDibFontGuard;
  // Each file has to pass the checks before the one it names. 1600 bytes of 'x' are enough for a
  // header, so the signature is what fails; 2000 bytes of the old font cover its 1496-byte header
  // but end inside the palette, which reaches to 2520.
  const struct {
    const char* what;
    std::vector<BYTE> file;
    TDibFontGuard guard;
  } cases[] = {
      {"cut in the header", {sound.begin(), sound.begin() + 1000}, Header},
      {"no signature", std::vector<BYTE>(1600, 'x'), Signature},
      {"no height", noHeight, Sizes},
      {"image size other than the atlas's", paletteSizeOff, Sizes},
      {"cut in the atlas", {sound.begin(), sound.end() - 1}, Images},
      {"old font cut in its palette", {old.begin(), old.begin() + 2000}, Images},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TDibFont target;
    EXPECT_FALSE(target.LoadFromFile(folder_.Write(c.file).c_str()));
    EXPECT_EQ(LastRefusal<TDibFontGuard>(), c.guard);
  }
  TDibFont target;
  EXPECT_FALSE(target.LoadFromFile(folder_.Path("missing.dff").c_str()));
  EXPECT_EQ(LastRefusal<TDibFontGuard>(), Open);
}

TEST_F(DibFontFiles, GarbageFailsWithoutCrashing) {
  // The fixed seed gives the same files on every run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 100; ++round) {
    std::vector<BYTE> file(1501 + random() % 3000);
    for (BYTE& b : file) b = BYTE(random());
    // A valid signature gets the noise past the signature check; even rounds use the old layout,
    // odd rounds the current one.
    std::memcpy(file.data(), round % 2 ? "DFONTEX" : "DibFont", 8);
    TDibFont font;
    // Noise may happen to form a loadable font, so success is allowed, but then atlas and header
    // must agree.
    if (font.LoadFromFile(folder_.Write(file).c_str())) {
      ASSERT_NE(font.Atlas, nullptr);
      EXPECT_EQ(font.Atlas->Width, font.Header.AtlasWidth);
    }
  }
}

TEST_F(DibFontFiles, MissingOrUnwritableFilesFail) {
  TDibFont font;
  EXPECT_FALSE(font.LoadFromFile(folder_.Path("missing.dff").c_str()));
  EXPECT_FALSE(font.LoadFromFile(nullptr));
  EXPECT_FALSE(font.SaveToFile(folder_.Path("no atlas").c_str()));
  // With an atlas in place, the failures below come from the path alone.
  MakeFont(font);
  EXPECT_FALSE(font.SaveToFile(folder_.Path("no/such/folder/x.dff").c_str()));
  EXPECT_FALSE(font.SaveToFile(nullptr));
}

}  // namespace

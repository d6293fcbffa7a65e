// The graphics library loaded as other modules load it, reached only through
// its exports.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/modules/Modules.h"
#include "testsupport/platform/DibCanvas.h"

namespace {

// Checks an ABI rather than classes: a table pairs each export name with its ordinal, and the
// first test proves that both lead to the same address. The tests built on the fixture then call
// by bare ordinal, so the table is also the key to reading them. The last test does without the
// fixture and binds by name through the dynamic loader. Pictures and fonts are opaque pointers
// made by the library, so each goes back to one of its free exports before the library is
// unloaded.
struct TExpected {
  const char* name;
  // Held at pointer width because GetProcAddress takes an ordinal in place of the name pointer,
  // and the value is cast straight to const char*.
  std::uintptr_t ordinal;
};

// clang-format off
const TExpected kExports[] = {
  {"GetFont", 1}, {"CreatePhysFont", 2}, {"LoadBitmap256", 3}, {"FillBox", 4}, {"Line", 5},
  {"DisplayRect", 6}, {"AdvInstance", 8}, {"AdvGetDC", 9}, {"DrawDipRectColor", 11},
  {"TextShadow", 12}, {"DrawTextShadow", 13}, {"PutBitmap", 14}, {"PutStretchBitmap", 15},
  {"ReadBitmap", 17}, {"SelectColorDialog", 18}, {"RGBtoHLS", 19}, {"HLStoRGB", 20}, {"VColorGradient", 21},
  {"HColorGradient", 22}, {"VerticalGradient", 23}, {"HorizontalGradient", 24},
  {"HorizontalMultiGradient", 25}, {"VerticalMultiGradient", 26},
  {"HorizontalMultiGradientPos", 27}, {"VerticalMultiGradientPos", 28}, {"ChangeColorLight", 29},
  {"CreateDibObject", 30}, {"FreeDibObject", 31}, {"dibGetHandle", 32}, {"dibSetHandle", 33},
  {"dibGetAlphaHandle", 34}, {"dibSetAlphaHandle", 35}, {"dibGetLock", 36}, {"dibSetLock", 37},
  {"dibGetWidth", 38}, {"dibGetHeight", 39}, {"dibGetAlignWidth", 40}, {"dibGetBits", 41},
  {"dibSetAttributes", 42}, {"dibLoadFromFile", 43}, {"dibSaveToFile", 44},
  {"dibSaveToDexFile", 45}, {"dibGetPixel", 46}, {"dibGetPixelEx", 47}, {"dibPutPixel", 48},
  {"dibPutShadPixel", 49}, {"dibBar", 50}, {"dibBarShadow", 51}, {"dibDraw", 52},
  {"dibDrawPart", 53}, {"dibScale", 54}, {"dibScaleShadow", 55}, {"dibRotate", 56},
  {"dibScaleRotate", 57}, {"dibRunScaleY", 58}, {"dibRunScaleX", 59}, {"dibFlipHorizontal", 60},
  {"dibFlipVertical", 61}, {"dibLine", 62}, {"dibLineEx", 63}, {"dibRectangle", 64},
  {"dibCircle", 65}, {"dibSlice", 66}, {"dibEllipse", 67}, {"dibFillEllipse", 68},
  {"dibPolygon", 69}, {"dibPetal", 70}, {"dibFloodFill", 71}, {"dibCreateAlphaChannel", 72},
  {"dibLoadAlphaFromFile", 73}, {"dibConvertAlphaGrayscale", 74}, {"dibPutMergePixel", 75},
  {"dibBarMerge", 76}, {"dibScaleEx", 77}, {"dibRotateEx", 78}, {"dibScaleRotateEx", 79},
  {"dibLineMerge", 80}, {"dibRectangleMerge", 81}, {"dibCircleMerge", 82},
  {"dibSliceMerge", 83}, {"dibEllipseMerge", 84}, {"dibFillEllipseMerge", 85},
  {"dibPolygonMerge", 86}, {"dibPetalMerge", 87}, {"dibDrawTransparent", 88},
  {"dibDrawShadow", 89}, {"dibDrawPeace", 90}, {"dibDrawPeaceShadow", 91}, {"dibDrawArea", 92},
  {"dibDrawMerge", 93}, {"dibDrawMergeOpaque", 94}, {"dibDrawNormalOnLineY", 95},
  {"dibDrawOnLineY", 96}, {"dibDrawMergeOnLineY", 97}, {"dibDrawOnLineX", 98},
  {"dibDrawNormalOnLineX", 99}, {"dibDrawMergeOnLineX", 100}, {"dibAttachBitmap", 101},
  {"dfCreateDibFont", 102}, {"dfFreeDibFont", 103}, {"dfLoadFromFile", 104},
  {"dfLoadFromStream", 105}, {"dfLoadPaletteFormat", 106}, {"dfSavePaletteFormat", 107},
  {"dfCreateFontExFrom", 108}, {"dfSetColor", 109}, {"dfUpdateColors", 110},
  {"dfTextWidth", 111}, {"dfWriteText8", 112}, {"dfWriteText24", 113},
  {"dfWriteTextShadow8", 114}, {"dfWriteTextShadow24", 115}, {"dfWriteTextMerge", 116},
  {"dfWriteTextMergeAligned", 117}, {"dfDrawText8", 118}, {"dfDrawText24", 119},
  {"dfDrawTextMerge", 120}, {"dfCalcText", 121}, {"dfWrapLine", 122}, {"dfSaveToFile", 123},
  {"SamePalette", 124}, {"NearestColor", 125}, {"GetLine", 126}, {"GetSinLine", 127},
  {"ChangeDibPaletteTo", 128}, {"DibObjectFromDex", 129}, {"DibObjectFromLib", 130},
  {"CreateDibFromFile", 131}, {"DrawAlphaDibOnDC", 132}, {"StretchAlphaDibOnDC", 133},
  {"RectangleGround", 134}, {"HorizonGround", 135}, {"HorzCenterGround", 136},
  {"VerticalGround", 137}, {"VertCenterGround", 138}, {"CircleGround", 139},
  {"HorzSineGround", 140}, {"VertSineGround", 141}, {"BorderGround", 142},
  {"BandsGround", 143}, {"PolygonGround", 144}, {"PutDIB", 145}, {"PutDIBStr", 146},
  {"PutDIBit", 147}, {"PutDIBitStr", 148}, {"AdvPutDIBStr", 149}, {"AdvPutDIBit", 150},
  {"StretchDIBToRect", 151}, {"ValidDibLib", 152}, {"LibDibCount", 153},
  {"CreateArrayDibFile", 154}, {"AddDibFile", 155}, {"AddDEXFile", 156}, {"GetDibBitmap", 157},
  {"GetDibFromLib", 158}, {"GetDibToStream", 159}, {"GetDibToBitmap", 160}, {"GetDIBObj", 161}, {"LoadResDIB", 162},
  {"LoadDIBFile", 163}, {"GetDibPattern", 164}, {"CreateDIBFile", 165}, {"BitmapFromDIB", 166},
  {"BitmapFileValid", 167}, {"SaveDibToBitmap", 168}, {"BitmapToDIB", 169},
  {"SaveBitmapToFile", 170}, {"SaveDibExToStream", 171}, {"SaveDibExFile", 172},
  {"LoadDibExFromStream", 173}, {"LoadDibExFile", 174}, {"GetDEXSize", 175},
  {"SaveDibExToBuffer", 176}, {"LoadDibExFromBuffer", 177}, {"dibGetAlphaDib", 178},
  {"dibGetTransColor", 179}, {"dibGetDibPtr", 180}, {"dibGetDibData", 181},
  {"dibGetDibPal", 182}, {"dibGetDibSize", 183}, {"dfWriteTextEx", 184}, {"dfDrawTextEx", 185},
  {"dfSetAttr", 186}, {"dfGetAttr", 187}, {"DibObjectFromBuffer", 188}, {"CreateDibFrom", 189},
  {"dibDrawPartAlpha", 190}, {"dibGetScaleDib", 191}, {"LoadDexFromResource", 192},
  {"dibDrawMergeDC", 193}, {"dibDrawMergePartAlpha", 194}, {"PrintAlphaDibOnDC", 195},
  {"dibSetTransColor", 196}, {"dibSetDibPal", 197}, {"dibCopyTo", 198},
  {"zkgdiLoadRadioButtonImage", 199}, {"zkgdiFreeRadioButtonImage", 200},
  {"zkgdiDrawRadioButton", 201},
};
// clang-format on

// Ordinals never given out.
constexpr std::uintptr_t kAbsent[] = {7, 10, 16};

class QxGdiLibrary : public testing::Test {
 protected:
  // A failed load is fatal here, so GoogleTest skips the test body and At is not called on a null
  // module.
  void SetUp() override {
    module_ = LoadLibraryA(QXGDI_PATH);
    ASSERT_NE(module_, 0u);
  }
  void TearDown() override { FreeLibrary(module_); }

  // Casts the address to whatever signature the caller spells out. Nothing compares that signature
  // with the export, so a wrong parameter list compiles and goes wrong only when called; check
  // both when changing either side.
  template <typename Function>
  Function At(std::uintptr_t ordinal) {
    auto address = GetProcAddress(module_, reinterpret_cast<const char*>(ordinal));
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and so does not
    // compile in a function that returns one. A missing ordinal is recorded and null is handed on.
    EXPECT_NE(address, nullptr) << ordinal;
    return reinterpret_cast<Function>(address);
  }

  // Function pointers obtained from At stay usable only until TearDown gives this module back.
  HMODULE module_ = 0;
};

using TObj = void*;

TEST_F(QxGdiLibrary, EveryExportByNameAndOrdinal) {
  std::set<std::uintptr_t> ordinals;
  for (const TExpected& e : kExports) {
    const FARPROC byName = GetProcAddress(module_, e.name);
    EXPECT_NE(byName, nullptr) << e.name;
    // Comparing addresses catches an ordinal that exists but belongs to another function, which a
    // plain null check would let through.
    EXPECT_EQ(GetProcAddress(module_, reinterpret_cast<const char*>(e.ordinal)), byName) << e.name;
    // insert reports false for a value already in the set, so two table rows sharing an ordinal
    // fail here.
    EXPECT_TRUE(ordinals.insert(e.ordinal).second) << e.ordinal;
  }
  // Works out to 198 - 3 + 3 = 198, which is the ordinals 1 to 201 less the three in kAbsent. A
  // new export needs a row in kExports and a change to this sum.
  EXPECT_EQ(ordinals.size(), 198u - std::size(kAbsent) + 3);
  for (const std::uintptr_t ordinal : kAbsent)
    EXPECT_EQ(GetProcAddress(module_, reinterpret_cast<const char*>(ordinal)), nullptr) << ordinal;
}

// Follows one picture through its whole life. Two colours are drawn so that a shifted row, swapped
// channels or a lossy file each show up as a wrong pixel.
TEST_F(QxGdiLibrary, DibThroughCreateDrawSaveLoadAndFree) {
  auto create = At<TObj (*)(DWORD)>(30);
  auto free = At<void (*)(TObj)>(31);
  auto setAttributes = At<void (*)(TObj, LONG, LONG)>(42);
  auto width = At<LONG (*)(TObj)>(38);
  auto bits = At<BYTE (*)(TObj)>(41);
  auto bar = At<void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF)>(50);
  auto line = At<void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF)>(62);
  auto pixelEx = At<COLORREF (*)(TObj, LONG, LONG)>(47);
  auto draw = At<void (*)(TObj, HDC, LONG, LONG)>(52);
  auto saveDex = At<BOOL (*)(TObj, const char*)>(45);
  auto fromDex = At<TObj (*)(const char*)>(129);

  TObj dib = create(24);
  ASSERT_NE(dib, nullptr);
  // A created object has a depth but no size until setAttributes runs, so drawing has to come
  // after that call.
  EXPECT_EQ(width(dib), 0);
  // The export answers 3 for an object created with 24, which is 24 / 8: bytes for a pixel, not
  // bits.
  EXPECT_EQ(bits(dib), 3);
  setAttributes(dib, 16, 8);
  // The far corner is the last pixel, not one past it: 15, 7 covers a picture of 16 by 8.
  bar(dib, 0, 0, 15, 7, RGB(0, 0, 255));
  line(dib, 0, 3, 15, 3, RGB(255, 0, 0));
  EXPECT_EQ(pixelEx(dib, 5, 3), RGB(255, 0, 0));

  DibCanvas canvas(20, 10, RGB(0, 0, 0));
  draw(dib, canvas.dc(), 2, 1);
  // The canvas packs colours as 0xRRGGBB while RGB() puts red in the low byte, so the blue of the
  // bar reads 0x0000FF here.
  EXPECT_EQ(canvas.At(2, 1), 0x0000FFu);
  // The picture was drawn at (2, 1), so its pixel (5, 3) on the red line lands at (2 + 5, 1 + 3) =
  // (7, 4).
  EXPECT_EQ(canvas.At(7, 4), 0xFF0000u);

  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vx_qxgdi_" + std::to_string(getpid()) + ".dex")).string();
  ASSERT_TRUE(saveDex(dib, path.c_str()));
  TObj loaded = fromDex(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(width(loaded), 16);
  EXPECT_EQ(pixelEx(loaded, 5, 3), RGB(255, 0, 0));
  // Row 4 lies just below the red line, so together with row 3 it shows that the rows come back in
  // place.
  EXPECT_EQ(pixelEx(loaded, 5, 4), RGB(0, 0, 255));
  free(loaded);
  free(dib);
  std::filesystem::remove(path);

  // The file was removed just above, so the same path that loaded a moment ago must now give null.
  EXPECT_EQ(fromDex(path.c_str()), nullptr) << "the open error stays inside the library";
}

// Passes null objects, missing files and null outputs across the ABI. Calls with a result must
// give zero or null; the void ones have nothing to compare and pass by returning at all.
TEST_F(QxGdiLibrary, NullObjectsGiveTheFailureResult) {
  EXPECT_EQ(At<LONG (*)(TObj)>(38)(nullptr), 0);
  EXPECT_EQ(At<HGLOBAL (*)(TObj)>(32)(nullptr), 0u);
  EXPECT_EQ(At<COLORREF (*)(TObj, LONG, LONG)>(47)(nullptr, 1, 1), 0u);
  EXPECT_EQ(At<BOOL (*)(TObj, const char*)>(43)(nullptr, "x.bmp"), 0);
  EXPECT_EQ(At<BOOL (*)(TObj, const char*)>(45)(nullptr, nullptr), 0);
  EXPECT_EQ(At<void* (*)(TObj)>(189)(nullptr), nullptr);
  At<void (*)(TObj)>(31)(nullptr);
  At<void (*)(TObj, HGLOBAL)>(33)(nullptr, 0);
  At<void (*)(TObj, LONG, LONG, TObj, LONG, LONG)>(88)(nullptr, 0, 0, nullptr, 1, 1);
  At<void (*)(TObj, BYTE, BYTE, LONG, LONG, LONG, LONG)>(139)(nullptr, 0, 9, 0, 0, 9, 9);
  At<void (*)(HDC, TObj, LONG, LONG, DWORD)>(201)(0, nullptr, 0, 0, 0);
  At<void (*)(void*)>(103)(nullptr);
  EXPECT_EQ(At<BOOL (*)(void*, const char*)>(104)(nullptr, "x.dff"), 0);
  EXPECT_EQ(At<std::intptr_t (*)(void*, LONG)>(187)(nullptr, 1), 0);
  EXPECT_EQ(At<HBITMAP (*)(const char*, HPALETTE*)>(17)("missing.bmp", nullptr), 0u);
  EXPECT_EQ(At<DWORD (*)(const char*, HGLOBAL*, HGLOBAL*)>(174)("missing.dex", nullptr, nullptr), 0u);
  EXPECT_EQ(At<void* (*)(const BYTE*, SIZE_T)>(188)(nullptr, 100), nullptr);
  INT h = 0;
  // Only the first of the three outputs has somewhere to go. h is not compared, as the point is
  // that the call copes with the two null pointers.
  At<void (*)(COLORREF, INT*, INT*, INT*)>(19)(RGB(1, 2, 3), &h, nullptr, nullptr);

  // A wrong depth and an out-of-range size.
  TObj eight = At<TObj (*)(DWORD)>(30)(8);
  At<void (*)(TObj, HBITMAP)>(101)(eight, 0);
  // Neither -5 nor 0x7FFFFFFF may be taken as a dimension: the data size read next must still be
  // 0, and the object must still be fit to free.
  At<void (*)(TObj, LONG, LONG)>(42)(eight, -5, 0x7FFFFFFF);
  EXPECT_EQ(At<LONG (*)(TObj)>(183)(eight), 0);
  At<void (*)(TObj)>(31)(eight);
}

TEST_F(QxGdiLibrary, FontsAndRadioButtonsThroughExports) {
  void* font = At<void* (*)()>(102)();
  ASSERT_NE(font, nullptr);
  void* atlas = At<void* (*)(void*, const char*, LONG, LONG, LONG, LONG, LONG, LONG)>(108)(font, "Arial", 12,
                                                                                           0, 0, 0, 32, 255);
  ASSERT_NE(atlas, nullptr);
  // The attribute getter returns a pointer-wide integer because attribute 0 is the atlas address
  // itself, while others such as 4 are plain numbers.
  EXPECT_EQ(reinterpret_cast<void*>(At<std::intptr_t (*)(void*, LONG)>(187)(font, 0)), atlas);
  EXPECT_GT(At<std::intptr_t (*)(void*, LONG)>(187)(font, 1), 0);
  At<void (*)(void*, LONG, LONG)>(186)(font, 4, 2);
  EXPECT_EQ(At<std::intptr_t (*)(void*, LONG)>(187)(font, 4), 2);

  TObj target = At<TObj (*)(DWORD)>(30)(24);
  At<void (*)(TObj, LONG, LONG)>(42)(target, 200, 40);
  // The 5 is the length of "Hello", passed apart from the text.
  At<void (*)(void*, const char*, LONG, TObj, LONG, LONG, WORD)>(184)(font, "Hello", 5, target, 2, 2, 100);
  int inked = 0;
  auto pixelEx = At<COLORREF (*)(TObj, LONG, LONG)>(47);
  for (LONG y = 0; y < 40; ++y) {
    // Adds 1 for each pixel that is not white, over 200 x 40 = 8000 pixels. The check below sets
    // only a lower bound, so it does not hang on the exact glyph shapes of the font found as
    // Arial.
    for (LONG x = 0; x < 200; ++x) inked += pixelEx(target, x, y) != RGB(255, 255, 255);
  }
  EXPECT_GT(inked, 20);
  At<void (*)(TObj)>(31)(target);
  // Only the font is freed. The atlas came from it and is not released separately by this test.
  At<void (*)(void*)>(103)(font);

  TObj strip = At<TObj (*)()>(199)();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(At<LONG (*)(TObj)>(38)(strip), 39);
  EXPECT_NE(At<void* (*)(TObj)>(178)(strip), nullptr);
  DibCanvas canvas(20, 20, RGB(255, 0, 0));
  At<void (*)(HDC, TObj, LONG, LONG, DWORD)>(201)(canvas.dc(), strip, 0, 0, 2);
  // Compared as one packed number, a value under 0x101010 forces the red channel to 0x10 or less.
  // The canvas began at red 0xFF, so the button must really have covered this pixel.
  EXPECT_LT(canvas.At(6, 6), 0x101010u);
  // The strip goes back through the radio button export, ordinal 200, and not through the general
  // FreeDibObject used for the other pictures.
  At<void (*)(TObj)>(200)(strip);
}

// The round shapes as any C caller reaches them, by name, with radii and
// centres far past the picture either way: each draws its part of the
// picture promptly and nothing else.
TEST(QxGdiShapes, HugeAndNegativeRadiiDrawOnlyTheirPartOfThePicture) {
  // RTLD_LOCAL keeps the library's symbols out of the global scope, so each lookup has to go
  // through this handle.
  void* library = dlopen(QXGDI_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  const auto find = [library](const char* name) {
    void* address = dlsym(library, name);
    EXPECT_NE(address, nullptr) << name;
    return address;
  };
  using TCircle = void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF);
  using TSlice = void (*)(TObj, LONG, LONG, LONG, COLORREF);
  using TEllipse = void (*)(TObj, LONG, LONG, LONG, LONG, LONG, COLORREF);
  using TFill = void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF);
  using TPolygon = void (*)(TObj, LONG, LONG, LONG, LONG, LONG, LONG, COLORREF);
  using TPetal = void (*)(TObj, LONG, LONG, LONG, LONG, LONG, COLORREF);
  using TFillMerge = void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF, WORD);
  const auto circle = reinterpret_cast<TCircle>(find("dibCircle"));
  const auto slice = reinterpret_cast<TSlice>(find("dibSlice"));
  const auto ellipse = reinterpret_cast<TEllipse>(find("dibEllipse"));
  const auto fill = reinterpret_cast<TFill>(find("dibFillEllipse"));
  const auto polygon = reinterpret_cast<TPolygon>(find("dibPolygon"));
  const auto petal = reinterpret_cast<TPetal>(find("dibPetal"));
  const auto fillMerge = reinterpret_cast<TFillMerge>(find("dibFillEllipseMerge"));
  const auto create = reinterpret_cast<TObj (*)(DWORD)>(find("CreateDibObject"));
  const auto setAttributes = reinterpret_cast<void (*)(TObj, LONG, LONG)>(find("dibSetAttributes"));
  const auto bar = reinterpret_cast<void (*)(TObj, LONG, LONG, LONG, LONG, COLORREF)>(find("dibBar"));
  const auto pixel = reinterpret_cast<COLORREF (*)(TObj, LONG, LONG)>(find("dibGetPixelEx"));
  const auto release = reinterpret_cast<void (*)(TObj)>(find("FreeDibObject"));
  // The lookups above only record a missing name, so this stops the test before any null pointer
  // is called.
  ASSERT_FALSE(testing::Test::HasFailure());

  // kLeast is written as a difference because 2147483648 does not fit a 32-bit int. It also has no
  // positive counterpart in 32 bits, so a shape that simply negates the radius would overflow.
  constexpr LONG kMost = 2147483647, kLeast = -2147483647 - 1;
  constexpr COLORREF kInk = RGB(255, 0, 0);
  struct Case {
    const char* name;
    std::function<void(TObj)> draw;
    // Points that must hold the ink and points that must stay black. With both lists empty, as for
    // the polygon about a far centre, the case asks only that the call return.
    std::vector<POINT> inked, clear;
  };
  // The points follow from the geometry on a 64 by 48 picture. A centre at -1000000000 + 10 with
  // radius 1000000000 puts the circle's right edge at column 10, leaving column 20 clear. The disc
  // centred at kLeast + 1 = -2147483647 with radius 2147483647 just reaches column 0. The flat
  // ellipse of height radius 10 about row 24 crosses the picture as near straight lines at rows 14
  // and 34, and the filled one of radius 5 covers rows 19 to 29, so row 18 stays clear.
  const Case cases[] = {
      {"circle past the picture", [&](TObj d) { circle(d, 32, 24, kMost, 1, kInk); }, {}, {{32, 24}}},
      {"circle through the picture's left",
       [&](TObj d) { circle(d, -1000000000 + 10, 24, 1000000000, 3, kInk); },
       {{10, 24}},
       {{20, 24}}},
      {"circle of a negative radius", [&](TObj d) { circle(d, 32, 24, kLeast, 2, kInk); }, {}, {{32, 24}}},
      {"disc over the picture", [&](TObj d) { slice(d, 32, 24, kMost, kInk); }, {{0, 0}, {63, 47}}, {}},
      {"disc from far left", [&](TObj d) { slice(d, kLeast + 1, 24, kMost, kInk); }, {{0, 24}}, {{63, 24}}},
      {"flat ellipse",
       [&](TObj d) { ellipse(d, 32, 24, kMost, 10, 1, kInk); },
       {{0, 14}, {63, 34}},
       {{32, 24}}},
      {"filled ellipse of 10^8",
       [&](TObj d) { fill(d, 32, 24, 100000000, 100000000, kInk); },
       {{0, 0}, {63, 47}},
       {}},
      {"flat filled ellipse",
       [&](TObj d) { fill(d, 32, 24, kMost, 5, kInk); },
       {{0, 19}, {63, 29}},
       {{0, 18}}},
      {"blended filled ellipse",
       [&](TObj d) { fillMerge(d, 32, 24, kMost, kMost, kInk, 100); },
       {{0, 0}, {63, 47}},
       {}},
      {"polygon past the picture",
       [&](TObj d) { polygon(d, 32, 24, 4, kMost, 45, 1, kInk); },
       {},
       {{32, 24}}},
      {"polygon about a far centre",
       [&](TObj d) { polygon(d, kMost, kLeast, 5, kMost, 0, 3, kInk); },
       {},
       {}},
      {"petal of the largest radius", [&](TObj d) { petal(d, 32, 24, kMost, 3, 0, kInk); }, {{32, 24}}, {}},
      {"petal of a negative radius", [&](TObj d) { petal(d, 32, 24, kLeast, 2, 90, kInk); }, {{32, 24}}, {}},
  };
  for (const Case& c : cases) {
    // A new picture for each case, so ink left by one shape cannot satisfy or spoil the next.
    TObj dib = create(24);
    setAttributes(dib, 64, 48);
    // Paints a known background first; the clear points are compared with exactly this black.
    bar(dib, 0, 0, 63, 47, RGB(0, 0, 0));
    c.draw(dib);
    for (const POINT p : c.inked)
      EXPECT_EQ(pixel(dib, p.x, p.y), kInk) << c.name << " at " << p.x << "," << p.y;
    for (const POINT p : c.clear)
      EXPECT_EQ(pixel(dib, p.x, p.y), 0u) << c.name << " at " << p.x << "," << p.y;
    // Reached even when a pixel is wrong, because the checks above do not end the test.
    release(dib);
  }
  // Comes last, since the pointers found above lead into the library and are dead once it is
  // unloaded.
  dlclose(library);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "graphics/dib/DibObj.h"
#include "graphics/formats/BmpFile.h"
#include "graphics/formats/DexImage.h"
#include "graphics/formats/PictureLibrary.h"
#include "graphics/tests/FormatTestFiles.h"
#include "graphics/tests/HandBuiltImages.h"
#include "graphics/tests/LibraryProcesses.h"
#include "platform/base/BitmapHeaders.h"
#include "platform/files/KeptCopy.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "testsupport/graphics/PackedDibBuilder.h"
#include "testsupport/platform/FileFaults.h"

namespace {
// The program's test files are compiled as one: these names stay apart.
namespace picture_library {

struct TItem {
  std::vector<BYTE> bytes;
  BYTE alpha = 0;
};

// A library laid out field by field: u32 signature, u16 count, u32 total
// size, the index (u32 offset, u32 size, and in V2 a u8 alpha flag) padded to
// the kind's header size (410, 1610 or 1810 bytes), then the items.
std::vector<BYTE> LibraryBytes(DWORD signature, const std::vector<TItem>& items) {
  const bool v2 = signature == DIBLIB_SIG_V2;
  const std::size_t headerSize = signature == DIBLIB_SIG_V0 ? 410 : v2 ? 1810 : 1610;
  std::vector<BYTE> lib;
  Append32(lib, signature);
  Append16(lib, WORD(items.size()));
  std::size_t total = headerSize;
  for (const TItem& item : items) total += item.bytes.size();
  Append32(lib, DWORD(total));
  DWORD offset = DWORD(headerSize);
  for (const TItem& item : items) {
    Append32(lib, offset);
    Append32(lib, DWORD(item.bytes.size()));
    if (v2) lib.push_back(item.alpha);
    offset += DWORD(item.bytes.size());
  }
  lib.resize(headerSize);
  for (const TItem& item : items) AppendBytes(lib, item.bytes);
  return lib;
}

const std::vector<BYTE> kColor8 = BuildPackedDib({.Width = 4, .Height = 3});
const std::vector<BYTE> kAlpha = BuildPackedDib({.Width = 4, .Height = 3});
const std::vector<BYTE> kColor24 = BuildPackedDib({.Width = 5, .Height = 2, .BitCount = 24});
const std::vector<BYTE> kOther8 = BuildPackedDib({.Width = 7, .Height = 1});

std::vector<BYTE> CurrentLibrary() {
  return LibraryBytes(DIBLIB_SIG_V2, {{DexBytes(DEX_VERSION_RAW, 24, kColor24)},
                                      {DexBytes(DEX_VERSION_ZLIB, 8, Zlib(kColor8), Zlib(kAlpha)), 1}});
}

class PictureLibraryTest : public testing::Test {
 protected:
  TTestFolder folder_;
};

TEST_F(PictureLibraryTest, ReadsEveryItemOfACurrentLibrary) {
  const std::string path = folder_.Write(CurrentLibrary());
  EXPECT_TRUE(ValidDibLib(path.c_str()));
  EXPECT_EQ(LibDibCount(path.c_str()), 2u);

  HGLOBAL color = 0, alpha = 0;
  EXPECT_EQ(GetDibFromLib(path.c_str(), 1, color, alpha), 24u);
  EXPECT_EQ(BlockBytes(color), kColor24);
  EXPECT_EQ(alpha, 0u);
  GlobalFree(color);
  EXPECT_EQ(GetDibFromLib(path.c_str(), 2, color, alpha), 8u);
  EXPECT_EQ(BlockBytes(color), kColor8);
  EXPECT_EQ(BlockBytes(alpha), kAlpha);
  GlobalFree(color);
  GlobalFree(alpha);

  const HGLOBAL bitmap = GetDibBitmap(path.c_str(), 2);
  EXPECT_EQ(BlockBytes(bitmap), kColor8);
  GlobalFree(bitmap);

  std::unique_ptr<TDibBaseObj> object(DibObjectFromLib(path.c_str(), 2));
  ASSERT_NE(dynamic_cast<TDib8Bits*>(object.get()), nullptr);
  EXPECT_NE(object->AlphaDib, nullptr);
}

TEST_F(PictureLibraryTest, OlderKindsHoldBarePackedDibs) {
  for (DWORD signature : {DIBLIB_SIG_V0, DIBLIB_SIG_V1}) {
    SCOPED_TRACE(signature);
    std::vector<BYTE> lib = LibraryBytes(signature, {{kOther8}, {kColor8}});
    le::Put32(&lib[6], 1);  // the total size is checked only in V2 by ValidDibLib
    EXPECT_TRUE(ValidDibLib(folder_.Write(lib).c_str()));
    const std::string path = folder_.Write(LibraryBytes(signature, {{kOther8}, {kColor8}}));
    HGLOBAL color = 0, alpha = 0;
    EXPECT_EQ(GetDibFromLib(path.c_str(), 2, color, alpha), 8u);
    EXPECT_EQ(BlockBytes(color), kColor8);
    EXPECT_EQ(alpha, 0u);
    GlobalFree(color);
  }
}

TEST_F(PictureLibraryTest, ItemNumbersOutsideTheIndexGiveNothing) {
  const std::string path = folder_.Write(CurrentLibrary());
  for (LONG n : {0, 3, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(GetDibBitmap(path.c_str(), n), 0u);
    EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::ItemNumber);
    EXPECT_EQ(DibObjectFromLib(path.c_str(), n), nullptr);
  }
}

TEST_F(PictureLibraryTest, LibraryShorterThanItsTotalSizeGivesNoItems) {
  std::vector<BYTE> lib = CurrentLibrary();
  le::Put32(&lib[6], DWORD(lib.size() - 1));
  const std::string path = folder_.Write(lib);
  EXPECT_FALSE(ValidDibLib(path.c_str()));
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::TotalSize);
  EXPECT_EQ(GetDibBitmap(path.c_str(), 1), 0u);
  HGLOBAL color = 0, alpha = 0;
  EXPECT_EQ(GetDibFromLib(path.c_str(), 1, color, alpha), 0u);
  EXPECT_EQ(color + alpha, 0u);
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::TotalSize);
}

TEST_F(PictureLibraryTest, CountBeyondTheIndexIsRejected) {
  std::vector<BYTE> lib = CurrentLibrary();
  le::Put16(&lib[4], 201);
  const std::string path = folder_.Write(lib);
  EXPECT_FALSE(ValidDibLib(path.c_str()));
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::Count);
  EXPECT_EQ(LibDibCount(path.c_str()), 0u);
  EXPECT_EQ(GetDibBitmap(path.c_str(), 1), 0u);
  EXPECT_EQ(GetDibBitmap(path.c_str(), 201), 0u);
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::Count);
}

struct BadLibrary {
  const char* name;
  std::vector<BYTE> bytes;
  TPictureLibraryGuard guard;
};

std::vector<BadLibrary> BadLibraries() {
  const std::vector<BYTE> good = CurrentLibrary();
  std::vector<BYTE> offsetOutside = good;
  le::Put32(&offsetOutside[10 + 9], DWORD(good.size() - 3));  // entry 2
  std::vector<BYTE> damagedItem = good;
  damagedItem[good.size() - 20] ^= 0x5A;
  std::vector<BYTE> sizeOutside = good;
  le::Put32(&sizeOutside[10 + 9 + 4], 0xFFFFFFF0u);  // entry 2
  std::vector<BYTE> v1Rle = LibraryBytes(
      DIBLIB_SIG_V1, {{kOther8}, {BuildPackedDib({.Width = 4, .Height = 3, .Compression = BI_RLE8})}});
  std::vector<BYTE> v1Cut = LibraryBytes(DIBLIB_SIG_V1, {{kOther8}, {{kColor8.begin(), kColor8.end() - 4}}});
  std::vector<BYTE> garbage(2000);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = BYTE(i * 91 + 7);
  std::vector<BYTE> garbageBehindHeader = good;
  for (std::size_t i = 1810; i < garbageBehindHeader.size(); ++i) garbageBehindHeader[i] = BYTE(i * 13);
  using enum TPictureLibraryGuard;
  return {{"truncated header", std::vector<BYTE>(good.begin(), good.begin() + 900), Header},
          {"truncated items", std::vector<BYTE>(good.begin(), good.end() - 10), TotalSize},
          {"entry offset outside the file", offsetOutside, ItemPlace},
          {"entry size outside the file", sizeOutside, ItemPlace},
          {"damaged item", damagedItem, Item},
          {"V1 item compressed with RLE", v1Rle, Item},
          {"V1 item shorter than its picture", v1Cut, Item},
          {"garbage items behind a good header", garbageBehindHeader, Item},
          {"garbage", garbage, Signature},
          {"empty file", {}, Header}};
}

TEST_F(PictureLibraryTest, UnreadableItemsGiveZeroAndNull) {
  for (const BadLibrary& bad : BadLibraries()) {
    SCOPED_TRACE(bad.name);
    const std::string path = folder_.Write(bad.bytes);
    HGLOBAL color = 0, alpha = 0;
    EXPECT_EQ(GetDibFromLib(path.c_str(), 2, color, alpha), 0u);
    EXPECT_EQ(color + alpha, 0u);
    EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), bad.guard);
    EXPECT_EQ(GetDibBitmap(path.c_str(), 2), 0u);
    EXPECT_EQ(DibObjectFromLib(path.c_str(), 2), nullptr);
    TMemoryStream stream;
    EXPECT_FALSE(GetDibToStream(&stream, path.c_str(), 2));
    TBitmap bitmap;
    EXPECT_FALSE(GetDibToBitmap(&bitmap, path.c_str(), 2));
    EXPECT_TRUE(bitmap.Empty());
  }
  const std::string missing = folder_.Path("missing.dil");
  EXPECT_FALSE(ValidDibLib(missing.c_str()));
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::Open);
  EXPECT_EQ(LibDibCount(missing.c_str()), 0u);
  EXPECT_EQ(DibObjectFromLib(missing.c_str(), 1), nullptr);
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::Open);
}

TEST_F(PictureLibraryTest, NoFileNameIsRefusedAsAnUnopenedFile) {
  EXPECT_FALSE(ValidDibLib(nullptr));
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::Open);
  EXPECT_EQ(LibDibCount(nullptr), 0u);
  EXPECT_EQ(GetDibBitmap(nullptr, 1), 0u);
  EXPECT_EQ(DibObjectFromLib(nullptr, 1), nullptr);
  const std::string picture = folder_.Path("missing.bmp");
  EXPECT_EQ(AddDibFile(picture.c_str(), nullptr), 0);
  EXPECT_EQ(AddDEXFile(picture.c_str(), nullptr), 0);
  EXPECT_EQ(CreateArrayDibFile(folder_.Write({'\n'}, "list.txt").c_str(), nullptr), 0);
}

TEST_F(PictureLibraryTest, ItemGoesToAStreamAsABmpFile) {
  const std::string path = folder_.Write(CurrentLibrary());
  TMemoryStream stream;
  stream.WriteBuffer("old contents", 12);
  ASSERT_TRUE(GetDibToStream(&stream, path.c_str(), 2));
  const BYTE* bytes = stream.Memory();
  EXPECT_EQ(le::Get16(bytes), 0x4D42);
  EXPECT_EQ(le::Get32(bytes + 2), 14 + kColor8.size());
  EXPECT_EQ(le::Get32(bytes + 10), 54u + 1024);
  EXPECT_EQ(std::vector<BYTE>(bytes + 14, bytes + 14 + kColor8.size()), kColor8);
}

TEST_F(PictureLibraryTest, ItemGoesIntoABitmap) {
  const std::string path = folder_.Write(CurrentLibrary());
  TBitmap bitmap;
  ASSERT_TRUE(GetDibToBitmap(&bitmap, path.c_str(), 2));
  HGLOBAL packed = GetDibBitmap(path.c_str(), 2);
  BITMAPINFOHEADER header;
  ASSERT_TRUE(ReadBitmapInfoHeader(GlobalLock(packed), GlobalSize(packed), header));
  GlobalUnlock(packed);
  GlobalFree(packed);
  EXPECT_EQ(bitmap.Width(), header.biWidth);
  EXPECT_EQ(bitmap.Height(), header.biHeight);
  EXPECT_FALSE(GetDibToBitmap(nullptr, path.c_str(), 2));
}

TEST_F(PictureLibraryTest, AddDexFileAppendsARawImageWithItsAlphaFlag) {
  const std::string path = folder_.Write(CurrentLibrary());
  const std::vector<BYTE> dex =
      DexBytes(DEX_VERSION_RAW, 8, kOther8, BuildPackedDib({.Width = 7, .Height = 1}));
  const std::string dexPath = folder_.Write(dex, "raw.dex");
  EXPECT_EQ(AddDEXFile(dexPath.c_str(), path.c_str()), -1);

  const std::vector<BYTE> lib = ReadFileBytes(path);
  EXPECT_EQ(le::Get16(&lib[4]), 3);
  EXPECT_EQ(le::Get32(&lib[6]), lib.size());
  const BYTE* entry = &lib[10 + 2 * 9];
  EXPECT_EQ(le::Get32(entry), CurrentLibrary().size());
  EXPECT_EQ(le::Get32(entry + 4), dex.size());
  EXPECT_EQ(entry[8], 1);
  std::unique_ptr<TDibBaseObj> object(DibObjectFromLib(path.c_str(), 3));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->Width, 7);
}

TEST_F(PictureLibraryTest, AddDexFileRefusesWhatItCannotStore) {
  const std::string path = folder_.Write(CurrentLibrary());
  const std::vector<BYTE> before = ReadFileBytes(path);
  TMemoryStream compressed;
  const HGLOBAL color = ToBlock(kColor8);
  SaveDibExToStream(&compressed, color, 0);
  GlobalFree(color);
  std::vector<BYTE> raw = DexBytes(DEX_VERSION_RAW, 8, kColor8);
  std::vector<BYTE> wrongTotal = raw;
  le::Put32(&wrongTotal[8], DWORD(raw.size() + 1));
  const std::vector<BYTE> cases[] = {
      std::vector<BYTE>(compressed.Memory(), compressed.Memory() + compressed.Size()),
      wrongTotal,
      {raw.begin(), raw.begin() + 10},
      {}};
  for (const std::vector<BYTE>& dex : cases) {
    EXPECT_EQ(AddDEXFile(folder_.Write(dex, "refused.dex").c_str(), path.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(path), before);
  }
  const std::string v1 = folder_.Write(LibraryBytes(DIBLIB_SIG_V1, {{kOther8}}), "old.dil");
  EXPECT_EQ(AddDEXFile(folder_.Write(raw, "raw.dex").c_str(), v1.c_str()), 0);
  EXPECT_EQ(AddDEXFile(folder_.Write(raw, "raw.dex").c_str(), folder_.Path("missing.dil").c_str()), 0);
}

TEST_F(PictureLibraryTest, FullLibraryTakesNoMoreItems) {
  const std::vector<BYTE> item = DexBytes(DEX_VERSION_RAW, 8, kOther8);
  const std::string path = folder_.Write(LibraryBytes(DIBLIB_SIG_V2, std::vector<TItem>(200, {item})));
  const std::vector<BYTE> before = ReadFileBytes(path);
  EXPECT_EQ(AddDEXFile(folder_.Write(item, "raw.dex").c_str(), path.c_str()), 0);
  EXPECT_EQ(AddDibFile(folder_.Write(BmpFileOf(kColor8, 54 + 1024), "p.bmp").c_str(), path.c_str()), 0);
  EXPECT_EQ(ReadFileBytes(path), before);

  const std::string old =
      folder_.Write(LibraryBytes(DIBLIB_SIG_V0, std::vector<TItem>(50, {kOther8})), "v0.dil");
  EXPECT_EQ(AddDibFile(folder_.Write(BmpFileOf(kColor8, 54 + 1024), "p.bmp").c_str(), old.c_str()), 0);
}

TEST_F(PictureLibraryTest, AddedBmpPicturesCanBeReadBack) {
  const std::string bmp = folder_.Write(BmpFileOf(kColor8, 54 + 1024), "p.bmp");
  for (DWORD signature : {DIBLIB_SIG_V1, DIBLIB_SIG_V2}) {
    SCOPED_TRACE(signature);
    const std::string path = folder_.Write(LibraryBytes(
        signature, {{signature == DIBLIB_SIG_V2 ? DexBytes(DEX_VERSION_RAW, 8, kOther8) : kOther8}}));
    EXPECT_EQ(AddDibFile(bmp.c_str(), path.c_str()), -1);
    EXPECT_TRUE(ValidDibLib(path.c_str()));
    const HGLOBAL picture = GetDibBitmap(path.c_str(), 2);
    EXPECT_EQ(BlockBytes(picture), kColor8);
    GlobalFree(picture);
  }
  const std::string path = folder_.Write(CurrentLibrary());
  EXPECT_EQ(AddDibFile(folder_.Path("missing.bmp").c_str(), path.c_str()), 0);
}

TEST_F(PictureLibraryTest, LibraryIsBuiltFromAListOfBmpFiles) {
  const std::string first = folder_.Write(BmpFileOf(kColor8, 54 + 1024), "first.bmp");
  const std::string second = folder_.Write(BmpFileOf(kOther8, 54 + 1024), "Second.BMP");
  const std::string list =
      first + "\r\n\r\n" + folder_.Path("missing.bmp") + "\r\n" + folder_.Path("second.bmp") + "\n";
  const std::string listPath = folder_.Write(std::vector<BYTE>(list.begin(), list.end()), "list.txt");
  const std::string path = folder_.Path("built.dil");
  EXPECT_EQ(CreateArrayDibFile(listPath.c_str(), path.c_str()), -1);

  EXPECT_TRUE(ValidDibLib(path.c_str()));
  EXPECT_EQ(LibDibCount(path.c_str()), 2u);
  const std::vector<BYTE> lib = ReadFileBytes(path);
  EXPECT_EQ(le::Get32(&lib[0]), DIBLIB_SIG_V2);
  EXPECT_EQ(lib[10 + 8], 0);  // alpha flag of the first entry
  for (LONG n : {1, 2}) {
    const HGLOBAL picture = GetDibBitmap(path.c_str(), n);
    EXPECT_EQ(BlockBytes(picture), n == 1 ? kColor8 : kOther8);
    GlobalFree(picture);
  }
  EXPECT_EQ(CreateArrayDibFile(folder_.Path("nolist.txt").c_str(), path.c_str()), 0);
}

// The two ways of adding a picture, each with the file it adds.
struct TAdder {
  const char* name;
  BOOL (*add)(const char*, const char*);
  std::vector<BYTE> file;
};

std::vector<TAdder> Adders() {
  return {{"AddDEXFile", AddDEXFile,
           DexBytes(DEX_VERSION_RAW, 8, kOther8, BuildPackedDib({.Width = 7, .Height = 1}))},
          {"AddDibFile", AddDibFile, BmpFileOf(kColor8, 54 + 1024)}};
}

// An add copies the library up to its total size: a header whose total or
// entries lie is refused, the file byte for byte as it was. Bytes past a
// sound total, which an add ended half-way leaves, are not copied.
TEST_F(PictureLibraryTest, AnAddRefusesALibraryWhoseHeaderLies) {
  const std::vector<BYTE> good = CurrentLibrary();
  const auto withTotal = [&good](DWORD total) {
    std::vector<BYTE> lib = good;
    le::Put32(&lib[6], total);
    return lib;
  };
  const auto withEntry = [&good](std::size_t field, DWORD value) {
    std::vector<BYTE> lib = good;
    le::Put32(&lib[10 + 9 + field], value);  // entry 2
    return lib;
  };
  const DWORD size = DWORD(good.size());
  using enum TPictureLibraryGuard;
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    TPictureLibraryGuard guard;
  } cases[] = {
      {"total 100", withTotal(100), TotalSize},
      {"total 0", withTotal(0), TotalSize},
      {"total one below the header", withTotal(1809), TotalSize},
      {"total that leaves out the last item", withTotal(size - 10), ItemPlace},
      {"total of the header alone", withTotal(1810), ItemPlace},
      {"an item starting in the header", withEntry(0, 100), ItemPlace},
      {"an item running past the total", withEntry(4, DWORD(good.size())), ItemPlace},
  };
  for (const TAdder& adder : Adders()) {
    const std::string picture = folder_.Write(adder.file, "picture");
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(adder.name) + ": " + c.name);
      const std::string path = folder_.Write(c.bytes, "lying.dil");
      errno = 0;
      EXPECT_EQ(adder.add(picture.c_str(), path.c_str()), 0);
      EXPECT_EQ(errno, EINVAL);
      EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), c.guard);
      EXPECT_EQ(ReadFileBytes(path), c.bytes);
    }
    std::vector<BYTE> leftOver = good;
    leftOver.resize(good.size() + 100, 0x5A);
    const std::string path = folder_.Write(leftOver, "left-over.dil");
    EXPECT_EQ(adder.add(picture.c_str(), path.c_str()), -1) << adder.name;
    const std::vector<BYTE> added = ReadFileBytes(path);
    EXPECT_EQ(le::Get32(&added[6]), added.size()) << adder.name;
    EXPECT_TRUE(std::equal(good.begin() + 1810, good.end(), added.begin() + 1810)) << adder.name;
    for (LONG n = 1; n <= 3; ++n)
      EXPECT_NE(std::unique_ptr<TDibBaseObj>(DibObjectFromLib(path.c_str(), n)), nullptr) << adder.name << n;
  }
}

// A list's library is written whole or not at all: a write that fails at
// any step (the header, the first picture, the second) leaves the library
// that was there byte for byte, no temporary, 0 and the write's errno.
TEST_F(PictureLibraryTest, AListsLibraryIsWrittenWholeOrNotAtAll) {
  const std::string first = folder_.Write(BmpFileOf(kColor8, 54 + 1024), "first.bmp");
  const std::string second = folder_.Write(BmpFileOf(kOther8, 54 + 1024), "second.bmp");
  const std::string list = first + "\n" + folder_.Path("missing.bmp") + "\n" + second + "\n";
  const std::string listPath = folder_.Write(std::vector<BYTE>(list.begin(), list.end()), "list.txt");
  const std::string path = folder_.Write(CurrentLibrary(), "built.dil");
  for (const TWriterFault& fault : WriterFaults()) {
    const int writes = fault.step == vxfile::TFileStep::Write ? 3 : 1;
    for (int nth = 1; nth <= writes; ++nth) {
      SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(nth));
      vxfile::ClearFileFaults();
      vxfile::PlanFileFault({fault.step, "built.dil.", nth, fault.error, fault.effect});
      errno = 0;
      const BOOL built = CreateArrayDibFile(listPath.c_str(), path.c_str());
      const int error = errno;
      EXPECT_EQ(vxfile::FiredFileFaults(), 1);
      vxfile::ClearFileFaults();
      EXPECT_EQ(built, 0);
      EXPECT_EQ(error, fault.error);
      EXPECT_EQ(ReadFileBytes(path), CurrentLibrary());
      EXPECT_EQ(LeftTemporaries(folder_.Path("")), std::vector<std::string>{});
    }
  }
  EXPECT_EQ(CreateArrayDibFile(listPath.c_str(), path.c_str()), -1);
  EXPECT_EQ(LibDibCount(path.c_str()), 2u);
}

// An add that fails at any step, or a process ended between its writes,
// leaves the library byte for byte as it was, every picture in it readable
// and no temporary beside it; a failure keeps its errno.
TEST_F(PictureLibraryTest, AnAddChangesTheLibraryWholeOrNotAtAll) {
  for (const TAdder& adder : Adders()) {
    SCOPED_TRACE(adder.name);
    const std::string picture = folder_.Write(adder.file, "picture");
    const std::string path = folder_.Write(CurrentLibrary(), "faults.dil");
    std::vector<int> errors;
    ExpectEachFaultKeepsTheFile(path, [&] {
      const bool added = adder.add(picture.c_str(), path.c_str()) == -1;
      errors.push_back(added ? 0 : errno);
      return added;
    });
    for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i], WriterFaults()[i].error) << i;

    // The first add that no ending reaches is the clean one.
    for (int nth = 1; SaveEndedAt({vxfile::TFileStep::Write, "faults.dil", nth},
                                  [&] { adder.add(picture.c_str(), path.c_str()); });
         ++nth) {
      SCOPED_TRACE(nth);
      EXPECT_EQ(ReadFileBytes(path), CurrentLibrary());
    }
    EXPECT_EQ(LibDibCount(path.c_str()), 3u);
    for (LONG n = 1; n <= 3; ++n)
      EXPECT_NE(std::unique_ptr<TDibBaseObj>(DibObjectFromLib(path.c_str(), n)), nullptr) << n;
    EXPECT_EQ(LeftTemporaries(folder_.Path("")), std::vector<std::string>{});
  }
}

// A picture a zeroed colour block stands for reads back as nothing: the add
// is refused, nothing written.
TEST_F(PictureLibraryTest, AnAddRefusesAPictureThatWouldNotReadBack) {
  const std::string path = folder_.Write(CurrentLibrary());
  const std::string dex =
      folder_.Write(DexBytes(DEX_VERSION_RAW, 8, std::vector<BYTE>(kColor8.size(), 0)), "zeroed.dex");
  errno = 0;
  EXPECT_EQ(AddDEXFile(dex.c_str(), path.c_str()), 0);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(LastRefusal<TPictureLibraryGuard>(), TPictureLibraryGuard::Item);
  EXPECT_EQ(ReadFileBytes(path), CurrentLibrary());
}

// A library large enough that writing it in place takes two writes, so
// that an add ended between them leaves it torn: a new header over old
// bytes.
const std::vector<BYTE>& LargeLibrary() {
  static const std::vector<BYTE> library = LibraryBytes(
      DIBLIB_SIG_V2,
      {{DexBytes(DEX_VERSION_RAW, 24, BuildPackedDib({.Width = 600, .Height = 600, .BitCount = 24}))},
       {DexBytes(DEX_VERSION_RAW, 8, kOther8)}});
  return library;
}

// Where a rename would change what the library is, an add writes it in
// place: a second name, or a group the adder cannot give a new file (its
// change of owner failed through the file seam, as a member's fails).
struct TInPlaceRoute {
  const char* name;
  bool linked;
};

constexpr TInPlaceRoute kInPlaceRoutes[] = {{"a second hard link", true},
                                            {"a group the adder cannot give", false}};

class PictureLibraryInPlaceTest : public PictureLibraryTest {
 protected:
  // The library, written in place by every add.
  void Arrange(const TInPlaceRoute& route) {
    route_ = route;
    std::filesystem::remove(folder_.Path("other.dil"));
    Reset();
    if (route.linked) std::filesystem::create_hard_link(path_, folder_.Path("other.dil"));
  }
  // The large library again: the same file, under both names.
  void Reset() { folder_.Write(LargeLibrary(), "shared.dil"); }
  // An add with the route's faults, and `planned` after them.
  BOOL Add(std::optional<vxfile::TFileFault> planned = std::nullopt) {
    if (!route_.linked) vxfile::PlanFileFault({vxfile::TFileStep::Chown, "shared.dil.", 1, EPERM});
    if (planned) vxfile::PlanFileFault(*planned);
    const BOOL added = AddDibFile(picture_.c_str(), path_.c_str());
    vxfile::ClearFileFaults();
    return added;
  }
  // How many writes an add makes on the library and its temporaries: each
  // is failed in turn, in this process, which leaves the library as it was,
  // until one add meets no fault. The last two are the library's own.
  int WritesOfAnAdd() {
    int nth = 1;
    while (Add(vxfile::TFileFault{vxfile::TFileStep::Write, "shared.dil", nth}) == 0) ++nth;
    Reset();
    return nth - 1;
  }
  // Every picture of the library reads, and the second name reads as the
  // first.
  void ExpectWhole(DWORD count) {
    EXPECT_TRUE(ValidDibLib(path_.c_str()));
    EXPECT_EQ(LibDibCount(path_.c_str()), count);
    for (LONG n = 1; n <= LONG(count); ++n)
      EXPECT_NE(std::unique_ptr<TDibBaseObj>(DibObjectFromLib(path_.c_str(), n)), nullptr) << n;
    if (route_.linked) {
      EXPECT_EQ(ReadFileBytes(folder_.Path("other.dil")), ReadFileBytes(path_));
    }
  }

  TInPlaceRoute route_{};
  const std::string path_ = folder_.Path("shared.dil");
  const std::string picture_ = folder_.Write(BmpFileOf(kColor8, 54 + 1024), "p.bmp");
};

// An add ended as a kill would before one of its last writes (the kept
// copy's mark, the library's first, the library's second, which leaves it
// torn) leaves its kept copy once the library's writing began: whichever
// comes next, a reader or an add, puts it back before it reads the library,
// so no one meets a torn library, every picture added before stays, and
// the next add lands.
TEST_F(PictureLibraryInPlaceTest, AnAddKilledWritingIsPutBackBeforeTheLibraryIsRead) {
  const struct {
    const char* name;
    int beforeLast;
    bool copyLeft;
  } kills[] = {{"the kept copy's mark", 2, false},
               {"the library's first write", 1, true},
               {"the library's second write", 0, true}};
  for (const TInPlaceRoute& route : kInPlaceRoutes) {
    Arrange(route);
    const int writes = WritesOfAnAdd();
    for (const auto& kill : kills) {
      for (const bool readerFirst : {true, false}) {
        SCOPED_TRACE(std::string(route.name) + ", killed before " + kill.name +
                     (readerFirst ? ", a reader first" : ", an add first"));
        ASSERT_TRUE(
            SaveEndedAt({vxfile::TFileStep::Write, "shared.dil", writes - kill.beforeLast}, [&] { Add(); }));
        EXPECT_EQ(KeptCopyBeside(path_) != "", kill.copyLeft);
        if (readerFirst) {
          ExpectWhole(2);
          EXPECT_EQ(ReadFileBytes(path_), LargeLibrary());
        } else {
          EXPECT_EQ(Add(), -1);
          ExpectWhole(3);
        }
        EXPECT_EQ(KeptCopyBeside(path_), "");
        Reset();
      }
    }
    EXPECT_EQ(Add(), -1);
    ExpectWhole(3);
    EXPECT_EQ(LeftTemporaries(folder_.Path("")), std::vector<std::string>{});
  }
}

// A reader who may not write the library cannot put a kept copy back: it
// refuses the library, naming the copy as the cause, rather than read it
// torn; one who may puts it back.
TEST_F(PictureLibraryInPlaceTest, AReaderWhoCannotPutTheCopyBackRefusesTheLibrary) {
  Arrange(kInPlaceRoutes[0]);
  ASSERT_TRUE(SaveEndedAt({vxfile::TFileStep::Write, "shared.dil", WritesOfAnAdd()}, [&] { Add(); }));
  ASSERT_NE(KeptCopyBeside(path_), "");
  const pid_t reader = StartChild([&] {
    if (!BecomeOtherUser()) return 1;
    errno = 0;
    if (ValidDibLib(path_.c_str()) || GetDibBitmap(path_.c_str(), 1) != 0) return 2;
    return LastRefusal<TPictureLibraryGuard>() == TPictureLibraryGuard::KeptCopy && errno == EACCES ? 0 : 3;
  });
  EXPECT_EQ(ExitCodeOf(reader), 0);
  ExpectWhole(2);
  EXPECT_EQ(ReadFileBytes(path_), LargeLibrary());
}

// Two processes that add to one library at once, each its own picture: every
// add answers success and every picture lands, replaced or written in place.
TEST_F(PictureLibraryTest, TwoProcessesAddingToOneLibraryBothLand) {
  constexpr int kAdds = 20;
  const std::vector<BYTE> pictures[] = {BuildPackedDib({.Width = 6, .Height = 2}),
                                        BuildPackedDib({.Width = 3, .Height = 5})};
  const std::string files[] = {folder_.Write(BmpFileOf(pictures[0], 54 + 1024), "a.bmp"),
                               folder_.Write(BmpFileOf(pictures[1], 54 + 1024), "b.bmp")};
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in place (a second hard link)" : "replaced");
    std::filesystem::remove(folder_.Path("other.dil"));
    const std::string path = folder_.Write(CurrentLibrary(), "two.dil");
    if (linked) std::filesystem::create_hard_link(path, folder_.Path("other.dil"));
    pid_t adders[2];
    for (int a = 0; a < 2; ++a)
      adders[a] = StartChild([&, a] {
        int added = 0;
        for (int i = 0; i < kAdds; ++i) added += AddDibFile(files[a].c_str(), path.c_str()) == -1 ? 1 : 0;
        return added;
      });
    for (const pid_t adder : adders) EXPECT_EQ(ExitCodeOf(adder), kAdds);
    ASSERT_EQ(LibDibCount(path.c_str()), DWORD(2 + 2 * kAdds));
    int landed[2] = {};
    for (LONG n = 3; n <= 2 + 2 * kAdds; ++n) {
      const HGLOBAL picture = GetDibBitmap(path.c_str(), n);
      const std::vector<BYTE> bytes = BlockBytes(picture);
      GlobalFree(picture);
      for (int a = 0; a < 2; ++a) landed[a] += bytes == pictures[a] ? 1 : 0;
    }
    EXPECT_EQ(landed[0], kAdds);
    EXPECT_EQ(landed[1], kAdds);
  }
}

}  // namespace picture_library
}  // namespace

/*
 * Checks the scene reader against files of all four versions, and the writer against the reader.
 * TRaw builds files field by field without the writer, so a mistake shared by writer and reader
 * would still show; larger scenes come from the writer. Each test reads an image into a scene,
 * then looks at the objects, pictures, sounds and scripts it holds or, for a refused file, at
 * LastRefusal and at what is left in the scene. Damaged, shortened and oversized files are covered
 * as well as good ones.
 */
#include "scenes/files/SceneFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/ObjectClasses.h"
#include "scenes/core/SceneStream.h"
#include "scenes/files/SceneWriter.h"
#include "scenes/objects/BackgroundObj.h"
#include "scenes/objects/DibDrawObj.h"
#include "scenes/objects/DibFloatObj.h"
#include "scenes/objects/PictureObjects.h"
#include "testsupport/TempFolder.h"
#include "testsupport/platform/FileFaults.h"
#include "testsupport/scenes/RecordingHost.h"
#include "testsupport/scenes/SceneTesting.h"

namespace vxscene {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::TRecordingHost;
namespace w = writer;

// Bytes put down one field at a time, as the layout lists them.
struct TRaw {
  Bytes bytes;
  TRaw& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // The vector grows first and the value is then stored in its last two bytes, so the address is
  // taken only after any reallocation.
  TRaw& u16(std::uint16_t v) {
    bytes.resize(bytes.size() + 2);
    le::Put16(&bytes[bytes.size() - 2], v);
    return *this;
  }
  TRaw& u32(std::uint32_t v) {
    bytes.resize(bytes.size() + 4);
    le::Put32(&bytes[bytes.size() - 4], v);
    return *this;
  }
  TRaw& text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  TRaw& raw(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // 41 bytes of signature: the text, a NUL, then filler that is not looked at.
  TRaw& signature(const std::string& s, char filler = 0) {
    // The text may have at most 40 characters, or its NUL would fall outside the field. The filler
    // shows up only after that NUL.
    Bytes field(41, std::uint8_t(filler));
    std::memcpy(field.data(), s.data(), s.size());
    field[s.size()] = 0;
    return raw(field);
  }
  // The counts follow the order in the file: pictures, objects, sounds, sections. The objects come
  // second here although their records are last in the body.
  TRaw& header(std::int32_t version, std::int32_t pictures, std::int32_t objects, std::int32_t sounds,
               std::int32_t sections) {
    return u32(std::uint32_t(version)).u32(pictures).u32(objects).u32(sounds).u32(sections);
  }
};

class SceneFileTest : public ::testing::Test {
 protected:
  // The reader finds classes by type code, so the picture classes have to be registered before a
  // test reads any object.
  void SetUp() override { RegisterPictureObjects(); }
  bool Read(const Bytes& bytes) { return ReadSceneImage(t.Scene, bytes.data(), bytes.size()); }
  // Gives null when the object is of another class, so a wrong type code shows up as a failed
  // check and not as a bad cast.
  template <typename T>
  T* Object(int index) {
    return dynamic_cast<T*>(t.Scene.GetObject(index));
  }
  testing::TTestScene t;
};

// A version 3 file holding one wave, four sections and one background.
Bytes HandBuiltVersion3(const Bytes& wave) {
  TRaw f;
  // The signature text has 17 characters, so its NUL is byte 17 and the filler runs from byte 18
  // to byte 40.
  f.signature("WPNSOFT Animation", 'x').header(SCENE_VERSION3, 0, 1, 1, 4);
  f.u32(100).u32(80);           // scene size
  f.u32(50).u32(40);            // view size
  f.u16(4).text("beep").u8(0);  // wave name
  // The wave's entry: a 0, the size, a lazy flag of 0, then the data itself.
  f.u32(0).u32(std::uint32_t(wave.size())).u8(0).raw(wave);
  f.u8(32).u16(4).text("one").u8(0);          // OnInit
  f.u8(32).u16(4).text("two").u8(0);          // OnInit again
  f.u8(99);                                   // a code that carries nothing
  f.u8(254).u16(4).text("Add").u8(0).u16(2);  // procedure Add(a, b)
  f.u16(2).text("a").u8(0).u8(1).u16(2).text("b").u8(0).u8(1);
  f.u8(1).u16(6).text("a + b").u8(0);
  f.u16(0xFFFF).u8(0);                                            // no picture, a background
  f.u16(2).u8(1).u16(6).text("click").u8(0).u8(20).u16(1).u8(0);  // events; 20 is dropped
  f.u16(3).text("Box").u16(4).text("info").u16(0);                // Name, Info, ParentName
  // The placement: position 1,2, origin 0,0, size 10 by 5, both flips 1, opacity 100, draw mode 0.
  f.u16(1).u16(2).u16(0).u16(0).u16(10).u16(5).u16(1).u16(1).u16(100).u8(0);
  // Visible 1, Level 3, Collision 1, Active 1, CanFloat 0, Sensitive 1, Fixed 0, Container 0, Tag
  // 77, cursor 2.
  f.u8(1).u16(3).u8(1).u8(1).u8(0).u8(1).u8(0).u8(0).u32(77).u16(2);
  f.u32(0x123456).u16(2).u32(0xABCDEF);  // background, no Filled in version 3
  return f.bytes;
}

TEST_F(SceneFileTest, AVersion3FileBuiltByteByByte) {
  const Bytes wave = testing::SilentWave(5);
  const Bytes file = HandBuiltVersion3(wave);
  ASSERT_TRUE(Read(file));
  EXPECT_EQ(t.Scene.SceneWidth(), 100);
  EXPECT_EQ(t.Scene.SceneHeight(), 80);
  EXPECT_EQ(t.Scene.ViewWidth(), 50);
  ASSERT_NE(t.Scene.BackBuffer(), nullptr);
  // The back buffer has the size of the view, 50 by 40, and not that of the scene, 100 by 80.
  EXPECT_EQ(t.Scene.BackBuffer()->Width, 50);
  EXPECT_EQ(t.Scene.BackBuffer()->Height, 40);
  ASSERT_EQ(t.Scene.SoundCount(), 1);
  EXPECT_EQ(t.Scene.GetSoundEntry(0)->Name, "beep");
  EXPECT_EQ(GlobalSize(t.Scene.GetSoundEntry(0)->Data), wave.size());
  // The name is stored as "beep", so finding it as "BEEP" shows that the search ignores case.
  EXPECT_EQ(t.Scene.FindSound("BEEP"), 0);
  ASSERT_NE(t.Scene.SceneScript(SEV_INIT), nullptr);
  // Two sections carry code 32, and the later one replaces the earlier.
  EXPECT_EQ(t.Scene.SceneScript(SEV_INIT)->Text, "two");
  ASSERT_EQ(t.Scene.Procedures().size(), 1u);
  const TProcedureInfo& procedure = *t.Scene.Procedures()[0];
  EXPECT_EQ(procedure.Name, "Add");
  ASSERT_EQ(procedure.Params.size(), 2u);
  EXPECT_EQ(procedure.Params[1].Name, "b");
  EXPECT_EQ(procedure.ResultType, 1);
  EXPECT_EQ(procedure.Body.Text, "a + b");

  auto* box = Object<TBackgroundObj>(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Name, "Box");
  EXPECT_EQ(box->Info, "info");
  EXPECT_EQ(box->EventScript(SEV_CLICK)->Text, "click");
  EXPECT_EQ(box->XPos, 1);
  EXPECT_EQ(box->Width, 10);
  EXPECT_EQ(box->Level, 3);
  EXPECT_EQ(box->Sensitive, 1);
  EXPECT_EQ(box->Tag, 77);
  EXPECT_EQ(box->HoverCursor(), 2);
  EXPECT_EQ(box->Color, 0x123456u);
  EXPECT_EQ(box->BorderWidth, 2);
  EXPECT_EQ(box->BorderColor, 0xABCDEFu);
  // A version 3 record does not store Filled, so this 1 does not come from the file.
  EXPECT_EQ(box->Filled, 1);
  // The record's picture index 0xFFFF, meaning no picture, arrives as -1.
  EXPECT_EQ(box->DibID, -1);
  EXPECT_EQ(box->OwnerScene(), &t.Scene);

  // The writer puts down the same bytes.
  w::TSceneDescription scene;
  scene.Signature = "WPNSOFT Animation";
  scene.Version = SCENE_VERSION3;
  scene.Width = 100, scene.Height = 80, scene.ViewWidth = 50, scene.ViewHeight = 40;
  scene.Sounds.push_back({"beep", wave, 0});
  scene.Sections = {
      {32, "one", {}}, {32, "two", {}}, {99, "", {}}, {254, "", {"Add", {{"a", 1}, {"b", 1}}, 1, "a + b"}}};
  w::TObjectRecord box3;
  // The event with the empty text is still written, as a count of 1 and a NUL, to match the bytes
  // built by hand.
  box3.Common.Events = {{1, "click"}, {20, ""}};
  box3.Common.Name = "Box", box3.Common.Info = "info";
  box3.Common.XPos = 1, box3.Common.YPos = 2, box3.Common.Width = 10, box3.Common.Height = 5;
  box3.Common.DrawMode = 0, box3.Common.Level = 3, box3.Common.Collision = 1;
  box3.Common.Sensitive = 1, box3.Common.Tag = 77, box3.Common.CursorIndex = 2;
  // The last value, Filled, is left out of the bytes for version 3 and only completes the list.
  box3.ClassData = w::BackgroundData({0x123456, 2, 0xABCDEF, 1}, SCENE_VERSION3);
  scene.Objects.push_back(box3);
  Bytes written = w::WriteScene(scene);
  Bytes expected = file;
  std::fill(expected.begin() + 18, expected.begin() + 41, 0);  // the writer pads with NULs
  EXPECT_EQ(written, expected);
}

TEST_F(SceneFileTest, AVersion1FileNamesItsObjectsByRecordNumber) {
  auto picture = testing::SolidPicture8(6, 4);
  const Bytes dib = w::PackedDibOf(*picture);
  // Type 22 stands for a class that reads its record and makes no object.
  TObjectClass declining;
  declining.ReadOld = [](TDibAnimator&, TSceneStream& stream, std::int32_t, TDibBaseObj*) -> TAnimateObj* {
    // 19 bytes are one placement: nine 16-bit fields and a draw mode. A class that makes no object
    // must still read past its whole record, or the next record would start in the wrong place.
    stream.Skip(19);
    return nullptr;
  };
  RegisterObjectClass(22, declining);
  TRaw f;
  f.signature(kSceneSignatures[0]).header(SCENE_VERSION1, 1, 3, 0, 0).u32(40).u32(30);
  f.u32(std::uint32_t(dib.size())).raw(dib);
  // Writes the 19-byte placement that is the whole common part of an old record; only XPos differs
  // between the three objects.
  auto placement = [&f](std::int16_t x) {
    f.u16(std::uint16_t(x)).u16(3).u16(0).u16(0).u16(6).u16(4).u16(1).u16(1).u16(100).u8(1);
  };
  f.u16(0).u8(1), placement(5);
  f.u16(0).u8(22), placement(0);
  f.u16(0).u8(2), placement(7);
  // From 1,2, step 3,4, region 5,6,7,8, then Flip 1, Return 0, Random 1. The old form has neither
  // enable flags nor a speed.
  f.u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).u16(7).u16(8).u8(1).u8(0).u8(1);  // float, old form
  const bool read = Read(f.bytes);
  // The class table outlives the test, so the class is taken out before the first ASSERT, which
  // would leave the function and keep type 22 registered for later tests.
  UnregisterObjectClass(22);
  ASSERT_TRUE(read);
  EXPECT_EQ(t.Scene.ViewWidth(), 40);
  ASSERT_EQ(t.Scene.Count, 2);
  auto* still = Object<TDibDrawObj>(0);
  auto* floating = Object<TDibFloatObj>(1);
  ASSERT_TRUE(still && floating);
  EXPECT_EQ(still->Name, "001");
  // Three records gave two objects. The second object is named "003" because the number counts
  // records, including the one that made no object.
  EXPECT_EQ(floating->Name, "003");
  EXPECT_EQ(still->XPos, 5);
  EXPECT_EQ(still->Picture(), t.Scene.GetDib(0));
  EXPECT_EQ(still->Picture()->Width, 6);
  EXPECT_EQ(floating->RegionBottom, 8);
  EXPECT_EQ(floating->Flip, 1);
  EXPECT_EQ(floating->Return, 0);
  EXPECT_EQ(floating->Random, 1);
  // Old records hold no flags or events, so both objects must come out active, without collision
  // and without a click script.
  for (TAnimateObj* object : {static_cast<TAnimateObj*>(still), static_cast<TAnimateObj*>(floating)}) {
    EXPECT_EQ(object->Active, 1);
    EXPECT_EQ(object->Collision, 0);
    EXPECT_FALSE(object->HasEvent(SEV_CLICK));
  }
}

TEST_F(SceneFileTest, AVersion2FileReadsItsDexPictures) {
  auto grey = testing::SolidPicture8(5, 3, 7);
  // The second picture has an alpha plane, so the test covers both an 8-bit image and a 24-bit one
  // with alpha.
  auto glass = testing::AlphaPicture24(4, 2, 0x0000FF, 128);
  w::TSceneDescription scene;
  scene.Version = SCENE_VERSION2;
  scene.Pictures = {{w::DexOf(*grey), 0}, {w::DexOf(*glass), 0}};
  w::TObjectRecord shadow;
  shadow.DibIndex = 1;
  shadow.TypeCode = 3;
  shadow.Common.Width = 4;
  shadow.ClassData = w::FloatShadowData({}, {2, 3, 40}, SCENE_VERSION2);
  scene.Objects = {shadow};
  ASSERT_TRUE(Read(w::WriteScene(scene)));
  ASSERT_EQ(t.Scene.DibCount(), 2);
  EXPECT_EQ(t.Scene.GetDib(0)->BytesPerPixel, 1);
  EXPECT_EQ(t.Scene.GetDib(1)->BytesPerPixel, 3);
  ASSERT_NE(t.Scene.GetDib(1)->AlphaDib, nullptr);
  auto* object = Object<TDibFloatShadow>(0);
  ASSERT_NE(object, nullptr);
  // The description's default name is not written in version 2, so the reader names the object by
  // its record number.
  EXPECT_EQ(object->Name, "001");
  EXPECT_EQ(object->Picture(), t.Scene.GetDib(1));
  EXPECT_EQ(object->DibID, 1);
  EXPECT_EQ(object->ShadowDepth, 40);
}

TEST_F(SceneFileTest, TheSignatureIsComparedUpToItsNul) {
  struct Case {
    std::string text;
    char filler;
    bool accepted;
  } cases[] = {
      {kSceneSignatures[0], 0, true},   {kSceneSignatures[1], 0, true},
      {kSceneSignatures[2], 'Z', true},  // bytes after the NUL are not examined
      {"WPNSOFT Animatio", 0, false},    // a prefix
      {"WPNSOFT Animation2", 0, false}, {"QRDA Copyright (c) Quorvelant Company", 0, false},
      {"wpnsoft animation", 0, false},
  };
  for (const Case& c : cases) {
    testing::TTestScene scene;
    // This object tells whether the scene was cleared: a refused signature must leave it there
    // (Count 1), while an accepted file with no objects removes it (Count 0).
    scene.Scene.Add(new TAnimateObj());
    TRaw f;
    f.signature(c.text, c.filler).header(SCENE_VERSION3, 0, 0, 0, 0).u32(8).u32(8).u32(8).u32(8);
    EXPECT_EQ(ReadSceneImage(scene.Scene, f.bytes.data(), f.bytes.size()), c.accepted) << c.text;
    EXPECT_EQ(scene.Scene.Count, c.accepted ? 0 : 1) << c.text;
    EXPECT_EQ(LastRefusal<TSceneGuard>(), c.accepted ? TSceneGuard::None : TSceneGuard::Signature) << c.text;
  }
  // As long as a whole header, but with no NUL anywhere in the 41 signature bytes, so no text can
  // be read from it.
  Bytes noNul(61, 'A');
  EXPECT_FALSE(Read(noNul));
  EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::Signature);
}

TEST_F(SceneFileTest, AnUnknownVersionFailsAfterClearingAndKeepsTheSize) {
  t.Scene.Add(new TAnimateObj());
  TRaw f;
  // The signature is good, so the reader gets as far as the version, and by then the scene has
  // been cleared and its size read.
  f.signature(kSceneSignatures[1]).header(0x50000, 0, 0, 0, 0).u32(30).u32(20);
  EXPECT_FALSE(Read(f.bytes));
  EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::Version);
  EXPECT_EQ(t.Scene.Count, 0);
  EXPECT_EQ(t.Scene.SceneWidth(), 30);
  // No view size was read, so the view takes the scene's size, 30 by 20, and the back buffer is
  // made to match.
  EXPECT_EQ(t.Scene.ViewHeight(), 20);
  ASSERT_NE(t.Scene.BackBuffer(), nullptr);
  EXPECT_EQ(t.Scene.BackBuffer()->Width, 30);
}

TEST_F(SceneFileTest, AnEmptyVersion3FileReportsItsProgress) {
  TRecordingHost host;
  t.Scene.SetHost(&host);
  // Turns each recorded Progress call into a pair: the total number of steps, then the steps done
  // so far.
  const auto progress = [&host] {
    std::vector<std::pair<int, int>> reports;
    for (const auto& values : host.ValuesOf("Progress")) reports.emplace_back(values[0], values[1]);
    return reports;
  };
  TRaw f;
  f.signature(kSceneSignatures[2]).header(SCENE_VERSION3, 0, 0, 0, 0).u32(64).u32(48).u32(32).u32(24);
  ASSERT_TRUE(Read(f.bytes));
  // The total is the number of pictures plus 2. With no pictures it is 2, and the reports run from
  // 0 to 2.
  EXPECT_EQ(progress(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(t.Scene.SceneWidth(), 64);
  EXPECT_EQ(t.Scene.ViewWidth(), 32);
  EXPECT_EQ(t.Scene.Count, 0);

  // With two pictures: after each picture, then after the waves and the objects.
  host.Calls.clear();
  auto picture = testing::SolidPicture8(2, 2);
  w::TSceneDescription scene;
  // The second picture is lazy but still counts as a step, which gives a total of 4.
  scene.Pictures = {{w::DexOf(*picture), 0}, {w::DexOf(*picture), 1}};
  ASSERT_TRUE(Read(w::WriteScene(scene)));
  EXPECT_EQ(progress(), (std::vector<std::pair<int, int>>{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}));
}

TEST_F(SceneFileTest, ATypeCodeThatNamesNoClassFailsTheLoad) {
  for (std::int32_t version : {SCENE_VERSION1, SCENE_VERSION4}) {
    w::TSceneDescription scene;
    scene.Version = version;
    w::TObjectRecord background;
    background.ClassData = w::BackgroundData({}, version);
    w::TObjectRecord unknown = background;
    unknown.TypeCode = 41;
    // The unknown record stands between two good ones, so an object has already been read when the
    // load fails, and the final Count of 0 shows that it was removed again.
    scene.Objects = {background, unknown, background};
    EXPECT_FALSE(Read(w::WriteScene(scene))) << version;
    EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::ObjectType) << version;
    EXPECT_EQ(t.Scene.Count, 0);
    EXPECT_EQ(t.Scene.ViewWidth(), 320);
  }
}

// Record counts are held against what is left of the file; sections, which
// carry no count check, run past its end.
TEST_F(SceneFileTest, CountsAndSizesBeyondTheFileFail) {
  // The first three rows ask for more records than the few bytes left could hold and are refused
  // by count. 0xFFFF is the largest section count, as only 16 bits of it are used, and it fails
  // once the bytes run out.
  const std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, TSceneGuard> counts[] = {
      {0x7FFFFFFF, 0, 0, 0, TSceneGuard::Count},
      {0, 0x7FFFFFFF, 0, 0, TSceneGuard::Count},
      {0, 0, 0x7FFFFFFF, 0, TSceneGuard::Count},
      {0, 0, 0, 0xFFFF, TSceneGuard::Cut}};
  for (auto [pictures, objects, sounds, sections, guard] : counts) {
    TRaw f;
    f.signature(kSceneSignatures[0]).header(SCENE_VERSION4, pictures, objects, sounds, sections);
    f.u32(320).u32(240).u32(320).u32(240);
    EXPECT_FALSE(Read(f.bytes)) << pictures << " " << objects << " " << sounds << " " << sections;
    EXPECT_EQ(LastRefusal<TSceneGuard>(), guard)
        << pictures << " " << objects << " " << sounds << " " << sections;
  }
  // Negative counts are read as 0.
  TRaw negative;
  negative.signature(kSceneSignatures[0]).header(SCENE_VERSION4, -1, -5, -7, 0).u32(8).u32(8).u32(8).u32(8);
  EXPECT_TRUE(Read(negative.bytes));
  // An entry longer than the file.
  TRaw entry;
  entry.signature(kSceneSignatures[0]).header(SCENE_VERSION4, 1, 0, 0, 0).u32(8).u32(8).u32(8).u32(8);
  // The entry claims 1000 bytes where 10 follow. It is marked lazy, so its size is checked during
  // the load and not only at first use.
  entry.u32(0).u32(1000).u8(1).raw(Bytes(10, 0));
  EXPECT_FALSE(Read(entry.bytes));
  EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::Cut);
  // A view no screen shows.
  TRaw huge;
  huge.signature(kSceneSignatures[0]).header(SCENE_VERSION4, 0, 0, 0, 0).u32(8).u32(8);
  huge.u32(100000).u32(0x7FFFFFFF);
  EXPECT_FALSE(Read(huge.bytes));
  EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::ViewSize);
  // The load is refused, yet a back buffer is made all the same, its width held to kMaxViewSide
  // instead of the 100000 asked for.
  EXPECT_EQ(t.Scene.BackBuffer()->Width, kMaxViewSide);
}

// A version 4 file with a little of everything.
w::TSceneDescription EverythingScene() {
  auto grey = testing::SolidPicture8(8, 8, 3);
  auto glass = testing::AlphaPicture24(6, 6, 0x00FF00, 200);
  w::TSceneDescription scene;
  scene.Width = 640;
  scene.ViewWidth = 32, scene.ViewHeight = 24;
  scene.Pictures = {{w::DexOf(*grey), 1}, {w::DexOf(*glass), 0}};
  scene.Sounds = {{"", testing::SilentWave(3), 1}, {"ding", testing::SilentWave(2), 0}};
  scene.Sections = {{1, "left", {}}, {33, "faded", {}}, {254, "", {"P", {{"x", 2}}, 0, ""}}};
  w::TObjectRecord background;
  // Longer than the 255 characters the reader keeps of a name; the records after it must still be
  // found at their right places.
  background.Common.Name = std::string(300, 'b');
  background.Common.Width = 320, background.Common.Height = 240, background.Common.DrawMode = 0;
  background.ClassData = w::BackgroundData({0x102030, 1, 0xFFFFFF, 0}, SCENE_VERSION4);
  w::TObjectRecord picture;
  picture.DibIndex = 0, picture.TypeCode = 1, picture.Common.Name = "Wall";
  picture.Common.Events = {{7, "act"}, {14, "after"}};
  picture.ClassData = w::PictureData({1, 3}, SCENE_VERSION4);
  w::TObjectRecord floating;
  floating.DibIndex = 1, floating.TypeCode = 2, floating.Common.Name = "Fly";
  floating.Common.ParentName = "Wall";
  // In field order: from 1,2, step 3,4, region 5 to 8, Flip 1, EnableFlipX 0, EnableFlipY 1,
  // Return 1, Random 0, Speed 3. EnableFlipX and Speed differ from their defaults, so a skipped
  // field would show.
  floating.ClassData = w::FloatData({1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 1, 1, 0, 3}, SCENE_VERSION4);
  w::TObjectRecord shadow = floating;
  shadow.TypeCode = 3, shadow.Common.Name = "Shade", shadow.DibIndex = 7;  // no such picture
  shadow.ClassData = w::FloatShadowData({}, {1, 1, 25}, SCENE_VERSION4);
  scene.Objects = {background, picture, floating, shadow};
  return scene;
}

TEST_F(SceneFileTest, AWrittenVersion4FileReadsBack) {
  TTempFolder folder;
  const std::string path = folder.Path("Everything.dad");
  ASSERT_TRUE(w::WriteSceneFile(EverythingScene(), path));
  // Loaded by path and not from memory, because the lazy picture and wave are fetched from this
  // file further down.
  ASSERT_TRUE(LoadSceneFile(t.Scene, path));
  EXPECT_EQ(t.Scene.FileName(), path);
  EXPECT_EQ(t.Scene.SceneWidth(), 640);
  ASSERT_EQ(t.Scene.Count, 4);
  auto* background = Object<TBackgroundObj>(0);
  EXPECT_EQ(background->Name, std::string(255, 'b'));
  EXPECT_EQ(background->Filled, 0);
  auto* picture = Object<TDibDrawObj>(1);
  EXPECT_EQ(picture->UnloadOutOfView, 1);
  EXPECT_EQ(picture->Repeat, 3);
  EXPECT_EQ(picture->Picture(), nullptr);  // lazy: read on first use
  EXPECT_EQ(picture->EventScript(SEV_AFTERDRAW)->Text, "after");
  auto* floating = Object<TDibFloatObj>(2);
  EXPECT_EQ(floating->ParentName, "Wall");
  EXPECT_EQ(floating->Picture(), t.Scene.GetDib(1));
  EXPECT_EQ(floating->EnableFlipX, 0);
  EXPECT_EQ(floating->Speed, 3);
  EXPECT_EQ(floating->Countdown, 3);
  auto* shadow = Object<TDibFloatShadow>(3);
  EXPECT_EQ(shadow->Picture(), nullptr);
  // The file has only two pictures. The index 7 is kept in DibID, but no picture goes with it and
  // the load does not fail.
  EXPECT_EQ(shadow->DibID, 7);
  EXPECT_EQ(shadow->ShadowDepth, 25);
  // This sound was stored without a name, so the name comes from the reader.
  EXPECT_EQ(t.Scene.GetSoundEntry(0)->Name, "Sound_");
  EXPECT_EQ(t.Scene.GetSoundEntry(0)->Data, HGLOBAL(0));
  EXPECT_NE(t.Scene.GetSoundEntry(1)->Data, HGLOBAL(0));
  EXPECT_EQ(t.Scene.SceneScript(1)->Text, "left");
  EXPECT_EQ(t.Scene.Procedures()[0]->Body.Text, "");

  // Lazy entries are read from their place in the file, and freed again.
  ASSERT_NE(t.Scene.GetDib(0), nullptr);
  EXPECT_EQ(t.Scene.GetDib(0)->Width, 8);
  EXPECT_TRUE(t.Scene.GetSoundEntry(0)->Load());
  EXPECT_EQ(GlobalSize(t.Scene.GetSoundEntry(0)->Data), testing::SilentWave(3).size());
  t.Scene.ReleaseDib(0, nullptr);
  // The entry stays in the list after the release and only its picture goes, so a later GetDib has
  // to read the file again.
  EXPECT_EQ(t.Scene.GetDibEntry(0)->Dib, nullptr);
  t.Scene.GetSoundEntry(0)->FreeData();
  // Gone from the disk: they stay empty.
  std::filesystem::remove(path);
  EXPECT_EQ(t.Scene.GetDib(0), nullptr);
  EXPECT_FALSE(t.Scene.GetSoundEntry(0)->Load());
  // The picture that is not lazy was read into memory during the load, so it does not need the
  // file any more.
  EXPECT_NE(t.Scene.GetDib(1), nullptr);
}

TEST_F(SceneFileTest, AFileThatCannotBeOpenedChangesNothing) {
  t.Scene.Add(new TAnimateObj());
  EXPECT_FALSE(LoadSceneFile(t.Scene, "/nonexistent/Lesson.dad"));
  EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::Open);
  EXPECT_EQ(t.Scene.Count, 1);
  EXPECT_EQ(t.Scene.FileName(), "");
}

// A cut inside the header leaves no signature to read; any later cut is
// found short, by a field or by a count, never taken for a damaged record.
TEST_F(SceneFileTest, EveryCutOfAFileFailsAndLeavesTheSceneEmpty) {
  const Bytes file = w::WriteScene(EverythingScene());
  // The whole file must read without a refusal first; otherwise the failures below would not prove
  // that the cuts cause them.
  ASSERT_TRUE(Read(file));
  EXPECT_EQ(LastRefusal<TSceneGuard>(), TSceneGuard::None);
  testing::TTestScene scene(32, 24);
  for (std::size_t length = 0; length < file.size(); ++length) {
    scene.Scene.Clear();
    // A fresh object goes in for each length. Cuts below 61 bytes must leave it there, while from
    // 61 on the scene is cleared before the body is found short.
    scene.Scene.Add(new TAnimateObj());
    ASSERT_FALSE(ReadSceneImage(scene.Scene, file.data(), length)) << length;
    EXPECT_EQ(scene.Scene.Count, length < kSceneHeaderSize ? 1 : 0) << length;
    EXPECT_EQ(scene.Scene.DibCount(), 0) << length;
    const TSceneGuard guard = LastRefusal<TSceneGuard>();
    if (length < kSceneHeaderSize)
      EXPECT_EQ(guard, TSceneGuard::Signature) << length;
    else
      EXPECT_TRUE(guard == TSceneGuard::Cut || guard == TSceneGuard::Count) << length << " " << int(guard);
  }
}

TEST_F(SceneFileTest, AFailedWriteKeepsTheOldScene) {
  TTempFolder folder;
  const std::string path = folder.Path("Everything.dad");
  ASSERT_TRUE(w::WriteSceneFile(EverythingScene(), path));
  // One object fewer makes the new file differ from the old one, so a replaced file could not pass
  // for the one that was kept.
  w::TSceneDescription fewer = EverythingScene();
  fewer.Objects.pop_back();
  ExpectEachFaultKeepsTheFile(path, [&] { return w::WriteSceneFile(fewer, path); });
}

TEST_F(SceneFileTest, DamagedBytesNeverCrashTheReader) {
  const Bytes file = w::WriteScene(EverythingScene());
  testing::TTestScene scene(32, 24);
  for (std::size_t at = 0; at < file.size(); ++at) {
    // 0xFF turns over all bits of the byte and 0x80 only the top one: a 3 becomes 0xFC or 0x83.
    // Between them they give large counts, changed signs and slightly wrong values.
    for (std::uint8_t flip : {0xFF, 0x80}) {
      Bytes damaged = file;
      damaged[at] ^= flip;
      scene.Scene.Clear();
      if (!ReadSceneImage(scene.Scene, damaged.data(), damaged.size())) {
        EXPECT_EQ(scene.Scene.Count, 0) << at;
        EXPECT_NE(LastRefusal<TSceneGuard>(), TSceneGuard::None) << at;
        continue;
      }
      // Some damage still reads as a valid file, such as a changed position or color. Running and
      // drawing one step makes the scene use those values.
      scene.Scene.Start();
      scene.Scene.Step();
      scene.Scene.Draw();
    }
  }
  // Garbage after a sound header.
  TRaw garbage;
  garbage.signature(kSceneSignatures[0]).header(SCENE_VERSION4, 3, 3, 3, 3);
  // The step 37 is odd, so the byte takes all 256 values before it repeats: 11, 48, 85 and so on.
  for (int i = 0; i < 400; ++i) garbage.u8(std::uint8_t(i * 37 + 11));
  EXPECT_FALSE(Read(garbage.bytes));
  EXPECT_NE(LastRefusal<TSceneGuard>(), TSceneGuard::None);
}

}  // namespace
}  // namespace vxscene

/*
 * Builds scene files in memory from hand-laid class records, reads them back and checks the
 * resulting objects field by field. RecordCases holds the records, TFields lays out their bytes,
 * SceneOf wraps them into a scene description and WriteScene turns that into a file image. The
 * fixture reads each image into one and the same scene, so a read has to replace what the previous
 * one left there. The table also feeds the tests of the older version, of cut files and of damaged
 * bytes, so a case added to it enters those too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "scenes/core/DibAnimator.h"
#include "scenes/effects/EffectObjects.h"
#include "scenes/effects/PaletteObjects.h"
#include "scenes/effects/ParticleObj.h"
#include "scenes/effects/PerspectiveObjects.h"
#include "scenes/effects/RotateObjects.h"
#include "scenes/effects/ScaleObjects.h"
#include "scenes/effects/ScrollObjects.h"
#include "scenes/effects/StarObjects.h"
#include "scenes/effects/WaveObjects.h"
#include "scenes/effects/tests/EffectTesting.h"
#include "scenes/files/SceneFile.h"
#include "scenes/files/SceneWriter.h"

namespace vxscene {
namespace {

namespace w = writer;
using Bytes = w::TBytes;

// The class part of a record, field by field as the layout lists them.
struct TFields {
  // The order of the calls is the order of the bytes, so swapping two calls moves the fields
  // between them.
  w::TByteWriter out;
  // Each value is cut to 16 bits; returning the object itself lets the calls of one record chain.
  TFields& i16(std::initializer_list<int> values) {
    for (int v : values) out.I16(std::int16_t(v));
    return *this;
  }
  TFields& u8(std::initializer_list<int> values) {
    for (int v : values) out.U8(std::uint8_t(v));
    return *this;
  }
  TFields& u16(int v) { return out.U16(std::uint16_t(v)), *this; }
  TFields& u32(std::uint32_t v) { return out.U32(v), *this; }
  // count values, entry i holding i.
  TFields& table(int count) {
    // A count of 1025 gives 2050 bytes. As each entry holds its own index, an entry read from the
    // wrong offset shows up as a wrong number.
    for (int i = 0; i < count; ++i) out.I16(std::int16_t(i));
    return *this;
  }
  // The stored length counts the closing zero: "spark" writes 6, then five letters and the zero, 8
  // bytes in all.
  TFields& name(const std::string& text) {
    out.U16(std::uint16_t(text.size() + 1));
    for (char c : text) out.U8(std::uint8_t(c));
    return out.U8(0), *this;
  }
  Bytes bytes() const { return out.Bytes(); }
};

// One record and what must come out of it. Size is written down apart from Data, so a field
// missing from the TFields chain shows up as a size mismatch and not only as odd values further
// on.
struct TRecordCase {
  const char* Name;
  BYTE Type;
  Bytes Data;
  std::size_t Size;  // the class part's size in the file
  std::function<void(TAnimateObj&)> Check;
};

// The cast also accepts a class derived from T; the exact class is settled by the ObjectType
// comparison in the tests.
template <typename T>
T& As(TAnimateObj& object) {
  auto* typed = dynamic_cast<T*>(&object);
  EXPECT_NE(typed, nullptr);
  return *typed;
}

// Builds the table afresh on each call. Neighbouring fields mostly get different numbers, so two
// fields read in swapped order fail the check.
std::vector<TRecordCase> RecordCases() {
  return {
      {"wave", SOT_DISTORTY,
       TFields().i16({1, 2, 3, 4}).u8({1}).i16({0, 0, 100, 90, 2, 20}).u16(2).table(1025).u8({0, 1}).bytes(),
       2075,
       [](TAnimateObj& o) {
         // 8 + 1 + 12 + 2 + 2050 + 2 bytes make 2075. Index 1024 is the last of the 1025 entries,
         // and the two closing bytes, 0 and 1, show that the reader is still in step after the
         // table.
         auto& wave = As<TDibDistortY>(o);
         EXPECT_EQ(wave.DY, 4);
         EXPECT_EQ(wave.RegionBottom, 90);
         EXPECT_EQ(wave.MaxPoint, 20);
         EXPECT_EQ(wave.LineIncreasement, 2);
         EXPECT_EQ(wave.Wave[1024], 1024);
         EXPECT_EQ(wave.Return, 0);
         EXPECT_EQ(wave.Random, 1);
       }},
      {"wave x, phase and MaxPoint past the table", SOT_DISTORTX,
       TFields()
           .i16({0, 0, 0, 0})
           .u8({0})
           .i16({0, 0, 9, 9, 3000, 5000})
           .u16(1)
           .table(1025)
           .u8({1, 0})
           .bytes(),
       2075,
       [](TAnimateObj& o) {
         auto& wave = As<TDibDistortX>(o);
         // The table ends at index 1024, so a stored MaxPoint of 5000 is pulled down to it, while
         // the stored phase of 3000 starts again at 0.
         EXPECT_EQ(wave.MaxPoint, 1024);
         EXPECT_EQ(wave.Phase, 0);
       }},
      {"perspective", SOT_PERSPECTY, TFields().i16({1, 2, 3, 4}).u8({1}).i16({3}).table(2050).bytes(), 4111,
       [](TAnimateObj& o) {
         auto& band = As<TPerspectYObj>(o);
         EXPECT_EQ(band.RegionBottom, 4);
         EXPECT_EQ(band.Return, 1);
         EXPECT_EQ(band.Increasement, 3);
         // Two edge tables of 1025 entries lie back to back, so 2049 is the last entry of the
         // second one.
         EXPECT_EQ(band.Edges[2049], 2049);
       }},
      {"run-perspective", SOT_RUNPERSX, TFields().i16({1, 2, 3, 4, -2}).table(2050).bytes(), 4110,
       [](TAnimateObj& o) {
         // This record has no byte between the four region values and the increment, which makes
         // it one byte shorter than the perspective one: 10 + 4100 = 4110.
         auto& band = As<TRunPersXObj>(o);
         EXPECT_EQ(band.Increasement, -2);
         EXPECT_EQ(band.Edges[1025], 1025);
       }},
      {"perspective x", SOT_PERSPECTX, TFields().i16({0, 0, 320, 200}).u8({0}).i16({1}).table(2050).bytes(),
       4111, [](TAnimateObj& o) { EXPECT_EQ(As<TPerspectXObj>(o).Edges[7], 7); }},
      {"run-perspective y", SOT_RUNPERSY, TFields().i16({0, 0, 320, 200, 1}).table(2050).bytes(), 4110,
       [](TAnimateObj& o) { EXPECT_EQ(As<TRunPersYObj>(o).Edges[7], 7); }},
      {"rotate", SOT_ROTATE, TFields().i16({1, 2, 3, 4, 5, 6, 7, 8, 30, -7}).bytes(), 20,
       [](TAnimateObj& o) {
         auto& spinner = As<TDibRotate>(o);
         EXPECT_EQ(spinner.RegionBottom, 8);
         EXPECT_EQ(spinner.Angle, 30);
         EXPECT_EQ(spinner.DAngle, -7);
       }},
      {"scale-rotate", SOT_SCALEROTATE,
       TFields().i16({3, 40, 50, 2, 2, 150, 160, 1, 1, 0, 0, 300, 190}).u8({1}).bytes(), 27,
       [](TAnimateObj& o) {
         auto& spinner = As<TScaleRotate>(o);
         EXPECT_EQ(spinner.ToY, 190);
         EXPECT_EQ(spinner.Return, 1);
         // The running scales are taken from the second and third values of the record, 40 and 50.
         EXPECT_EQ(spinner.ScaleX, 40);
         EXPECT_EQ(spinner.ScaleY, 50);
       }},
      // One-byte anchors make the stated 21 bytes.
      {"scale", SOT_SCALE,
       TFields().i16({20, 10, 90}).u8({0}).i16({4}).u8({2, 3}).i16({1, 2, 3, 4}).u8({1, 1}).bytes(), 21,
       [](TAnimateObj& o) {
         auto& grower = As<TDibScaleObj>(o);
         EXPECT_EQ(grower.Increasement, 4);
         EXPECT_EQ(grower.HorzAnchor, 2);
         EXPECT_EQ(grower.VertAnchor, 3);
         EXPECT_EQ(grower.RegionBottom, 4);
         EXPECT_EQ(grower.Rebirth, 1);
         EXPECT_EQ(grower.Random, 1);
       }},
      // The fields add up to 21 bytes.
      {"run-scale", SOT_RUNSCALE,
       TFields().u8({0}).i16({1, 2, 3, 4, 5, 6, 7}).u8({1}).i16({8, 9}).u8({1}).bytes(), 21,
       [](TAnimateObj& o) {
         auto& runner = As<TRunScaleObj>(o);
         EXPECT_EQ(runner.Axis, 0);
         EXPECT_EQ(runner.CurrentScale, 7);
         EXPECT_EQ(runner.Random, 1);
         EXPECT_EQ(runner.ToY, 9);
         EXPECT_EQ(runner.Reverse, 1);
       }},
      {"run-horz", SOT_RUNHORZ, TFields().i16({-3}).bytes(), 2,
       [](TAnimateObj& o) { EXPECT_EQ(As<TDibRunHorz>(o).Delta, -3); }},
      {"run-vert", SOT_RUNVERT, TFields().i16({4}).bytes(), 2,
       [](TAnimateObj& o) { EXPECT_EQ(As<TDibRunVert>(o).Delta, 4); }},
      {"float-limit", SOT_FLOATLIMIT, TFields().i16({320, 0, -2}).u8({1}).bytes(), 7,
       [](TAnimateObj& o) {
         auto& slider = As<TFloatLimitObj>(o);
         EXPECT_EQ(slider.Delta, -2);
         EXPECT_EQ(slider.Vertical, 1);
       }},
      {"merge", SOT_MERGE,
       TFields().i16({7, 10, 90}).u8({0}).i16({1, 2, 3, 4}).u8({1, 0, 1}).i16({5, 6, 7, 8}).bytes(), 26,
       [](TAnimateObj& o) {
         auto& pulse = As<TMergeObj>(o);
         EXPECT_EQ(pulse.MaxMerge, 90);
         EXPECT_EQ(pulse.DY, 4);
         EXPECT_EQ(pulse.MoveReturn, 0);
         EXPECT_EQ(pulse.RegionBottom, 8);
       }},
      {"bright", SOT_BRIGHT,
       [] {
         // Only the last of the 32 mask bytes is set, so a mask read one byte early or late loses
         // the 0x80 at index 31.
         TFields f;
         f.i16({-50, 60, 5, 3}).u8({0});
         for (int i = 0; i < 32; ++i) f.u8({i == 31 ? 0x80 : 0});
         return f.bytes();
       }(),
       41,
       [](TAnimateObj& o) {
         auto& bright = As<TBrightObj>(o);
         EXPECT_EQ(bright.Increasement, 3);
         EXPECT_EQ(bright.Return, 0);
         EXPECT_EQ(bright.EntryMask[31], 0x80);
         EXPECT_EQ(bright.EntryMask[0], 0);
       }},
      {"palette range outside the table", SOT_PALETTE, TFields().i16({-3, 300}).bytes(), 4,
       [](TAnimateObj& o) {
         auto& cycle = As<TAniPaletteObj>(o);
         // Both ends are pulled into the 256 entries of a palette: -3 becomes 0 and 300 becomes
         // 255.
         EXPECT_EQ(cycle.FirstIndex, 0);
         EXPECT_EQ(cycle.LastIndex, 255);
       }},
      {"stars", SOT_STARS, TFields().i16({5, 40}).u32(0x0000FF).i16({-1}).bytes(), 10,
       [](TAnimateObj& o) {
         auto& stars = As<TStarsObj>(o);
         // The counts stored here lie outside the limits: 5 stars become 10 and 40 levels become
         // 32. The last colour of the ramp is the stored colour itself.
         EXPECT_EQ(stars.Stars.size(), 10u);
         EXPECT_EQ(stars.Levels, 32);
         EXPECT_EQ(stars.Ramp.back(), COLORREF(0x0000FF));
         EXPECT_EQ(stars.Direction, -1);
       }},
      {"squares", SOT_SQUARES, TFields().i16({200}).u32(0x00FF00).i16({-1}).u8({0, 1}).i16({0}).bytes(), 12,
       [](TAnimateObj& o) {
         auto& squares = As<TAniSquaresObj>(o);
         // A stored count of 200 is cut to 100 squares.
         EXPECT_EQ(squares.Squares.size(), 100u);
         EXPECT_EQ(squares.Squares[0].Color, COLORREF(0x00FF00));
         EXPECT_EQ(squares.LineWidth, 1);
       }},
      {"particles", SOT_PARTICLE,
       TFields().u16(2).name("spark").name(std::string(255, 's')).i16({7, 3, 50, 1, 2, 3, 4}).u8({0}).bytes(),
       2 + 8 + 258 + 14 + 1,
       [](TAnimateObj& o) {
         auto& emitter = As<TParticleObj>(o);
         // The second name is the longest one that still reads: 255 letters and the zero make 256
         // bytes, or 258 with the length in front.
         EXPECT_EQ(emitter.Templates, (std::vector<std::string>{"spark", std::string(255, 's')}));
         EXPECT_EQ(emitter.Maximum, 7);
         EXPECT_EQ(emitter.Lifetime, 50);
         EXPECT_EQ(emitter.RegionBottom, 4);
         EXPECT_EQ(emitter.FadeAtEnd, 0);
       }},
  };
}

class EffectFilesTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so registering must bear being repeated within one
  // process.
  void SetUp() override { RegisterEffectObjects(); }

  // The objects keep the order of the cases, and all of them share picture 0, the only one in the
  // scene.
  static w::TSceneDescription SceneOf(const std::vector<TRecordCase>& cases, std::int32_t version) {
    auto picture = testing::SolidPicture8(8, 8, 3);
    w::TSceneDescription scene;
    scene.Version = version;
    scene.ViewWidth = 32, scene.ViewHeight = 24;
    // Version 1 stores its pictures as packed DIBs, the other versions in the Dex form.
    scene.Pictures = {{version == SCENE_VERSION1 ? w::PackedDibOf(*picture) : w::DexOf(*picture), 0}};
    for (const TRecordCase& c : cases) {
      w::TObjectRecord record;
      record.TypeCode = c.Type;
      record.DibIndex = 0;
      record.Common.Name = c.Name;
      record.ClassData = c.Data;
      scene.Objects.push_back(record);
    }
    return scene;
  }

  bool Read(const Bytes& bytes) { return ReadSceneImage(t.Scene, bytes.data(), bytes.size()); }
  testing::TTestScene t{32, 24};
};

TEST_F(EffectFilesTest, EveryClassReadsItsRecordField_by_field) {
  for (const TRecordCase& c : RecordCases()) {
    // Compared before reading, so that a slip in the case itself is not mistaken for a reader
    // error.
    EXPECT_EQ(c.Data.size(), c.Size) << c.Name;
    ASSERT_TRUE(Read(w::WriteScene(SceneOf({c}, SCENE_VERSION4)))) << c.Name;
    ASSERT_EQ(t.Scene.Count, 1) << c.Name;
    TAnimateObj& object = *t.Scene.GetObject(0);
    EXPECT_EQ(object.ObjectType(), c.Type) << c.Name;
    EXPECT_EQ(object.Name, c.Name);
    c.Check(object);
  }
}

// A version 2 file with an emitter must be refused as a whole, while the other classes still read.
TEST_F(EffectFilesTest, OldVersionsReadTheSameRecordsButNoEmitter) {
  for (const TRecordCase& c : RecordCases()) {
    const bool merge = c.Type == SOT_MERGE;
    TRecordCase old = c;
    // Version 2 keeps just these 8 bytes for the class; the remaining fields must hold their
    // defaults, which the Increasement of 5 below stands for.
    if (merge) old.Data = TFields().i16({5, 6, 7, 8}).bytes();  // the region only
    const bool read = Read(w::WriteScene(SceneOf({old}, SCENE_VERSION2)));
    EXPECT_EQ(read, c.Type != SOT_PARTICLE) << c.Name;
    if (!read) continue;
    if (merge) {
      auto& pulse = As<TMergeObj>(*t.Scene.GetObject(0));
      EXPECT_EQ(pulse.RegionBottom, 8);
      EXPECT_EQ(pulse.Increasement, 5);
    } else if (c.Type != SOT_PALETTE && c.Type != SOT_DISTORTX) {
      // The palette and x-wave cases store out-of-range values; for them this test asks only that
      // the file reads.
      c.Check(*t.Scene.GetObject(0));
    }
  }
}

// 256 letters and the zero make 257 bytes, one more than the longest name allowed. Size and Check
// stay empty because nothing here looks at them.
TEST_F(EffectFilesTest, ATemplateNameOver256BytesRefusesTheFile) {
  const Bytes data = TFields().u16(1).name(std::string(256, 'x')).i16({7, 3, 50, 1, 2, 3, 4}).u8({0}).bytes();
  EXPECT_FALSE(Read(w::WriteScene(SceneOf({{"long", SOT_PARTICLE, data, 0, {}}}, SCENE_VERSION4))));
  EXPECT_EQ(t.Scene.Count, 0);
}

TEST_F(EffectFilesTest, EveryCutOfAFileFailsAndLeavesTheSceneEmpty) {
  const Bytes file = w::WriteScene(SceneOf(RecordCases(), SCENE_VERSION4));
  // The whole file has to read first, otherwise the failures below would prove nothing. It also
  // leaves the scene full, so the first cut must really empty it.
  ASSERT_TRUE(Read(file));
  EXPECT_EQ(t.Scene.Count, int(RecordCases().size()));
  // Starts at the bare header and ends one byte short of the file. ASSERT stops at the first bad
  // length instead of reporting thousands.
  for (std::size_t length = kSceneHeaderSize; length < file.size(); ++length) {
    ASSERT_FALSE(ReadSceneImage(t.Scene, file.data(), length)) << length;
    ASSERT_EQ(t.Scene.Count, 0) << length;
  }
}

// Every byte of each class part damaged: the file reads as its one object
// of its class, which steps and draws, or fails leaving the scene empty.
TEST_F(EffectFilesTest, DamagedRecordsNeverCrashTheReaderOrTheFrame) {
  for (const TRecordCase& c : RecordCases()) {
    const Bytes file = w::WriteScene(SceneOf({c}, SCENE_VERSION4));
    // Counting back from the end works because the file holds one object and its class part comes
    // last.
    const std::size_t start = file.size() - c.Data.size();
    // Long table records are sampled. The odd step of 61 lands on low and high bytes of the 16-bit
    // entries in turn; 2075 bytes give 35 places.
    const std::size_t step = c.Data.size() > 100 ? 61 : 1;
    int read = 0;
    for (std::size_t at = start; at < file.size(); at += step) {
      // Inverts the whole byte, then only its top bit, which is the sign in a high byte, then only
      // its lowest bit.
      for (std::uint8_t flip : {0xFF, 0x80, 0x01}) {
        // A fresh copy each time keeps the damage to a single byte.
        Bytes damaged = file;
        damaged[at] ^= flip;
        if (!Read(damaged)) {
          ASSERT_EQ(t.Scene.Count, 0) << c.Name << " byte " << at;
          continue;
        }
        ++read;
        ASSERT_EQ(t.Scene.Count, 1) << c.Name << " byte " << at;
        ASSERT_EQ(t.Scene.GetObject(0)->ObjectType(), c.Type) << c.Name << " byte " << at;
        t.Scene.Start();
        for (int i = 0; i < 3; ++i) {
          t.Scene.Step();
          t.Scene.Draw();
        }
      }
    }
    // Most damage lands in values the reader takes as they come.
    EXPECT_GT(read, 0) << c.Name;
  }
}

}  // namespace
}  // namespace vxscene

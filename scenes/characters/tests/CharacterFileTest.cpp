/*
 * Checks how character files are read, by building sound files in memory with the writer and then
 * spoiling them. Reading has two stages: ReadCharacterIndex fills the header and the directory,
 * and ReadGesture then needs both to read one gesture from the same stream. Tables of cases pair a
 * change with its outcome, either a count of gestures read or the TCharacterGuard found in
 * LastRefusal. Further tests cut the file at each length, change its bytes one at a time, and load
 * spoiled files from disk through TDibCharacter, which must stay empty.
 */
#include <gtest/gtest.h>

#include <functional>

#include "graphics/formats/DexImage.h"
#include "platform/base/ByteOrder.h"
#include "platform/files/Streams.h"
#include "scenes/characters/CharacterFile.h"
#include "scenes/characters/DibCharacter.h"
#include "scenes/characters/tests/CharacterTesting.h"
#include "testsupport/TempFolder.h"

namespace vxscene::testing {
namespace {

// Byte position of the 32-bit file size stored in the header. It must equal the stream's length,
// so a change of length is refused for that alone unless this field is rewritten too.
constexpr std::size_t kSizeField = 36;

std::unique_ptr<TMemoryStream> StreamOf(const writer::TBytes& bytes) {
  auto stream = std::make_unique<TMemoryStream>();
  if (!bytes.empty()) stream->Write(bytes.data(), std::int32_t(bytes.size()));
  return stream;
}

// The stored size made to agree with the bytes, so that the checks behind
// it are reached.
writer::TBytes WithStoredSize(writer::TBytes bytes) {
  // Bytes too short to hold the field, under 40, come back as they were; writing there would run
  // past the vector's end.
  if (bytes.size() >= kSizeField + 4) le::Put32(&bytes[kSizeField], std::uint32_t(bytes.size()));
  return bytes;
}

// Reads the index and then every gesture; the gestures read.
int ReadAll(const writer::TBytes& bytes, bool& indexRead) {
  auto stream = StreamOf(bytes);
  TCharacterHeader header;
  std::vector<TDirectoryEntry> directory;
  // A refused index does not end the function: the loop runs over whatever the directory holds, so
  // an expected count of 0 also shows that no readable entry was left behind.
  indexRead = ReadCharacterIndex(*stream, header, directory);
  int read = 0;
  for (const TDirectoryEntry& entry : directory) {
    TGestureData gesture;
    // Each gesture is found by its own offset, so a refused one does not keep the later ones from
    // being read.
    if (!ReadGesture(*stream, header, entry, gesture)) continue;
    EXPECT_FALSE(gesture.Frames.empty());
    for (const TFrameData& frame : gesture.Frames) EXPECT_TRUE(frame.Dib && frame.Dib->HasImage());
    ++read;
  }
  return read;
}

writer::TCharacterDescription Sample() {
  // After the name, Gesture takes the loop mode, the number of frames, their duration and their
  // shift in x and y. Figure puts the rest pose in front, which makes three gestures in all.
  writer::TCharacterGesture wave = Gesture("Wave", 1, 2, 3, 4, -5);
  wave.EntryName = "Raise";
  wave.ExitName = "Lower";
  wave.Reversible = 1;
  wave.Wave = SilentWave(5);
  return Figure({wave, Gesture("Sit", 2, 1)});
}

TEST(CharacterFileTest, ReadsHeaderDirectoryAndGestures) {
  const writer::TBytes bytes = writer::WriteCharacter(Sample());
  auto stream = StreamOf(bytes);
  TCharacterHeader header;
  std::vector<TDirectoryEntry> directory;
  ASSERT_TRUE(ReadCharacterIndex(*stream, header, directory));
  EXPECT_EQ(header.FileSize, std::int32_t(bytes.size()));
  EXPECT_EQ(header.FrameWidth, 4);
  EXPECT_EQ(header.GestureCount, 3);
  ASSERT_EQ(directory.size(), 3u);
  EXPECT_EQ(directory[0].Name, "RestPose");
  EXPECT_EQ(directory[1].Name, "Wave");
  EXPECT_EQ(directory[1].Reversible, 1);
  EXPECT_EQ(directory[1].Offset, std::int32_t(le::Get32(&bytes[kCharacterHeaderSize + 21 + 16])));

  TGestureData wave;
  ASSERT_TRUE(ReadGesture(*stream, header, directory[1], wave));
  EXPECT_EQ(wave.Head.LoopMode, 1);
  EXPECT_EQ(wave.Head.EntryName, "Raise");
  EXPECT_EQ(wave.Head.ExitName, "Lower");
  ASSERT_EQ(wave.Frames.size(), 2u);
  EXPECT_EQ(wave.Frames[1].Duration, 3);
  EXPECT_EQ(wave.Frames[1].DX, 4);
  EXPECT_EQ(wave.Frames[1].DY, -5);
  EXPECT_EQ(wave.Frames[1].Dib->GetPixel(0, 0), 11u);
  ASSERT_NE(wave.Frames[1].Dib->AlphaDib, nullptr);
  EXPECT_EQ(wave.Wave, SilentWave(5));
}

// A name filling its 16 bytes has no NUL: all 16 letters are the name.
TEST(CharacterFileTest, ANameWithoutNulTakesTheWholeField) {
  writer::TBytes bytes = writer::WriteCharacter(Figure({Gesture("Sit", 0, 1)}));
  const std::size_t name = kCharacterHeaderSize + kDirectoryEntrySize;
  // The entry's offset lies just behind the name, so a reader looking for a NUL would take those
  // bytes into the name.
  for (std::size_t i = 0; i < kGestureNameSize; ++i) bytes[name + i] = 'A';
  auto stream = StreamOf(bytes);
  TCharacterHeader header;
  std::vector<TDirectoryEntry> directory;
  ASSERT_TRUE(ReadCharacterIndex(*stream, header, directory));
  EXPECT_EQ(directory[1].Name, std::string(16, 'A'));
}

// One way to spoil a file and what must still be readable. Describe changes the description before
// it is written, which gives sizes and offsets that agree around a bad value; Damage changes the
// written bytes and can break that agreement.
struct TDamageCase {
  const char* Name;
  std::function<void(writer::TCharacterDescription&)> Describe;
  std::function<void(writer::TBytes&)> Damage;
  bool IndexRead;
  // Out of two, the rest pose and one more: 1 means that the damage stayed within the second
  // gesture.
  int GesturesRead;
};

std::uint32_t FirstFrameDexAt(const writer::TBytes& bytes, int gesture) {
  // The entry's 32-bit offset, behind its 16-byte name, leads to the gesture. The head there takes
  // 35 bytes, ending in the 16-bit frame count at byte 33, and 12 more bytes come before the first
  // picture. A gesture at offset 200 would have its first picture at 247.
  const std::size_t entry = kCharacterHeaderSize + std::size_t(gesture) * kDirectoryEntrySize;
  return le::Get32(&bytes[entry + 16]) + 35 + 12;
}

std::vector<TDamageCase> DamageCases() {
  const auto none = [](writer::TCharacterDescription&) {};
  const auto keep = [](writer::TBytes&) {};
  // Bad header values, gesture counts and offsets are found with the index, so both gestures are
  // lost. Frame counts, pictures and waves are checked when the gesture is read, so the rest pose
  // still reads.
  return {
      {"sound", none, keep, true, 2},
      {"version 2", [](auto& d) { d.Version = 0x20000; }, keep, true, 2},
      {"stored size one more", none, [](auto& b) { le::Put32(&b[kSizeField], std::uint32_t(b.size() + 1)); },
       false, 0},
      {"stored size one less", none, [](auto& b) { le::Put32(&b[kSizeField], std::uint32_t(b.size() - 1)); },
       false, 0},
      {"byte added after the end", none, [](auto& b) { b.push_back(0); }, false, 0},
      {"signature", none, [](auto& b) { b[11] = 'R'; }, false, 0},
      {"version 3", [](auto& d) { d.Version = 0x30000; }, keep, false, 0},
      {"frame width 0", [](auto& d) { d.FrameWidth = 0; }, keep, false, 0},
      {"frame height negative", [](auto& d) { d.FrameHeight = -4; }, keep, false, 0},
      {"gesture count past the file", none, [](auto& b) { le::Put16(&b[52], 0xFFFF); }, false, 0},
      {"offset inside the directory", none,
       [](auto& b) { le::Put32(&b[kCharacterHeaderSize + 16], kCharacterHeaderSize); }, false, 0},
      {"offset past the end", none,
       [](auto& b) { le::Put32(&b[kCharacterHeaderSize + 16], std::uint32_t(b.size() - 10)); }, false, 0},
      {"negative offset", none, [](auto& b) { le::Put32(&b[kCharacterHeaderSize + 16], 0xFFFFFFF0u); }, false,
       0},
      {"frame count 0", [](auto& d) { d.Gestures[1].Frames.clear(); }, keep, true, 1},
      {"frame count past the file", none,
       [](auto& b) { le::Put16(&b[le::Get32(&b[kCharacterHeaderSize + 21 + 16]) + 33], 500); }, true, 1},
      {"picture size past the file", none,
       [](auto& b) { le::Put32(&b[FirstFrameDexAt(b, 1) + 8], 0x7FFFFFFF); }, true, 1},
      {"picture signature", none, [](auto& b) { b[FirstFrameDexAt(b, 1)] = 0; }, true, 1},
      {"24-bit picture",
       [](auto& d) { d.Gestures[1].Frames[0].Dex = writer::DexOf(*AlphaPicture24(4, 4, 0xFF, 255)); }, keep,
       true, 1},
      {"wave size past the file",
       [](auto& d) {
         // The wave ends the file, with its 32-bit size just before its 3 bytes. That puts the
         // size 7 from the end, and storing 4 there asks for one byte more than is left.
         d.Gestures[1].Wave = {1, 2, 3};
       },
       [](auto& b) { le::Put32(&b[b.size() - 7], 4); }, true, 1},
  };
}

TEST(CharacterFileTest, EverySizeCountAndOffsetIsChecked) {
  for (const TDamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.Name);
    writer::TCharacterDescription figure = Figure({Gesture("Sit", 0, 2)});
    c.Describe(figure);
    // The writer has to run between the two changes: it computes the sizes and offsets, and would
    // undo damage done to them before.
    writer::TBytes bytes = writer::WriteCharacter(figure);
    c.Damage(bytes);
    bool indexRead = false;
    EXPECT_EQ(ReadAll(bytes, indexRead), c.GesturesRead);
    EXPECT_EQ(indexRead, c.IndexRead);
  }
}

// Like TDamageCase, but it expects the reason for the refusal, so a file refused by the wrong
// check is noticed.
struct TGuardCase {
  const char* Name;
  std::function<void(writer::TCharacterDescription&)> Describe;
  std::function<void(writer::TBytes&)> Damage;
  TCharacterGuard Guard;
};

// A character file in memory, its index read.
struct TIndexedFile {
  // Members are initialised in the order they are declared. Indexed comes last because its
  // initialiser reads from the stream and fills the header and the directory; moved ahead of them,
  // it would use members not yet constructed.
  explicit TIndexedFile(const writer::TBytes& bytes)
      : Stream(StreamOf(bytes)), Indexed(ReadCharacterIndex(*Stream, Header, Directory)) {}
  std::unique_ptr<TMemoryStream> Stream;
  TCharacterHeader Header;
  std::vector<TDirectoryEntry> Directory;
  bool Indexed;
};

// The check that refused the index, or else the gesture after the rest pose.
TCharacterGuard RefusalOf(const writer::TBytes& bytes) {
  const TIndexedFile file(bytes);
  TGestureData gesture;
  if (file.Indexed) ReadGesture(*file.Stream, file.Header, file.Directory.at(1), gesture);
  return LastRefusal<TCharacterGuard>();
}

// The rest pose and a gesture of two frames, described and damaged as the
// case says.
writer::TBytes DamagedFigure(const TGuardCase& c) {
  writer::TCharacterDescription figure = Figure({Gesture("Sit", 0, 2)});
  c.Describe(figure);
  writer::TBytes bytes = writer::WriteCharacter(figure);
  c.Damage(bytes);
  return bytes;
}

TEST(CharacterFileTest, ARefusalNamesTheCheckThatMadeIt) {
  using enum TCharacterGuard;
  const auto none = [](writer::TCharacterDescription&) {};
  const auto keep = [](writer::TBytes&) {};
  // Rewrites the stored size after cutting, or else the cut would be reported as StoredSize. The
  // size is captured by value because the returned function is called after cutTo has returned.
  const auto cutTo = [](std::size_t size) {
    return [size](writer::TBytes& b) {
      b = WithStoredSize(writer::TBytes(b.begin(), b.begin() + std::ptrdiff_t(size)));
    };
  };
  // Some values sit right at the edge: a head takes 35 bytes, so an offset 34 from the end is one
  // short, and 0x8000 is one above the largest signed 16-bit number.
  const std::vector<TGuardCase> cases = {
      {"sound", none, keep, None},
      {"empty", none, [](auto& b) { b.clear(); }, Cut},
      {"cut inside the header", none, cutTo(kCharacterHeaderSize - 1), Cut},
      {"signature", none, [](auto& b) { b[3] = 'x'; }, Signature},
      {"version 3", [](auto& d) { d.Version = 0x30000; }, keep, Version},
      {"stored size one less", none, [](auto& b) { le::Put32(&b[kSizeField], std::uint32_t(b.size() - 1)); },
       StoredSize},
      {"frame height 32768", [](auto& d) { d.FrameHeight = 0x8000; }, keep, FrameSize},
      {"gesture count past the file", none, [](auto& b) { le::Put16(&b[52], 0xFFFF); }, Directory},
      {"offset inside the directory", none,
       [](auto& b) { le::Put32(&b[kCharacterHeaderSize + 16], kCharacterHeaderSize); }, Offset},
      {"offset without room for a head", none,
       [](auto& b) { le::Put32(&b[kCharacterHeaderSize + 16], std::uint32_t(b.size() - 34)); }, Offset},
      {"frame count 0", [](auto& d) { d.Gestures[1].Frames.clear(); }, keep, FrameCount},
      {"frame count past the file", none,
       [](auto& b) { le::Put16(&b[le::Get32(&b[kCharacterHeaderSize + 21 + 16]) + 33], 500); }, FrameCount},
      {"picture signature", none, [](auto& b) { b[FirstFrameDexAt(b, 1)] = 0; }, Picture},
      {"picture size short of its blocks", none,
       [](auto& b) {
         // One byte less keeps the picture within the file, so the picture's own check has to find
         // it; a size past the file is refused as Cut instead.
         le::Put32(&b[FirstFrameDexAt(b, 1) + 8], le::Get32(&b[FirstFrameDexAt(b, 1) + 8]) - 1);
       },
       Picture},
      {"picture size past the file", none,
       [](auto& b) { le::Put32(&b[FirstFrameDexAt(b, 1) + 8], 0x7FFFFFFF); }, Cut},
      {"24-bit picture",
       [](auto& d) { d.Gestures[1].Frames[0].Dex = writer::DexOf(*AlphaPicture24(4, 4, 0xFF, 255)); }, keep,
       Picture},
      {"cut inside the last frame", none, [&](auto& b) { cutTo(b.size() - 20)(b); }, Cut},
      {"wave size past the file",
       [](auto& d) {
         d.Gestures[1].Wave = {1, 2, 3};
       },
       [](auto& b) { le::Put32(&b[b.size() - 7], 4); }, Cut},
  };
  for (const TGuardCase& c : cases) EXPECT_EQ(RefusalOf(DamagedFigure(c)), c.Guard) << c.Name;
}

// The file is open while the figure plays: one cut after its index was read
// refuses the gestures that no longer fit.
TEST(CharacterFileTest, AFileCutAfterItsIndexRefusesTheGesturesItLost) {
  const writer::TBytes whole = writer::WriteCharacter(Sample());
  const TIndexedFile file(whole);
  ASSERT_TRUE(file.Indexed);
  // The last byte belongs to Sit, the third gesture: its head still reads, Wave before it is
  // whole, and the full reading of Sit runs out of bytes.
  auto cut = StreamOf(writer::TBytes(whole.begin(), whole.end() - 1));
  TGestureHead head;
  EXPECT_TRUE(ReadGestureHead(*cut, file.Header, file.Directory[2], head));
  TGestureData gesture;
  EXPECT_TRUE(ReadGesture(*cut, file.Header, file.Directory[1], gesture));
  EXPECT_FALSE(ReadGesture(*cut, file.Header, file.Directory[2], gesture));
  EXPECT_EQ(LastRefusal<TCharacterGuard>(), TCharacterGuard::Cut);
  // An entry that did not come from the index: its offset points into the directory, and
  // ReadGestureHead must refuse that by itself, even with the whole file behind it.
  TDirectoryEntry stray = file.Directory[2];
  stray.Offset = std::int32_t(kCharacterHeaderSize);
  EXPECT_FALSE(ReadGestureHead(*file.Stream, file.Header, stray, head));
  EXPECT_EQ(LastRefusal<TCharacterGuard>(), TCharacterGuard::Offset);
}

TEST(CharacterFileTest, EveryCutOfTheFileIsRefusedWithoutACrash) {
  const writer::TBytes whole = writer::WriteCharacter(Sample());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    const writer::TBytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
    bool indexRead = true;
    EXPECT_EQ(ReadAll(cut, indexRead), 0);
    EXPECT_FALSE(indexRead);
    // With the stored size following the cut the directory may read, but
    // the last gesture, cut short, never does.
    EXPECT_LT(ReadAll(WithStoredSize(cut), indexRead), 3);
  }
}

TEST(CharacterFileTest, GarbageNeverCrashes) {
  const writer::TBytes whole = writer::WriteCharacter(Sample());
  // A fixed seed gives the same bytes in each run, so a failure can be repeated. Bits 16 to 23 are
  // taken because the low bits of such a generator repeat after short periods.
  std::uint32_t seed = 12345;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    writer::TBytes bytes = whole;
    seed = seed * 1103515245u + 12345u;
    bytes[at] = std::uint8_t(seed >> 16);
    bool indexRead = false;
    ReadAll(bytes, indexRead);
    ReadAll(WithStoredSize(bytes), indexRead);
  }
  writer::TBytes noise(400);
  for (auto& byte : noise) byte = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  // With the signature and the stored size right, the noise gets past those two checks and has to
  // be refused by others.
  std::copy(std::begin(kCharacterSignature), std::end(kCharacterSignature), noise.begin());
  bool indexRead = true;
  EXPECT_EQ(ReadAll(WithStoredSize(noise), indexRead), 0);
}

struct TLoadCase {
  const char* Name;
  std::function<void(writer::TCharacterDescription&)> Describe;
  std::function<void(writer::TBytes&)> Damage;
};

// What the figure's loading refuses: nothing loaded, nothing drawn, and the
// file as it was.
TEST(CharacterFileTest, ARefusedFileLoadsNothingAndIsLeftAsItWas) {
  // Two of these concern the rest pose: a figure needs a gesture of that name with at least one
  // frame, and is refused without it.
  const std::vector<TLoadCase> cases = {
      {"stored size differs", [](auto&) {},
       [](auto& b) { le::Put32(&b[kSizeField], std::uint32_t(b.size() + 4)); }},
      {"rest pose without frames", [](auto& d) { d.Gestures[0].Frames.clear(); }, [](auto&) {}},
      {"no rest pose", [](auto& d) { d.Gestures[0].Name = "Standing"; }, [](auto&) {}},
      {"truncated", [](auto&) {}, [](auto& b) { b.resize(b.size() / 2); }},
  };
  TTempFolder folder;
  for (const TLoadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    writer::TCharacterDescription figure = Figure({Gesture("Sit", 0, 1)});
    c.Describe(figure);
    writer::TBytes bytes = writer::WriteCharacter(figure);
    c.Damage(bytes);
    const std::string path = WriteFile(folder, "figure.chr", bytes);
    TDibCharacter character;
    EXPECT_FALSE(character.LoadFromFile(path));
    EXPECT_EQ(character.Active, 0);
    EXPECT_TRUE(character.Directory.empty());
    EXPECT_EQ(character.File, nullptr);
    auto buffer = AlphaPicture24(8, 8, 0x123456, 255);
    character.Draw(*buffer);
    // Compared with a fresh picture of the same colour, so that the test does not depend on how
    // GetPixelEx lays out colour and alpha.
    EXPECT_EQ(buffer->GetPixelEx(1, 1), AlphaPicture24(1, 1, 0x123456, 255)->GetPixelEx(0, 0));
    TMemoryStream after;
    after.LoadFromFile(path);
    EXPECT_EQ(writer::TBytes(after.Memory(), after.Memory() + after.Size()), bytes);
  }
  TDibCharacter character;
  EXPECT_FALSE(character.LoadFromFile(folder.Path("missing.chr")));
}

}  // namespace
}  // namespace vxscene::testing

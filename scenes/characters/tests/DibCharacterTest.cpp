/*
 * Checks how a character plays its gestures by loading a figure from a temporary file, advancing
 * it by hand and comparing what it shows with a written-out sequence. The fixture's hooks record
 * the codes told to the owner and the flags of each wave. Load comes first in a test because it
 * installs those hooks, then Play or Switch chooses a gesture, and Run updates the character and
 * notes the frame after each update.
 */
#include <gtest/gtest.h>

#include "platform/audio/players/PlaySound.h"
#include "scenes/characters/DibCharacter.h"
#include "scenes/characters/tests/CharacterTesting.h"
#include "testsupport/TempFolder.h"

namespace vxscene::testing {
namespace {

struct DibCharacterTest : ::testing::Test {
  TTempFolder Folder;
  TDibCharacter Character;
  std::vector<int> Told;
  std::vector<DWORD> WaveFlags;

  void Load(std::vector<writer::TCharacterGesture> gestures) {
    const std::string path =
        WriteFile(Folder, "figure.chr", writer::WriteCharacter(Figure(std::move(gestures))));
    // A failed assertion leaves Load only, before the hooks are set; the calling test body goes
    // on.
    ASSERT_TRUE(Character.LoadFromFile(path));
    // Ticks are dropped, so Told holds just the other codes in the order they came.
    Character.OwnerHook = [this](int code) {
      if (code != TDibCharacter::kTick) Told.push_back(code);
    };
    Character.PlayWave = [this](const void*, SIZE_T, DWORD flags) {
      WaveFlags.push_back(flags);
      return TRUE;
    };
  }
  // The frame shown after each of `ticks` updates: "<gesture>:<frame>",
  // "rest" when no gesture plays.
  std::vector<std::string> Run(int ticks) {
    std::vector<std::string> shown;
    for (int i = 0; i < ticks; ++i) {
      Character.Update();
      shown.push_back(Character.Current
                          ? Character.CurrentName + ":" + std::to_string(Character.Current->Shown)
                          : std::string("rest"));
    }
    return shown;
  }
};

using TShown = std::vector<std::string>;

TEST_F(DibCharacterTest, LoopModesPlayOnceBackAndForthAndRepeat) {
  struct TCase {
    std::uint8_t Mode;
    TShown Shown;
  };
  // With three frames, mode 0 is at rest after the third update, so frame 2 is not among its
  // readings. Mode 1 shows an end frame twice as it turns (2, 2 and 0, 0), and mode 2 goes from 2
  // straight to 0.
  const TCase cases[] = {
      {0, {"G:0", "G:1", "rest", "rest"}},
      {1, {"G:0", "G:1", "G:2", "G:2", "G:1", "G:0", "G:0", "G:1"}},
      {2, {"G:0", "G:1", "G:2", "G:0", "G:1", "G:2", "G:0"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Mode));
    // The cases share one fixture, so codes told in the case before must not count in this one.
    Told.clear();
    Load({Gesture("G", c.Mode, 3)});
    Character.Play("G");
    EXPECT_EQ(Run(int(c.Shown.size())), c.Shown);
    EXPECT_EQ(Told, c.Mode == 0 ? std::vector<int>{TDibCharacter::kGestureEnded} : std::vector<int>{});
  }
}

TEST_F(DibCharacterTest, AFrameLastsItsDurationUnlessFast) {
  Load({Gesture("G", 2, 2, 3)});
  Character.Play("G");
  EXPECT_EQ(Run(4), (TShown{"G:0", "G:0", "G:0", "G:1"}));
  // The first fast update still shows frame 1; after it the frame changes with each update instead
  // of every third.
  Character.Fast = 1;
  EXPECT_EQ(Run(3), (TShown{"G:1", "G:0", "G:1"}));
}

TEST_F(DibCharacterTest, AnEntryGesturePlaysFirstAndItsExitLeadsOn) {
  writer::TCharacterGesture sitDown = Gesture("SitDown", 0, 2);
  sitDown.ExitName = "Sit";
  writer::TCharacterGesture sit = Gesture("Sit", 2, 1);
  sit.EntryName = "SitDown";
  Load({sitDown, sit});
  // The lower-case name finds "Sit", and its entry gesture is what starts. SitDown has two frames,
  // but the second update already leads on to its exit, so only SitDown:0 is seen.
  Character.Play("sit");
  EXPECT_EQ(Character.CurrentName, "SitDown");
  EXPECT_EQ(Run(3), (TShown{"SitDown:0", "Sit:0", "Sit:0"}));
  // Asked again while it plays, nothing starts over.
  Character.PlayIfOther("Sit");
  EXPECT_EQ(Character.Current->Shown, 0);
  EXPECT_EQ(Character.CurrentName, "Sit");
}

TEST_F(DibCharacterTest, EntryGesturesInACircleOrMissingPlayNothing) {
  writer::TCharacterGesture a = Gesture("A", 0, 1), b = Gesture("B", 0, 1), c = Gesture("C", 0, 1);
  a.EntryName = "B";
  b.EntryName = "A";
  c.EntryName = "Nowhere";
  Load({a, b, c});
  // A and B name each other as entry, C names an entry that is not in the figure, and "Missing" is
  // no gesture at all.
  for (const char* name : {"A", "C", "Missing"}) {
    Character.Play(name);
    EXPECT_EQ(Character.Current, nullptr) << name;
    EXPECT_EQ(Character.CurrentName, "RestPose");
  }
}

TEST_F(DibCharacterTest, AReversibleGesturePlaysBackToItsStart) {
  writer::TCharacterGesture wave = Gesture("Wave", 0, 3);
  wave.Reversible = 1;
  Load({wave});
  Character.Play("Wave");
  // Unlike a plain mode 0 gesture, a reversible one does show its last frame, then again as it
  // turns. The way back ends at rest where frame 0 would have come.
  EXPECT_EQ(Run(7), (TShown{"Wave:0", "Wave:1", "Wave:2", "Wave:2", "Wave:1", "rest", "rest"}));
  // The end is told once, not again for the way back.
  EXPECT_EQ(Told, std::vector<int>{TDibCharacter::kGestureEnded});
}

TEST_F(DibCharacterTest, AReversibleGestureWithAnEntryEndsWithTheEntryPlayedBackwards) {
  writer::TCharacterGesture raise = Gesture("Raise", 0, 2);
  raise.ExitName = "Hold";
  writer::TCharacterGesture hold = Gesture("Hold", 0, 1);
  hold.EntryName = "Raise";
  hold.ExitName = "Bow";
  hold.Reversible = 1;
  Load({raise, hold, Gesture("Bow", 2, 1)});
  Character.Play("Hold");
  // Hold takes the place of Raise:1 on the way in. After its single frame Raise runs backwards
  // from frame 1, and then Hold's exit, Bow, follows rather than Raise's exit, which would lead to
  // Hold again.
  EXPECT_EQ(Run(5), (TShown{"Raise:0", "Hold:0", "Raise:1", "Raise:1", "Bow:0"}));
}

TEST_F(DibCharacterTest, SwitchingReversesFirstAndQueuesTheName) {
  writer::TCharacterGesture wave = Gesture("Wave", 2, 3);
  wave.Reversible = 1;
  Load({wave, Gesture("Sit", 2, 1)});
  Character.Play("Wave");
  Run(2);
  Character.Switch("Sit", false);
  EXPECT_EQ(Character.Queue, std::deque<std::string>{"Sit"});
  // Frame 1 was showing when the switch was asked for. Frame 2 still comes, then 1 on the way
  // back, and Sit starts where frame 0 would have been.
  EXPECT_EQ(Run(3), (TShown{"Wave:2", "Wave:1", "Sit:0"}));
  // Without ReverseFirst the switch is at once.
  Character.ReverseFirst = 0;
  Character.Play("Wave");
  Character.Switch("Sit", false);
  EXPECT_EQ(Character.CurrentName, "Sit");
  // The name playing now is not switched to again.
  Character.Switch("SIT", false);
  EXPECT_TRUE(Character.Queue.empty());
}

TEST_F(DibCharacterTest, QueuedNamesPlayWhenTheGestureEnds) {
  Load({Gesture("Nod", 0, 2), Gesture("Sit", 0, 1), Gesture("Bow", 2, 1)});
  Character.Switch("Nod", true);
  EXPECT_EQ(Character.CurrentName, "Nod");
  Character.Switch("Sit", true);
  Character.Switch("Bow", true);
  // Nod started at once because no gesture was playing; the later names wait their turn. Each
  // takes over on the update that ends the one before, so Nod:1 is not seen.
  EXPECT_EQ(Run(4), (TShown{"Nod:0", "Sit:0", "Bow:0", "Bow:0"}));
}

TEST_F(DibCharacterTest, LoopingGesturesMoveTheFigureUntilTheBound) {
  Load({Gesture("GoRight", 2, 2, 1, 5, 1)});
  Character.X = 100;
  Character.Bound = 118;
  Character.Play("GoRight");
  Run(2);  // the first pass does not move the figure
  EXPECT_EQ(Character.X, 100);
  std::vector<int> xs;
  for (int i = 0; i < 6; ++i) {
    Character.Update();
    xs.push_back(Character.X);
  }
  // Each step adds 5. The step after 115 would reach 120, past the bound of 118, so the figure
  // stays at 115 rather than moving up to the bound.
  EXPECT_EQ(xs, (std::vector<int>{105, 110, 115, 115, 115, 115}));
  EXPECT_EQ(Character.Y, 3);
  // The "RestPose" switched to plays its one frame and ends.
  EXPECT_EQ(Told, (std::vector<int>{TDibCharacter::kBoundReached, TDibCharacter::kGestureEnded}));
  EXPECT_EQ(Character.CurrentName, "RestPose");
}

TEST_F(DibCharacterTest, TheWaveStartsWithTheGestureAndAgainWithoutCuttingItself) {
  writer::TCharacterGesture hum = Gesture("Hum", 2, 1);
  hum.Wave = SilentWave(5);
  Load({hum});
  Character.Play("Hum");
  Run(2);
  // One entry is for the start and one for each further pass of the one-frame loop. SND_NOSTOP
  // makes a repeat give way to a sound still playing instead of cutting it off.
  EXPECT_EQ(WaveFlags, (std::vector<DWORD>{SND_ASYNC, SND_ASYNC | SND_NOSTOP, SND_ASYNC | SND_NOSTOP}));
}

TEST_F(DibCharacterTest, DrawsAndHitTestsTheShownFrameAtItsScale) {
  Load({});
  Character.X = 2;
  Character.Y = 3;
  struct TCase {
    int Scale, Size;
  };
  // A scale of 150 turns 4 pixels into 6, and a scale of 0 draws at full size like 100. At size 6
  // the figure covers x 2 to 7 and y 3 to 8, so (8, 9) must stay black.
  for (const TCase& c : {TCase{100, 4}, TCase{150, 6}, TCase{0, 4}}) {
    SCOPED_TRACE(c.Scale);
    Character.Scale = c.Scale;
    auto buffer = AlphaPicture24(16, 16, 0, 255);
    Character.Draw(*buffer);
    // The frame is grey 5 over black.
    EXPECT_NE(buffer->GetPixelEx(2, 3), RGB(0, 0, 0));
    EXPECT_NE(buffer->GetPixelEx(2 + c.Size - 1, 3 + c.Size - 1), RGB(0, 0, 0));
    EXPECT_EQ(buffer->GetPixelEx(2 + c.Size, 3 + c.Size), RGB(0, 0, 0));
    EXPECT_EQ(buffer->GetPixelEx(1, 2), RGB(0, 0, 0));
    EXPECT_EQ(Character.AlphaAt(c.Size - 1, c.Size - 1), 255);
    EXPECT_EQ(Character.AlphaAt(c.Size, 0), 0);
    EXPECT_EQ(Character.AlphaAt(-1, 0), 0);
  }
  Character.Scale = 150;
  EXPECT_EQ(Character.ScaledWidth(), 6);
  EXPECT_EQ(Character.ScaledHeight(), 6);
}

}  // namespace
}  // namespace vxscene::testing

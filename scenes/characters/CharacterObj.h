// The animated character object (type 29): puts a character file's figure
// into a scene. It walks the figure between two bounds, plays idle gestures
// at random, makes it speak scene sounds, lets it fall onto ground objects,
// and runs a script when a hot region of the figure is clicked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenes/characters/DibCharacter.h"
#include "scenes/core/AnimateObj.h"

namespace vxscene {

enum : BYTE { SOT_CHARACTER = 29 };

// A clickable part of the figure, from the figure's corner.
struct THotRegionInfo {
  RECT Rect{};
  std::string Script;
};

struct TCharacterFields {
  std::string FileName;
  std::string Pose = kRestPose;
  std::string SavedPose;
  std::int16_t Boundary = 640;
  BYTE ForcePlay = 0;
  BYTE Fast = 0;
  std::int16_t Gravity = 0;  // pixels a tick onto ground objects; 0 no ground
  BYTE Reserved = 0;
  BYTE EnableIdle = 0;
  BYTE EnableGoing = 0;
  BYTE EnableGuide = 0;
  std::vector<std::string> IdleGestures;
  std::int16_t IdleInterval = 40;
  std::string GuideList;  // comma-separated scene sound numbers
  std::int16_t GuideInterval = 800;
  std::int16_t LeftBound = 20, RightBound = 440;
  std::string GoLeftName = "GoLeft", GoRightName = "GoRight", SpeakingName = "Speaking";
  std::int16_t RepeatTime = 3;
  std::vector<std::int32_t> Sounds;  // GuideList parsed
  std::vector<THotRegionInfo> HotRegions;
  BYTE EnableRegion = 0;
  RECT Bounds{};  // the figure's box for ground handling
};

class TCharacterObj final : public TAnimateObj, public TCharacterFields {
 public:
  TCharacterObj();
  ~TCharacterObj() override;

  std::int16_t IdleCounter = 0;
  std::int16_t GuideCounter = 0;
  std::int16_t RepeatCounter = 0;
  BYTE Speaking = 0;
  BYTE OnGround = 0;
  std::unique_ptr<TDibCharacter> Character;

  // Loads the character file: FileName itself, else the scene's character
  // folder with FileName's last part; without it nothing is drawn.
  void LoadCharacter();
  // What a script's Pose does.
  void SetPose(const std::string& name);

  void MoveBy(int dx, int dy) override;
  void PositionChanged(int oldX, int oldY, int newX, int newY) override;
  void DoSoundEnd(std::int32_t tag) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void DoCollide(int directionMask) override;
  void Draw() override;
  void Prepare() override;
  bool MouseDown(int x, int y) override;
  bool HitTest(int x, int y) const override;
  bool PixelTest(int x, int y) const override;
  RECT PixelArea() const override;
  RECT GetRect() const override;

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TCharacterObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void OnCharacter(int code);
  void StepIdle();
  bool TryWalk();
  void StepGuide();
  void StepFigure();
  void MoveOnGround(int dx, int dy);
  void TestSideCollision(int dx);
  void ComputeBounds();
  void ParseGuideList();
  bool ShowsSavedPoseOrNothing() const;
};

void RegisterCharacterObjects();

}  // namespace vxscene

// Many small moving things in the object's own rectangle, drawn without a
// picture: TStarsObj (type 22) a drifting, twinkling star field;
// TAniSquaresObj (24) square outlines that grow or shrink and fade.
#pragma once

#include <vector>

#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"

namespace vxscene {

struct TStar {
  std::int32_t X = 0, Y = 0;
  std::int32_t Size = 1, MaxSize = 1, SizeStep = 0;
  BYTE Level = 0;                                         // index into the ramp
  std::int16_t Left = 0, Top = 0, Width = 0, Height = 0;  // where it lives
};

struct TStarFields {
  std::int16_t StarCount = 100;   // 10 .. 200 once built
  std::int16_t Levels = 8;        // 4 .. 32 once built
  COLORREF StarColor = 0xFFFFFF;  // the brightest level
  std::int16_t Direction = 1;     // > 0 drift right, else left
};

class TStarsObj final : public TAnimateObj, public TStarFields {
 public:
  TStarsObj();

  std::vector<COLORREF> Ramp;  // Levels colours, darkest first
  std::vector<TStar> Stars;

  void SetStarCount(int count);
  void Rebuild();

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void Prepare() override;
  void Refresh() override { Rebuild(); }

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TStarsObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadStarFields(TSceneStream& stream);
  void BuildRamp();
  void Spawn(TStar& star);
  bool TakeRectangle(TStar& star) const;
};

struct TSquare {
  std::int16_t X = 0, Y = 0;  // centre
  std::int32_t HalfSize = 1;
  COLORREF Color = 0xFFFFFF;
  std::int16_t Level = 100;  // blend percent 5 .. 100
};

struct TSquareFields {
  std::int16_t SquareCount = 10;  // 4 .. 100 once built
  COLORREF SquareColor = 0xFFFFFF;
  std::int16_t Growth = 2;  // half-size change a tick; <= 0 shrinks
  BYTE RandomColors = 1;
  BYTE Fade = 1;  // fade in while growing, out while shrinking
  std::int16_t LineWidth = 2;
};

class TAniSquaresObj final : public TAnimateObj, public TSquareFields {
 public:
  TAniSquaresObj();

  std::vector<TSquare> Squares;

  void Rebuild();

  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;
  void Prepare() override;
  void Refresh() override;

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TAniSquaresObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  void ReadSquareFields(TSceneStream& stream);
  void Spawn(TSquare& square);
};

}  // namespace vxscene

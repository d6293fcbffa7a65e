// Pictures stretched between two edge tables fixed in scene coordinates:
// every column (the Y classes) or every row (the X classes) of an 8-bit
// picture is drawn from its near edge to its far edge, so that a picture
// sliding under them looks drawn on a slanted or curved surface.
// TPerspectYObj (15) and TPerspectXObj (17) slide within their region;
// TRunPersYObj (16) and TRunPersXObj (18) are endless bands.
#pragma once

#include <array>

#include "graphics/dib/DibObj.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/effects/EffectCodes.h"

namespace vxscene {

struct TPerspectiveFields {
  std::int16_t RegionLeft = 0, RegionTop = 0, RegionRight = 320, RegionBottom = 200;
  BYTE Return = 0;  // stored by the sliding classes only
  std::int16_t Increasement = 1;
  // Near edge per destination line 0..1024, then the far edge per line.
  std::array<SHORT, 2 * kOffsetTableSize> Edges{};
};

class TPerspectiveObj : public TAnimateObj, public TPerspectiveFields {
 public:
  void MoveBy(int dx, int dy) override;
  void LoadOld(TSceneStream& stream) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Step() override;
  void Draw() override;

 protected:
  const TPropTable& PropertyRows() const override;
  TPerspectiveObj(BYTE typeCode, SHORT nearEdge, SHORT farEdge);
  void CopyFrom(const TAnimateObj& source) override;
  bool Columns() const { return columns_; }
  bool Endless() const { return endless_; }

 private:
  void ReadPerspectiveFields(TSceneStream& stream);
  // Draws the picture's lines from first on, the first landing on line at.
  void DrawFrom(int at, int first);
  std::int16_t& Position() { return Columns() ? XPos : YPos; }
  int PictureLength() const;

  bool columns_, endless_;
};

class TPerspectYObj final : public TPerspectiveObj {
 public:
  TPerspectYObj() : TPerspectiveObj(SOT_PERSPECTY, 0, 200) {}

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TPerspectYObj(); }
};

class TRunPersYObj final : public TPerspectiveObj {
 public:
  TRunPersYObj() : TPerspectiveObj(SOT_RUNPERSY, 0, 200) {}

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TRunPersYObj(); }
};

class TPerspectXObj final : public TPerspectiveObj {
 public:
  TPerspectXObj() : TPerspectiveObj(SOT_PERSPECTX, 40, 260) {}

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TPerspectXObj(); }
};

class TRunPersXObj final : public TPerspectiveObj {
 public:
  TRunPersXObj() : TPerspectiveObj(SOT_RUNPERSX, 0, 320) {}

 protected:
  TAnimateObj* NewOfSameClass() const override { return new TRunPersXObj(); }
};

}  // namespace vxscene

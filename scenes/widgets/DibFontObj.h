// The bitmap-font object (type 40): an invisible object that holds a bitmap
// font under its name for the scene's text objects. Being active means
// having the font loaded. Text objects with their bitmap-font switch on find
// it by name through ResolveSceneFont.
#pragma once

#include <memory>

#include "scenes/core/AnimateObj.h"

class TDibFont;

namespace vxscene {

struct TDibFontFields {
  std::string Filename;
  COLORREF FontColor = 0;
  BYTE Outline = 0;
  COLORREF OutlineColor = 0xFFFFFF;
  BYTE Shadow = 0;
  COLORREF ShadowColor = 0;
  std::int16_t Kerning = 0;
  // A folder prefix ending with its separator; not stored.
  std::string Path;
};

class TDibFontObj final : public TAnimateObj, public TDibFontFields {
 public:
  TDibFontObj();
  ~TDibFontObj() override;

  std::unique_ptr<TDibFont> Font;

  // On: loads Filename, else Path + its bare name; a missing or unreadable
  // file frees the font and leaves the object inactive. An empty Filename
  // stays active without a font.
  void SetActive(bool active) override;
  void LoadFromStream(TSceneStream& stream, std::int32_t version) override;
  void Draw() override {}
  void FontChanged() override;
  void ApplyKerning();

 protected:
  const TPropTable& PropertyRows() const override;
  TAnimateObj* NewOfSameClass() const override { return new TDibFontObj(); }
  void CopyFrom(const TAnimateObj& source) override;

 private:
  // Frees the font and the loaded name, then the scene's text objects
  // resolve their fonts again.
  void ReloadEverywhere();
};

// The font a text object draws with: with useDibFont, the font of the
// bitmap-font object named fontName (activated first), else the scene's
// own bitmap font; null when there is none.
TDibFont* ResolveSceneFont(TDibAnimator& scene, bool useDibFont, const std::string& fontName);

}  // namespace vxscene

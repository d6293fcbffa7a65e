#include "scenes/widgets/DibFontObj.h"

#include "graphics/fonts/DibFont.h"
#include "platform/base/FileNames.h"
#include "platform/vcl/core/SysUtils.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

namespace {

enum : int {
  PROP_FONTCOLOR = 137,
  PROP_OUTLINECOLOR = 138,
  PROP_SHADOWCOLOR = 139,
  PROP_FILENAME = 153,
  PROP_SHADOW = 179,
  PROP_OUTLINE = 180,
  PROP_PATH = 181,
};

}  // namespace

TDibFontObj::TDibFontObj() {
  TypeCode = SOT_DIBFONT;
  Active = 0;
}

TDibFontObj::~TDibFontObj() = default;

void TDibFontObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TDibFontFields>(*this, source);
  DibID = -1;
  Active = 0;
}

void TDibFontObj::SetActive(bool active) {
  Active = active;
  if (!active || Filename.empty()) {
    if (!active) Font.reset();
    return;
  }
  std::string path = Filename;
  if (!FileExists(LocalPath(path))) path = Path + ExtractFileName(Filename);
  const std::string local = LocalPath(path);
  auto font = Font ? std::move(Font) : std::make_unique<TDibFont>();
  if (FileExists(local) && font->LoadFromFile(local.c_str())) {
    Font = std::move(font);
    ApplyKerning();
  } else {
    Active = 0;
  }
}

void TDibFontObj::ApplyKerning() {
  if (Font) Font->Kerning = Kerning;
}

void TDibFontObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  Filename = stream.NulText();
  FontColor = stream.U32();
  Outline = stream.U8();
  OutlineColor = stream.U32();
  Shadow = stream.U8();
  ShadowColor = stream.U32();
  Kerning = stream.I16();
  Active = 0;
}

void TDibFontObj::ReloadEverywhere() {
  SetActive(false);
  if (Scene) Scene->FontChanged();
}

void TDibFontObj::FontChanged() { ReloadEverywhere(); }

void TDibFontObj::SetProp(int code, std::int32_t number, const std::string& text) {
  switch (code) {
    case PROP_FONTCOLOR:
      FontColor = COLORREF(number);
      break;
    case PROP_OUTLINECOLOR:
      OutlineColor = COLORREF(number);
      break;
    case PROP_SHADOWCOLOR:
      ShadowColor = COLORREF(number);
      break;
    case PROP_OUTLINE:
      Outline = number != 0;
      break;
    case PROP_SHADOW:
      Shadow = number != 0;
      break;
    case PROP_PATH:
      Path = text;
      break;
    case PROP_FILENAME:
      SetActive(false);
      Filename = text;
      ReloadEverywhere();
      break;
    default:
      TAnimateObj::SetProp(code, number, text);
  }
}

TPropValue TDibFontObj::GetProp(int code) const {
  switch (code) {
    case PROP_FONTCOLOR:
      return {kPropNumber, double(FontColor), {}};
    case PROP_OUTLINECOLOR:
      return {kPropNumber, double(OutlineColor), {}};
    case PROP_SHADOWCOLOR:
      return {kPropNumber, double(ShadowColor), {}};
    case PROP_OUTLINE:
      return {kPropNumber, double(Outline), {}};
    case PROP_SHADOW:
      return {kPropNumber, double(Shadow), {}};
    case PROP_PATH:
      return {kPropText, 0, Path};
    case PROP_FILENAME:
      return {kPropText, 0, Filename};
    default:
      return TAnimateObj::GetProp(code);
  }
}

void TDibFontObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  ListPropCodes(list, {PROP_PATH, PROP_FILENAME, PROP_FONTCOLOR, PROP_OUTLINECOLOR, PROP_SHADOWCOLOR,
                       PROP_SHADOW, PROP_OUTLINE});
}

TDibFont* ResolveSceneFont(TDibAnimator& scene, bool useDibFont, const std::string& fontName) {
  if (useDibFont) {
    TAnimateObj* named = scene.FindObject(fontName);
    if (named && named->TypeCode == SOT_DIBFONT) {
      auto* holder = static_cast<TDibFontObj*>(named);
      if (!holder->Font) holder->SetActive(true);
      if (holder->Font) return holder->Font.get();
    }
  }
  return scene.DibFont;
}

}  // namespace vxscene

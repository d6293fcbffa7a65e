/*
 * Holds a bitmap font loaded from a file and lends it to text objects by name. The font is loaded
 * on activation, often only when ResolveSceneFont first asks for it, and freed on deactivation. A
 * change of file frees the font and tells the scene, so that the next request loads the new one.
 * Callers get a bare pointer that is valid only until then.
 */
#include "scenes/widgets/DibFontObj.h"

#include "graphics/fonts/DibFont.h"
#include "platform/files/FileNames.h"
#include "platform/vcl/core/SysUtils.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/SceneStream.h"
#include "scenes/objects/FieldTable.h"

namespace vxscene {

namespace {}  // namespace

TDibFontObj::TDibFontObj() {
  TypeCode = SOT_DIBFONT;
  Active = 0;
}

// Defined here because the header only declares TDibFont, and unique_ptr needs the full type to
// delete it.
TDibFontObj::~TDibFontObj() = default;

void TDibFontObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TDibFontFields>(*this, source);
  // The copy gets the font's settings but starts inactive, so it loads a font of its own when
  // activated.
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
  // If the stored file is missing, its bare name is tried in Path: with Path "D:\show\",
  // "C:\fonts\a.fnt" becomes "D:\show\a.fnt".
  if (!FileExists(LocalPath(path))) path = Path + ExtractFileName(Filename);
  const std::string local = LocalPath(path);
  // Takes the font out of the member while loading; if the load fails, the local is destroyed on
  // return and Font stays null.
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
  // The font is freed before the scene is told, so nobody can pick up the old one again.
  SetActive(false);
  if (Scene) Scene->FontChanged();
}

void TDibFontObj::FontChanged() { ReloadEverywhere(); }

const TPropTable& TDibFontObj::PropertyRows() const {
  using R = TPropRowsOf<TDibFontObj>;
  static const TPropRow kRows[] = {
      R::Field<&TDibFontObj::Path>(PROP_PATH),
      R::Row(
          PROP_FILENAME, [](const TDibFontObj& o) { return PropText(o.Filename); },
          [](TDibFontObj& o, const std::string& text) {
            o.SetActive(false);
            o.Filename = text;
            o.ReloadEverywhere();
          }),
      R::Field<&TDibFontObj::FontColor>(PROP_FONTCOLOR),
      R::Field<&TDibFontObj::OutlineColor>(PROP_OUTLINECOLOR),
      R::Field<&TDibFontObj::ShadowColor>(PROP_SHADOWCOLOR),
      R::Field<&TDibFontObj::Shadow>(PROP_SHADOW),
      R::Field<&TDibFontObj::Outline>(PROP_OUTLINE),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

TDibFont* ResolveSceneFont(TDibAnimator& scene, bool useDibFont, const std::string& fontName) {
  if (useDibFont) {
    TAnimateObj* named = scene.FindObject(fontName);
    if (named && named->ObjectType() == SOT_DIBFONT) {
      auto* holder = static_cast<TDibFontObj*>(named);
      // A font that failed to load stays null, so each call tries the file again before falling
      // back to the scene's font.
      if (!holder->Font) holder->SetActive(true);
      if (holder->Font) return holder->Font.get();
    }
  }
  return scene.DibFont();
}

}  // namespace vxscene

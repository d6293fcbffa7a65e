/*
 * Draws and measures one text along either of two paths, chosen by UseDibFont: a bitmap font
 * writing into the back buffer, or a canvas font on the back bitmap with a cached layout. Shown
 * supplies the string to both, so measured and drawn text agree. The layout is reused until its
 * key differs or textChanged_ is set, so code that changes Info has to raise that flag. Step moves
 * the label back and forth without touching the layout.
 */
#include "scenes/widgets/LabelObj.h"

#include "graphics/fonts/DibFont.h"
#include "platform/text/Text.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyRows.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/widgets/CanvasFont.h"
#include "scenes/widgets/DibFontObj.h"
#include "ui/halotext/HaloText.h"

namespace vxscene {

namespace {

// Bitmap-font alignment: 0 left, 1 centre, 2 right.
int FontAlignment(int alignment) { return alignment == 0 || alignment == 2 ? alignment : 1; }

UINT TextAlignment(int alignment) { return alignment == 0 ? DT_LEFT : alignment == 2 ? DT_RIGHT : DT_CENTER; }

}  // namespace

TDibLabelObj::TDibLabelObj() {
  TypeCode = SOT_LABEL;
  DibID = -1;
}

void TDibLabelObj::CopyFrom(const TAnimateObj& source) {
  TAnimateObj::CopyFrom(source);
  CopyFields<TLabelFields>(*this, source);
  // The key holds only the length of Info, so "cat" copied over "dog" would otherwise keep the old
  // layout.
  textChanged_ = true;
  // These are not part of TLabelFields: a copy is centred and stands still, whatever the source
  // does.
  Alignment = 1;
  JitterX = JitterY = JitterPeriod = JitterCountdown = 0;
}

void TDibLabelObj::LoadFromStream(TSceneStream& stream, std::int32_t version) {
  TAnimateObj::LoadFromStream(stream, version);
  textChanged_ = true;
  Value = stream.I16();
  UseDibFont = stream.U8();
  UseValue = stream.U8();
  FontName = stream.NulText();
  Size = stream.I16();
  Bold = stream.U8();
  Italic = stream.U8();
  Underline = stream.U8();
  FontColor = stream.U32();
  Outline = stream.U8();
  OutlineColor = stream.U32();
  Shadow = stream.U8();
  ShadowColor = stream.U32();
  // Older records end before these fields, and reading them anyway would take bytes from whatever
  // follows. The jitter values then stay as they were.
  if (version > SCENE_VERSION3) {
    Alignment = stream.I16();
    JitterX = stream.I16();
    JitterY = stream.I16();
    JitterPeriod = stream.I16();
    JitterCountdown = JitterPeriod;
  } else {
    Alignment = 1;
  }
}

std::string TDibLabelObj::Shown() const { return UseValue ? std::to_string(Value) : Info.str(); }

void TDibLabelObj::ResolveFont() { Font = Scene ? ResolveSceneFont(*Scene, UseDibFont, FontName) : nullptr; }

void TDibLabelObj::Prepare() {
  TAnimateObj::Prepare();
  ResolveFont();
}

void TDibLabelObj::FontChanged() {
  Font = nullptr;
  ResolveFont();
}

TDibFont* TDibLabelObj::DrawingFont() {
  if (!Scene) return nullptr;
  // A font equal to the scene's own counts as unresolved and is looked up on each use, so a font
  // matching FontName can take over later.
  if (!Font || Font == Scene->DibFont()) ResolveFont();
  return Font;
}

HDC TDibLabelObj::PreparedCanvas() {
  return SelectCanvasFont(Scene, {FontName, Size, Bold != 0, Italic != 0, Underline != 0});
}

int TDibLabelObj::TextWidth() {
  const std::string text = Shown();
  if (UseDibFont) {
    TDibFont* font = DrawingFont();
    return font ? font->TextWidth(text.data(), LONG(text.size())) : 0;
  }
  // PreparedCanvas has to come first, as it selects the font the canvas measures with; its null
  // result keeps the back bitmap from being used.
  return PreparedCanvas() ? Scene->BackBitmap()->Canvas()->TextWidth(text) : 0;
}

int TDibLabelObj::TextHeight() {
  if (UseDibFont) {
    TDibFont* font = DrawingFont();
    // The height of one line, whatever the text or the label's width.
    return font ? font->Header.TextHeight : 0;
  }
  return PreparedCanvas() ? Scene->BackBitmap()->Canvas()->TextHeight(Shown()) : 0;
}

void TDibLabelObj::Step() {
  // Moves once per JitterPeriod steps and then reverses. With JitterX 3 and a period of 2, the
  // second step moves 3 to the right and the fourth moves 3 back. A period of 1 or less moves on
  // each step.
  if (--JitterCountdown > 0) return;
  SetPos(XPos + JitterX, YPos + JitterY);
  JitterX = std::int16_t(-JitterX);
  JitterY = std::int16_t(-JitterY);
  JitterCountdown = JitterPeriod;
}

const DrawTextLayout& TDibLabelObj::LaidOut(HDC dc, const RECT& rect) {
  const UINT format = DT_WORDBREAK | DT_NOPREFIX | TextAlignment(Alignment);
  // Position, colours, shadow and outline are left out, so moving or recolouring the label lays
  // nothing out again. A new field that affects wrapping has to be added here.
  TLayoutKey key{FontName, Size,   Bold,     Italic, Underline,  Width,
                 Height,   format, UseValue, Value,  Info.size()};
  if (textChanged_ || !(key == layoutKey_)) {
    const std::string text = Shown();
    layout_ = DrawTextLayout::OfAnsi(dc, text.c_str(), int(text.size()), rect, format);
    layoutKey_ = std::move(key);
    textChanged_ = false;
  }
  return layout_;
}

void TDibLabelObj::Draw() {
  if (!Visible || !Scene || !Scene->BackBuffer()) return;
  if (UseDibFont) {
    TDibFont* font = DrawingFont();
    if (!font) return;
    const std::string text = Shown();
    // The font is not owned and other objects can draw with it, so its colours and image flags are
    // set anew before each draw.
    font->TextColor = FontColor;
    font->Color2 = OutlineColor;
    font->Color3 = ShadowColor;
    font->UseImage2 = Outline;
    font->UseImage3 = Shadow;
    font->DrawTextEx(text.data(), LONG(text.size()), FontAlignment(Alignment), Scene->BackBuffer(), GetRect(),
                     WORD(Opacity));
    return;
  }
  const HDC dc = PreparedCanvas();
  if (!dc) return;
  // Opacity doubles as the GDI background mode for the values 1 and 2; with other values the
  // canvas keeps the mode it has.
  if (Opacity == TRANSPARENT || Opacity == OPAQUE) SetBkMode(dc, Opacity);
  const RECT rect{XPos, YPos, XPos + Width, YPos + Height};
  DrawHaloLayout(dc, rect, LaidOut(dc, rect), Shadow, Outline, FontColor, OutlineColor, ShadowColor);
}

bool TDibLabelObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height;
}

// Coordinates are relative to the object, and the whole rectangle counts, not just the letters.
bool TDibLabelObj::PixelTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

RECT TDibLabelObj::PixelArea() const { return {0, 0, Width, Height}; }

const TPropTable& TDibLabelObj::PropertyRows() const {
  using R = TPropRowsOf<TDibLabelObj>;
  // The text is the object's Info, under either name.
  constexpr auto kText = [](const TDibLabelObj& o) { return PropText(o.Info); };
  constexpr auto kNewText = [](TDibLabelObj& o, const std::string& text) {
    // Both property names share this setter; the flag is needed because a new text of equal length
    // leaves the key unchanged.
    o.textChanged_ = true;
    o.Info = text;
  };
  // The text width and height rows have no setter. Their getters cast const away because measuring
  // may resolve the font.
  static const TPropRow kRows[] = {
      R::Row(PROP_INFO, kText, kNewText),
      R::Row(PROP_TEXT, kText, kNewText),
      R::FieldThen<&TDibLabelObj::FontName, &TDibLabelObj::ResolveFont>(PROP_FONTNAME),
      R::Field<&TDibLabelObj::Size>(PROP_SIZE),
      R::Field<&TDibLabelObj::Bold>(PROP_BOLD),
      R::Field<&TDibLabelObj::Italic>(PROP_ITALIC),
      R::Field<&TDibLabelObj::Underline>(PROP_UNDERLINE),
      R::Field<&TDibLabelObj::FontColor>(PROP_FONTCOLOR),
      R::Field<&TDibLabelObj::Outline>(PROP_OUTLINE),
      R::Field<&TDibLabelObj::OutlineColor>(PROP_OUTLINECOLOR),
      R::Field<&TDibLabelObj::Shadow>(PROP_SHADOW),
      R::Field<&TDibLabelObj::ShadowColor>(PROP_SHADOWCOLOR),
      R::Field<&TDibLabelObj::Value>(PROP_VALUE),
      R::Field<&TDibLabelObj::UseDibFont>(PROP_USEDIBFONT),
      R::Field<&TDibLabelObj::UseValue>(PROP_USEVALUE),
      R::Field<&TDibLabelObj::Alignment>(PROP_ALIGNMENT),
      R::Field<&TDibLabelObj::JitterX>(PROP_DX),
      R::Field<&TDibLabelObj::JitterY>(PROP_DY),
      R::Field<&TDibLabelObj::JitterPeriod>(PROP_SPEED),
      R::Row(PROP_TEXTWIDTH,
             [](const TDibLabelObj& o) { return PropNumber(const_cast<TDibLabelObj&>(o).TextWidth()); }),
      R::Row(PROP_TEXTHEIGHT,
             [](const TDibLabelObj& o) { return PropNumber(const_cast<TDibLabelObj&>(o).TextHeight()); }),
  };
  static const TPropTable table(TAnimateObj::PropertyRows(), {kRows});
  return table;
}

}  // namespace vxscene

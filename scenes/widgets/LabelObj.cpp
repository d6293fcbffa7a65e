#include "scenes/widgets/LabelObj.h"

#include <array>

#include "graphics/fonts/DibFont.h"
#include "platform/text/Text.h"
#include "platform/vcl/graphics/Bitmap.h"
#include "platform/vcl/graphics/GraphicsCanvas.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"
#include "scenes/core/SceneStream.h"
#include "scenes/files/SceneFile.h"
#include "scenes/objects/FieldTable.h"
#include "scenes/widgets/CanvasFont.h"
#include "scenes/widgets/DibFontObj.h"
#include "ui/halotext/HaloText.h"

namespace vxscene {

namespace {

enum : int {
  PROP_FONTNAME = 92,
  PROP_BOLD = 93,
  PROP_ITALIC = 94,
  PROP_UNDERLINE = 95,
  PROP_SIZE = 96,
  PROP_VALUE = 97,
  PROP_USEDIBFONT = 98,
  PROP_USEVALUE = 99,
  PROP_TEXT = 131,
  PROP_FONTCOLOR = 137,
  PROP_OUTLINECOLOR = 138,
  PROP_SHADOWCOLOR = 139,
  PROP_ALIGNMENT = 142,
  PROP_TEXTWIDTH = 170,
  PROP_TEXTHEIGHT = 171,
  PROP_SHADOW = 179,
  PROP_OUTLINE = 180,
};

const std::array<TFieldRow<TDibLabelObj>, 12> kLabelFields{{
    {PROP_VALUE, &TDibLabelObj::Value, nullptr},
    {PROP_USEDIBFONT, nullptr, &TDibLabelObj::UseDibFont},
    {PROP_USEVALUE, nullptr, &TDibLabelObj::UseValue},
    {PROP_SIZE, &TDibLabelObj::Size, nullptr},
    {PROP_BOLD, nullptr, &TDibLabelObj::Bold},
    {PROP_ITALIC, nullptr, &TDibLabelObj::Italic},
    {PROP_UNDERLINE, nullptr, &TDibLabelObj::Underline},
    {PROP_OUTLINE, nullptr, &TDibLabelObj::Outline},
    {PROP_SHADOW, nullptr, &TDibLabelObj::Shadow},
    {PROP_ALIGNMENT, &TDibLabelObj::Alignment, nullptr},
    {PROP_DX, &TDibLabelObj::JitterX, nullptr},
    {PROP_DY, &TDibLabelObj::JitterY, nullptr},
}};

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
  textChanged_ = true;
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
  if (!Font || Font == Scene->DibFont) ResolveFont();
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
  return PreparedCanvas() ? Scene->BackBitmap->Canvas()->TextWidth(text) : 0;
}

int TDibLabelObj::TextHeight() {
  if (UseDibFont) {
    TDibFont* font = DrawingFont();
    return font ? font->Header.TextHeight : 0;
  }
  return PreparedCanvas() ? Scene->BackBitmap->Canvas()->TextHeight(Shown()) : 0;
}

void TDibLabelObj::Step() {
  if (--JitterCountdown > 0) return;
  SetPos(XPos + JitterX, YPos + JitterY);
  JitterX = std::int16_t(-JitterX);
  JitterY = std::int16_t(-JitterY);
  JitterCountdown = JitterPeriod;
}

const DrawTextLayout& TDibLabelObj::LaidOut(HDC dc, const RECT& rect) {
  const UINT format = DT_WORDBREAK | DT_NOPREFIX | TextAlignment(Alignment);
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
  if (!Visible || !Scene || !Scene->BackBuffer) return;
  if (UseDibFont) {
    TDibFont* font = DrawingFont();
    if (!font) return;
    const std::string text = Shown();
    font->TextColor = FontColor;
    font->Color2 = OutlineColor;
    font->Color3 = ShadowColor;
    font->UseImage2 = Outline;
    font->UseImage3 = Shadow;
    font->DrawTextEx(text.data(), LONG(text.size()), FontAlignment(Alignment), Scene->BackBuffer, GetRect(),
                     WORD(Opacity));
    return;
  }
  const HDC dc = PreparedCanvas();
  if (!dc) return;
  if (Opacity == TRANSPARENT || Opacity == OPAQUE) SetBkMode(dc, Opacity);
  const RECT rect{XPos, YPos, XPos + Width, YPos + Height};
  DrawHaloLayout(dc, rect, LaidOut(dc, rect), Shadow, Outline, FontColor, OutlineColor, ShadowColor);
}

bool TDibLabelObj::HitTest(int x, int y) const {
  return x >= XPos && y >= YPos && x < XPos + Width && y < YPos + Height;
}

bool TDibLabelObj::PixelTest(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

void TDibLabelObj::SetProp(int code, std::int32_t number, const std::string& text) {
  if (code == PROP_TEXT || code == PROP_INFO) textChanged_ = true;
  if (const auto* row = FindField<TDibLabelObj>(kLabelFields, code)) return StoreField(*this, *row, number);
  switch (code) {
    case PROP_FONTNAME:
      FontName = text;
      ResolveFont();
      break;
    case PROP_TEXT:
      Info = text;
      break;
    case PROP_FONTCOLOR:
      FontColor = COLORREF(number);
      break;
    case PROP_OUTLINECOLOR:
      OutlineColor = COLORREF(number);
      break;
    case PROP_SHADOWCOLOR:
      ShadowColor = COLORREF(number);
      break;
    case PROP_SPEED:
      JitterPeriod = std::int16_t(std::uint16_t(number));
      break;
    default:
      TAnimateObj::SetProp(code, number, text);
  }
}

RECT TDibLabelObj::PixelArea() const { return {0, 0, Width, Height}; }

TPropValue TDibLabelObj::GetProp(int code) const {
  if (const auto* row = FindField<TDibLabelObj>(kLabelFields, code)) return ReadField(*this, *row);
  auto* self = const_cast<TDibLabelObj*>(this);
  switch (code) {
    case PROP_FONTNAME:
      return {kPropText, 0, FontName};
    case PROP_TEXT:
      return {kPropText, 0, Info};
    case PROP_FONTCOLOR:
      return {kPropNumber, double(FontColor), {}};
    case PROP_OUTLINECOLOR:
      return {kPropNumber, double(OutlineColor), {}};
    case PROP_SHADOWCOLOR:
      return {kPropNumber, double(ShadowColor), {}};
    case PROP_SPEED:
      return {kPropNumber, double(JitterPeriod), {}};
    case PROP_TEXTWIDTH:
      return {kPropNumber, double(self->TextWidth()), {}};
    case PROP_TEXTHEIGHT:
      return {kPropNumber, double(self->TextHeight()), {}};
    default:
      return TAnimateObj::GetProp(code);
  }
}

void TDibLabelObj::ListProps(std::vector<TPropEntry>& list) const {
  TAnimateObj::ListProps(list);
  ListPropCodes(list,
                {PROP_TEXT,        PROP_FONTNAME,  PROP_SIZE,       PROP_BOLD,         PROP_ITALIC,
                 PROP_UNDERLINE,   PROP_FONTCOLOR, PROP_OUTLINE,    PROP_OUTLINECOLOR, PROP_SHADOW,
                 PROP_SHADOWCOLOR, PROP_VALUE,     PROP_USEDIBFONT, PROP_USEVALUE,     PROP_ALIGNMENT,
                 PROP_DX,          PROP_DY,        PROP_SPEED,      PROP_TEXTWIDTH,    PROP_TEXTHEIGHT});
}

}  // namespace vxscene

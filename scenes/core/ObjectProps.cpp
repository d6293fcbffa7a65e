// The properties every scene object answers.
#include "graphics/dib/DibObj.h"
#include "scenes/core/AnimateObj.h"
#include "scenes/core/DibAnimator.h"
#include "scenes/core/PropertyTable.h"

namespace vxscene {
namespace {

BYTE Flag(std::int32_t number) { return number != 0 ? 1 : 0; }
// 16-bit fields take the low 16 bits of the number.
std::int16_t Low16(std::int32_t number) { return std::int16_t(std::uint16_t(number)); }

TPropValue Number(double value) { return {kPropNumber, value, {}}; }
TPropValue Text(const std::string& text) { return {kPropText, 0, text}; }

// The base properties in the order ListProps reports them.
constexpr int kBaseListOrder[] = {PROP_DIBID,
                                  PROP_LEVEL,
                                  PROP_COLLISION,
                                  PROP_ACTIVE,
                                  PROP_XPOS,
                                  PROP_YPOS,
                                  PROP_FX,
                                  PROP_FY,
                                  PROP_WIDTH,
                                  PROP_HEIGHT,
                                  PROP_VISIBLE,
                                  PROP_ORIGINX,
                                  PROP_ORIGINY,
                                  PROP_FLIPX,
                                  PROP_FLIPY,
                                  PROP_OPACITY,
                                  PROP_CANFLOAT,
                                  PROP_SENSITIVE,
                                  PROP_TAG,
                                  PROP_MOUSEPRESSED,
                                  PROP_CONTAINER,
                                  PROP_NAME,
                                  PROP_INFO,
                                  PROP_PARENT,
                                  PROP_STORE1,
                                  PROP_STORE2,
                                  PROP_ENABLECLICKEVENT,
                                  PROP_ENABLECOLLIDEEVENT,
                                  PROP_ENABLEENDEVENT,
                                  PROP_SOUNDING,
                                  PROP_ISINVIEW};

}  // namespace

void TAnimateObj::SetProp(int code, std::int32_t number, const std::string& text) {
  switch (code) {
    case PROP_INFO:
      Info = text;
      break;
    case PROP_LEVEL:
      Level = Low16(number);
      break;
    case PROP_COLLISION:
      Collision = Flag(number);
      break;
    case PROP_ACTIVE:
      SetActive(number != 0);
      break;
    case PROP_XPOS:
      SetXPos(Low16(number));
      break;
    case PROP_YPOS:
      SetYPos(Low16(number));
      break;
    case PROP_WIDTH:
      Width = Low16(number);
      break;
    case PROP_HEIGHT:
      Height = Low16(number);
      break;
    case PROP_VISIBLE:
      SetVisible(number != 0);
      break;
    case PROP_ORIGINX:
      OriginX = Low16(number);
      break;
    case PROP_ORIGINY:
      OriginY = Low16(number);
      break;
    case PROP_FLIPX:
      FlipX = Low16(number);
      break;
    case PROP_FLIPY:
      FlipY = Low16(number);
      break;
    case PROP_OPACITY:
      Opacity = Low16(number);
      break;
    case PROP_CANFLOAT:
    case PROP_SENSITIVE:
      (code == PROP_CANFLOAT ? CanFloat : Sensitive) = Flag(number);
      if (Scene) Scene->NotifyViewChanged();
      break;
    case PROP_TAG:
      Tag = number;
      break;
    case PROP_ENABLECLICKEVENT:
      EnableClickEvent = Flag(number);
      break;
    case PROP_ENABLECOLLIDEEVENT:
      EnableCollideEvent = Flag(number);
      break;
    case PROP_ENABLEENDEVENT:
      EnableEndEvent = Flag(number);
      break;
    case PROP_FX:
      XPos = Low16(number);
      break;
    case PROP_FY:
      YPos = Low16(number);
      break;
    case PROP_CONTAINER:
      Container = Flag(number);
      break;
    case PROP_PARENT:
      SetParent(text);
      break;
    case PROP_NAME:
      Name = text;
      break;
    case PROP_STORE1:
      Store1 = number;
      break;
    case PROP_STORE2:
      Store2 = number;
      break;
    default:
      break;
  }
}

TPropValue TAnimateObj::GetProp(int code) const {
  switch (code) {
    case PROP_INFO:
      return Text(Info);
    case PROP_LEVEL:
      return Number(Level);
    case PROP_COLLISION:
      return Number(Collision);
    case PROP_ACTIVE:
      return Number(Active);
    case PROP_XPOS:
    case PROP_FX:
      return Number(XPos);
    case PROP_YPOS:
    case PROP_FY:
      return Number(YPos);
    case PROP_WIDTH:
      return Number(Width);
    case PROP_HEIGHT:
      return Number(Height);
    case PROP_VISIBLE:
      return Number(Visible);
    case PROP_ORIGINX:
      return Number(OriginX);
    case PROP_ORIGINY:
      return Number(OriginY);
    case PROP_FLIPX:
      return Number(FlipX);
    case PROP_FLIPY:
      return Number(FlipY);
    case PROP_OPACITY:
      return Number(Opacity);
    case PROP_CANFLOAT:
      return Number(CanFloat);
    case PROP_SENSITIVE:
      return Number(Sensitive);
    case PROP_TAG:
      return Number(Tag);
    case PROP_MOUSEPRESSED:
      return Number(Pressed);
    case PROP_ENABLECLICKEVENT:
      return Number(EnableClickEvent);
    case PROP_ENABLECOLLIDEEVENT:
      return Number(EnableCollideEvent);
    case PROP_ENABLEENDEVENT:
      return Number(EnableEndEvent);
    case PROP_DIBID:
      return Number(DibID);
    case PROP_CONTAINER:
      return Number(Container);
    case PROP_PARENT:
      return Text(ParentName);
    case PROP_NAME:
      return Text(Name);
    case PROP_STORE1:
      return Number(Store1);
    case PROP_STORE2:
      return Number(Store2);
    case PROP_SOUNDING:
      return Number(Sounding);
    case PROP_ISINVIEW:
      return Number(IsInView() ? 1 : 0);
    default:
      return Number(0);
  }
}

void TAnimateObj::ListProps(std::vector<TPropEntry>& list) const {
  for (int code : kBaseListOrder) list.push_back({PropertyName(code), code});
}

void ListPropCodes(std::vector<TPropEntry>& list, std::initializer_list<int> codes) {
  for (int code : codes) list.push_back({PropertyName(code), code});
}

}  // namespace vxscene

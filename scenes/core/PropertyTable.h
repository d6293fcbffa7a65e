// Properties of scene objects and scenes, known to scripts by name and to
// the host by code: the code is the 1-based place of the name in one table.
#pragma once

#include <string>

namespace vxscene {

constexpr int kPropertyCount = 185;

// 0 for a name not in the table; letter case is ignored.
int PropertyCode(const std::string& name);
// Empty outside 1..kPropertyCount.
std::string PropertyName(int code);

// Codes the code names (those the base object and the scene answer).
enum : int {
  PROP_INFO = 1,
  PROP_LEVEL = 2,
  PROP_COLLISION = 3,
  PROP_ACTIVE = 4,
  PROP_XPOS = 5,
  PROP_YPOS = 6,
  PROP_WIDTH = 7,
  PROP_HEIGHT = 8,
  PROP_VISIBLE = 9,
  PROP_ORIGINX = 10,
  PROP_ORIGINY = 11,
  PROP_FLIPX = 12,
  PROP_FLIPY = 13,
  PROP_OPACITY = 14,
  PROP_CANFLOAT = 15,
  PROP_SENSITIVE = 16,
  PROP_FROMX = 17,
  PROP_FROMY = 18,
  PROP_DX = 19,
  PROP_DY = 20,
  PROP_REGIONLEFT = 21,
  PROP_REGIONTOP = 22,
  PROP_REGIONRIGHT = 23,
  PROP_REGIONBOTTOM = 24,
  PROP_FLIP = 25,
  PROP_ENABLEFLIPX = 26,
  PROP_ENABLEFLIPY = 27,
  PROP_RETURN = 28,
  PROP_RANDOM = 29,
  PROP_SPEED = 30,
  PROP_TAG = 82,
  PROP_MOUSEPRESSED = 100,
  PROP_ENABLECLICKEVENT = 116,
  PROP_ENABLECOLLIDEEVENT = 117,
  PROP_ENABLEENDEVENT = 118,
  PROP_FX = 119,
  PROP_FY = 120,
  PROP_DIBID = 121,
  PROP_HOUR = 126,
  PROP_MINUTE = 127,
  PROP_SECOND = 128,
  PROP_MILISECOND = 129,
  PROP_CONTAINER = 132,
  PROP_PARENT = 134,
  PROP_NAME = 135,
  PROP_COLOR = 136,
  PROP_STORE1 = 157,
  PROP_STORE2 = 158,
  PROP_SOUNDING = 177,
  PROP_ISINVIEW = 183,
  PROP_REPEAT = 184,
};

}  // namespace vxscene
